#include "app/cli/Command.h"

namespace fb::cli {

std::vector<Command>& commands()
{
    static std::vector<Command> all;
    return all;
}

CommandRegistration::CommandRegistration(Command command)
{
    commands().push_back(std::move(command));
}

} // namespace fb::cli
