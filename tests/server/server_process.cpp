#include "server_process.h"

namespace brisklane::testing {

ServerProcess::ServerProcess(const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnv,
                             std::filesystem::path outputFile)
    : ChildProcess(BRISKLANE_SERVER_BINARY, args, extraEnv, std::move(outputFile)) {}

} // namespace brisklane::testing
