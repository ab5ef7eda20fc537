// What every command of the headless driver gets: the global options and the
// platform services, set up once by main().
#pragma once

#include "core/base/Environment.h"

#include <iosfwd>
#include <string>

namespace fb::cli {

struct CliContext {
    Environment env;   // resource, documents and temporary folders; services
    bool json = false; // --json: machine-readable output
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    // A write of the user state failed: the command's changes are not kept,
    // and the driver exits with status 1 whatever the command answered.
    bool stateNotSaved = false;
};

} // namespace fb::cli
