#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace brisklane::testing {

/// A plain TCP connection to a port on this computer, for bytes no HTTP library would send.
/// It comes from the loopback address given: any 127.x.y.z reaches the same service and counts
/// there as another client.
class RawConnection {
public:
    explicit RawConnection(int port, const std::string& from = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Whether the connection was made.
    bool isOpen() const { return m_socket >= 0; }
    /// Sends every byte; false when the connection is gone.
    bool send(std::string_view bytes);
    /// What arrives until the text `until` is seen, the peer closes, or the wait passes.
    std::string receive(std::chrono::milliseconds wait, std::string_view until = {});
    /// One answer, whole: its head and as many bytes as its Content-Length says (what arrived
    /// when the peer closed or the wait passed first).
    std::string receiveAnswer(std::chrono::milliseconds wait);
    /// Whether the peer closes the connection (reading and dropping what it sends) within the
    /// wait.
    bool closesWithin(std::chrono::milliseconds wait);

private:
    /// The bytes of one read, empty when the peer closed or the deadline passed first.
    std::string readSome(std::chrono::steady_clock::time_point deadline);

    int m_socket = -1;
};

} // namespace brisklane::testing
