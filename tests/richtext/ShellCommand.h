// Runs a shell command and returns what it printed on standard output.
#pragma once

#include <cstdio>
#include <string>

namespace fb::test {

inline std::string shellOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

} // namespace fb::test
