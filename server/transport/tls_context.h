#pragma once

#include "transport/tls_files.h"

#include <boost/asio/ssl/context.hpp>
#include <memory>

namespace brisklane::server::transport {

/// The TLS setup that HTTPS is served with: TLS 1.2 at least, the certificate chain and its key.
/// None when no files are named. Throws a readable error, naming the variable, when only one is
/// named or they do not load, so that a broken setup never falls back to plain HTTP.
std::unique_ptr<boost::asio::ssl::context> makeTlsContext(const TlsFiles& files);

} // namespace brisklane::server::transport
