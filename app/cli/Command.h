// The headless driver's commands. Each command lives in its own file
// (cmd_*.cpp) and registers itself with a static CommandRegistration, so a
// new command joins the driver without editing a central table.
#pragma once

#include "app/cli/CliContext.h"

#include <functional>
#include <string>
#include <vector>

namespace fb {
class Library;
}

namespace fb::cli {

// Thrown by a command for a malformed call; the driver prints the message
// with the command's usage and exits with status 2.
struct UsageError {
    std::string message;
};

struct Command {
    std::string name;
    std::string usage;    // the arguments after the name, for --help
    std::string summary;  // one line
    // Runs with the arguments that follow the command name; returns the exit status.
    std::function<int(CliContext&, const std::vector<std::string>&)> run;
};

std::vector<Command>& commands();

// Says on the error stream when the library's state file could not be
// written ("Error Saving States") or, unreadable, was kept aside, and marks
// the run as failed for the first.
void reportStateFile(CliContext& ctx, Library& library);

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

} // namespace fb::cli
