/*
 * Drives a print scheduler through a helper script and lpadmin, each run as a child process that
 * is waited for. Children inherit this process's environment, so once the constructor has set
 * CUPS_SERVER, lpadmin reaches the scheduler in the temporary folder. Setup and queue changes
 * throw when a command fails.
 */
#include "support/private_cups.h"

#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brisklane::testing {

namespace {

const std::string kScript = BRISKLANE_PRIVATE_CUPSD_SCRIPT;

void mustRun(const std::vector<std::string>& argv) {
    if (runProgram(argv) != 0)
        throw std::runtime_error("failed: " + argv.front() + " " + argv.at(1));
}

} // namespace

int runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null; the other pointers borrow the
    // strings in `argv`.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    // A child ended by a signal has no exit code, so it gives -1 too.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

PrivateCups::PrivateCups() {
    mustRun({kScript, "start", m_dir.path().string(), std::to_string(::getpid())});
    ::setenv("CUPS_SERVER", socketPath().c_str(), 1);
}

PrivateCups::~PrivateCups() {
    // The result is dropped, because throwing from a destructor would end the program.
    runProgram({kScript, "stop", m_dir.path().string()});
}

std::string PrivateCups::socketPath() const {
    return (m_dir / "cups.sock").string();
}

void PrivateCups::addRawQueue(const std::string& name, int port) {
    mustRun({"lpadmin", "-p", name, "-E", "-v", "socket://127.0.0.1:" + std::to_string(port)});
}

void PrivateCups::removeQueue(const std::string& name) {
    mustRun({"lpadmin", "-x", name});
}

} // namespace brisklane::testing
