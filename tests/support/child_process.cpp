/*
 * Runs a program through posix_spawnp, sends its output to a file and collects its exit status
 * with waitpid. The constructor builds the environment and argument blocks and starts the child;
 * from then until wait() has reaped it, m_running is true, and the destructor goes by that flag.
 * output() opens the file anew at each call, so it also works while the child is still running.
 */
#include "support/child_process.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace brisklane::testing {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv,
                           std::filesystem::path outputFile)
    : m_outputFile(std::move(outputFile)) {
    // A variable given here replaces the inherited one of that name: with both in the block, the
    // child would read whichever comes first.
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::set<std::string> given;
    for (const std::string& entry : extraEnv)
        given.insert(nameOf(entry));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!given.contains(nameOf(*e)))
            env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), args.begin(), args.end());
    // These pointers lead into the strings of env and arguments, so both vectors must be complete
    // by now and unchanged until the spawn call.
    std::vector<char*> envp, argv;
    for (auto& s : env)
        envp.push_back(s.data());
    for (auto& a : arguments)
        argv.push_back(a.data());
    envp.push_back(nullptr);
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Duplicating descriptor 1, rather than opening the file again, gives both streams one file
    // offset; with two offsets they would overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failed =
        posix_spawnp(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("Could not start " + program);
    m_running = true;
}

ChildProcess::~ChildProcess() {
    if (m_running) {
        kill(m_pid, SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie.
        wait();
    }
}

int ChildProcess::wait() {
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_running = false;
    // An exit with code 3 gives 3; a death by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ChildProcess::output() const {
    std::stringstream text;
    text << std::ifstream(m_outputFile).rdbuf();
    return text.str();
}

} // namespace brisklane::testing
