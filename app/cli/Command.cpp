/*
 * Holds the command table that each command file's static CommandRegistration fills, and forwards
 * the library's state-file notices to the error stream. The function-local static exists before
 * the first registration, whatever order files initialize in.
 */
#include "app/cli/Command.h"

#include "core/library/Library.h"

#include <ostream>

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

void reportStateFile(CliContext& ctx, Library& library)
{
    // ctx is captured by reference and must outlive the library's notices; any kind but SaveFailed
    // is reported as an unreadable file.
    library.stateFileNotices = [&ctx](const Library::StateFileNotice& notice) {
        if (notice.kind == Library::StateFileNotice::SaveFailed) {
            ctx.stateNotSaved = true;
            *ctx.err << "fieldbook-cli: Error Saving States: " << notice.path
                     << " could not be written; nothing this command changed is kept\n";
        } else {
            *ctx.err << "fieldbook-cli: the state file could not be read; it was kept as " << notice.path << "\n";
        }
    };
}

} // namespace fb::cli
