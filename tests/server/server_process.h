#pragma once

#include "support/child_process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brisklane::testing {

/// The built brisklane-server run as a child process, with this process's environment plus
/// some variables; its standard output and error both go to one file.
class ServerProcess : public ChildProcess {
public:
    ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                  std::filesystem::path outputFile);
};

} // namespace brisklane::testing
