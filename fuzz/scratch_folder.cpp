/*
 * Makes a uniquely named folder at construction and deletes it at destruction; an empty path marks
 * an object that owns none.
 */
#include "scratch_folder.h"

#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view prefix) {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Could not make a folder for the fuzzed files.");
    m_path = pattern;
}

// The source must end up with an empty path, otherwise both destructors would remove the same
// folder.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept
    : m_path(std::exchange(other.m_path, {})) {}

ScratchFolder::~ScratchFolder() {
    if (m_path.empty())
        return;
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}
