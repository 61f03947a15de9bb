#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace brisklane::testing {

/// A program run as a child process, with this process's environment plus some variables; its
/// standard output and error both go to one file.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnv, std::filesystem::path outputFile);
    /// Kills the process if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    /// Waits until it exits; gives its exit code, or 128 + the signal that ended it.
    int wait();
    /// Everything it wrote so far.
    std::string output() const;

private:
    std::filesystem::path m_outputFile;
    pid_t m_pid = -1;
    bool m_running = false;
};

} // namespace brisklane::testing
