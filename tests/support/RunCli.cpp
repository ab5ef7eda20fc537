/*
 * Runs a program as a child process through posix_spawn, with standard input, output and error
 * redirected to files "in", "out" and "err" in a temporary folder. It waits for the child to end
 * and then reads the captured text back. runCli is the same call aimed at the CLI path of the
 * build.
 */
#include "tests/support/RunCli.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fb::test {

CliResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input)
{
    TempDir io;
    io.write("in", input);
    // argv points into the strings of all, so all must outlive the spawn.
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, io.file("in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, io.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, io.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    CliResult result;
    pid_t pid = 0;
    // argv[0] is used as a path, with no PATH search; if spawning fails, status stays -1 and out
    // and err are read anyway.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal is reported as 128 plus the signal number, e.g. 137 for
        // signal 9.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid, so the child's output is complete.
    result.out = io.read("out");
    result.err = io.read("err");
    return result;
}

CliResult runCli(const std::vector<std::string>& args, const std::string& input)
{
    return runProgram(FIELDBOOK_CLI, args, input);
}

} // namespace fb::test
