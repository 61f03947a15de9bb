#pragma once

#include <filesystem>
#include <string>

namespace brisklane::server::transport {

/// The SHA-256 fingerprint, in the grouped form the till shows, of the first certificate in the
/// PEM file `path`: the one served to clients. Throws a sentence naming the file when it cannot
/// be read or holds no certificate.
std::string certificateFileFingerprint(const std::filesystem::path& path);

} // namespace brisklane::server::transport
