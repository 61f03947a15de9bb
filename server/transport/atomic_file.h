#pragma once

#include <filesystem>
#include <string_view>

namespace brisklane::server::transport {

/// Writes `bytes` as the file `path`, whole or not at all: into a new file beside it that only
/// its owner may read or write (from its creation on), flushed to disk, then renamed over `path`.
/// Throws a sentence naming the file when the disk refuses.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace brisklane::server::transport
