/*
 * Builds a small bridged network out of `ip` commands, one namespace per host plus one for the
 * bridge. Names, ports and addresses are all derived from the process id and the host's index, so
 * setup, cut, restore and teardown reach the same objects without storing them. Setup stops at the
 * first command that fails, whereas teardown ignores failures.
 */
#include "support/test_network.h"

#include "support/run_command.h"

#include <stdexcept>
#include <unistd.h>

namespace brisklane::testing {

namespace {

void run(const std::string& command) {
    // Folds standard error into the output so that the exception carries what `ip` complained
    // about.
    const CommandResult result = runCommand(command + " 2>&1");
    if (result.status != 0)
        throw std::runtime_error(command + " failed: " + result.output);
}

} // namespace

bool TestNetwork::available() {
    return geteuid() == 0 && runCommand("ip netns list >/dev/null 2>&1").status == 0;
}

// Names are short (an interface name holds at most 15 characters) and carry the process id, so
// that tests running at once never meet.
TestNetwork::TestNetwork(int hosts)
    : m_prefix("bl" + std::to_string(getpid() % 100000))
    , m_subnet(100 + static_cast<int>(getpid() % 150))
    , m_hosts(hosts) {
    run("ip netns add " + lan());
    run("ip -n " + lan() + " link add br0 type bridge");
    run("ip -n " + lan() + " link set br0 up");
    for (int i = 0; i < hosts; ++i) {
        const std::string host = name(i);
        run("ip netns add " + host);
        // Creates both ends of the cable at once, each already in its own namespace, so eth0 can
        // be called the same on every host.
        run("ip -n " + lan() + " link add " + port(i) + " type veth peer name eth0 netns " + host);
        run("ip -n " + lan() + " link set " + port(i) + " master br0 up");
        run("ip -n " + host + " addr add " + address(i) + "/24 dev eth0");
        run("ip -n " + host + " link set eth0 up");
        run("ip -n " + host + " link set lo up");
    }
}

// Calls runCommand rather than run, which throws on failure, as a destructor must not; deleting a
// namespace also removes the virtual interfaces in it.
TestNetwork::~TestNetwork() {
    for (int i = 0; i < m_hosts; ++i)
        runCommand("ip netns delete " + name(i) + " 2>/dev/null");
    runCommand("ip netns delete " + lan() + " 2>/dev/null");
}

void TestNetwork::cut(int host) const {
    run("ip -n " + lan() + " link set " + port(host) + " down");
}

void TestNetwork::restore(int host) const {
    run("ip -n " + lan() + " link set " + port(host) + " up");
}

std::string TestNetwork::address(int host) const {
    return "10." + std::to_string(m_subnet) + ".0." + std::to_string(host + 1);
}

std::string TestNetwork::name(int host) const {
    return m_prefix + "h" + std::to_string(host);
}

std::string TestNetwork::lan() const {
    return m_prefix + "lan";
}

std::string TestNetwork::port(int host) {
    return "p" + std::to_string(host);
}

} // namespace brisklane::testing
