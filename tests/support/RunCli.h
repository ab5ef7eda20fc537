// Runs fieldbook-cli as a separate process and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace fb::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// args are passed as they are, without a shell; input is fed to standard input.
CliResult runCli(const std::vector<std::string>& args, const std::string& input = "");

} // namespace fb::test
