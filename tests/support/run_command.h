#pragma once

#include <string>

namespace brisklane::testing {

struct CommandResult {
    int status = -1;
    std::string output; // standard output and error together
};

/// Runs a shell command and gives its exit status and everything it printed.
CommandResult runCommand(const std::string& command);

} // namespace brisklane::testing
