#pragma once

#include <string>

namespace brisklane::testing {

/// Hosts of a test's own: network namespaces, each with one interface on a bridge that lives in
/// a namespace of its own too, so that nothing the test sends reaches the machine's own network.
/// Host i has the address 10.<subnet>.0.<i + 1>/24. Everything is removed with the object.
/// Needs root and iproute2.
class TestNetwork {
public:
    explicit TestNetwork(int hosts);
    ~TestNetwork();
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;

    /// Whether this machine lets a test make namespaces (root, and `ip netns` works).
    static bool available();

    std::string address(int host) const;
    /// The namespace of a host, as `ip netns exec` names it.
    std::string name(int host) const;

    /// Pulls the host's cable at the bridge's end: its own interface stays up without a carrier,
    /// so what it sends is lost and nothing reaches it. A connection it holds gets no answer;
    /// one it opens fails once ARP gives up, after about 3 s.
    void cut(int host) const;
    /// Plugs the host's cable back in.
    void restore(int host) const;

private:
    std::string lan() const;
    /// The host's end of the bridge, in the bridge's namespace.
    static std::string port(int host);

    std::string m_prefix;
    int m_subnet;
    int m_hosts;
};

} // namespace brisklane::testing
