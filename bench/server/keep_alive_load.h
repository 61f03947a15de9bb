#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace httplib {
class Client;
}

namespace brisklane::bench {

/// Requests per second and latency percentiles (ms) of one load.
struct LoadFigures {
    std::size_t requests = 0;
    long failures = 0;
    double perSecond = 0, p50 = 0, p90 = 0, p99 = 0, max = 0;
};

/// Sends one request on the connection; true when it was answered as expected.
using LoadStep = std::function<bool()>;

/// Opens `connections` keep-alive connections to the service on 127.0.0.1:`port`, each on a
/// thread of its own, and gets each its step from `prepare` (which may sign in first: it runs
/// before the clock starts); then every connection repeats its step for `duration`.
LoadFigures keepAliveLoad(int port, int connections, std::chrono::seconds duration,
                          const std::function<LoadStep(httplib::Client&, int connection)>& prepare);

} // namespace brisklane::bench
