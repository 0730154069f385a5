#pragma once
// Runs a shell command, such as the built game, and keeps what it printed.

#include <string>

namespace zel::testing {

struct CommandRun {
    int code;         ///< The exit code; -1 when the command did not exit by itself.
    std::string out;  ///< What it printed, stdout and stderr together.
};

CommandRun runCommand(const std::string& command);

}  // namespace zel::testing
