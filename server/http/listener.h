#pragma once

#include "http/service.h"

#include <memory>

namespace httplib {
class Server;
}

namespace brisklane::server::http {

/// The server that accepts the service's connections. HTTPS when the config names a certificate
/// and its key; throws a readable error when only one is named or they do not load, so that a
/// broken TLS setup never falls back to plain HTTP. Plain HTTP otherwise, with a warning on
/// standard error when it listens beyond this computer.
std::unique_ptr<httplib::Server> makeListener(const ServiceConfig& config);

} // namespace brisklane::server::http
