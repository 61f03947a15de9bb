#pragma once

#include <filesystem>
#include <string_view>

namespace brisklane::server::backup {

/// A database file of the service's own making beside `neighbour` (same folder, so a rename or a
/// copy stays on one disk), removed with its -wal and -shm files when it goes out of scope.
class ScratchFile {
public:
    ScratchFile(const std::filesystem::path& neighbour, std::string_view purpose);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// Writes `bytes` as the whole file; throws when the disk refuses them.
    void write(std::string_view bytes) const;
    /// The whole file's bytes.
    std::string read() const;

private:
    std::filesystem::path m_path;
};

} // namespace brisklane::server::backup
