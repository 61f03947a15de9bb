/*
 * Names, fills, reads and finally removes a temporary database file. The constructor creates
 * nothing on disk; the file appears when write() or another user of path() makes it.
 */
#include "backup/scratch_file.h"

#include "core/random.h"
#include "db/sqlite_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace brisklane::server::backup {

// The fresh id keeps two scratch files with the same neighbour and purpose apart.
ScratchFile::ScratchFile(const std::filesystem::path& neighbour, std::string_view purpose)
    : m_path(neighbour.string() + "." + std::string(purpose) + "-" + newId()) {}

ScratchFile::~ScratchFile() {
    db::removeDatabaseFiles(m_path);
}

void ScratchFile::write(std::string_view bytes) const {
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may reach the disk only now and a full disk
    // would show up here.
    out.close();
    if (!out)
        throw std::runtime_error("Could not write " + m_path.filename().string());
}

std::string ScratchFile::read() const {
    std::ifstream in(m_path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw std::runtime_error("Could not read " + m_path.filename().string());
    return bytes;
}

} // namespace brisklane::server::backup
