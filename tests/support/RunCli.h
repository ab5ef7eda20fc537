// Runs a program of the build (fieldbook-cli, fieldbook) as a separate
// process and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace fb::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs program with args as they are, without a shell; input is fed to
// standard input.
CliResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input = "");

// Runs fieldbook-cli.
CliResult runCli(const std::vector<std::string>& args, const std::string& input = "");

} // namespace fb::test
