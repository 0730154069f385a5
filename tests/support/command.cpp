/*
 * Runs a command line through the shell and gathers its output and exit code.
 */
#include "support/command.hpp"

#include <sys/wait.h>
#include <array>
#include <cstdio>

namespace zel::testing {

CommandRun runCommand(const std::string& command) {
    CommandRun run{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) run.out += buf.data();
    int status = pclose(pipe);
    // A command ended by a signal has no exit code, so it gives -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace zel::testing
