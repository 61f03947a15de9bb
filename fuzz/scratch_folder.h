#pragma once

#include <filesystem>
#include <string_view>

/// A folder of the fuzzing process's own, in memory where the machine has /dev/shm (the service
/// syncs every commit), removed with everything in it when the object goes.
class ScratchFolder {
public:
    /// Makes the folder; its name starts with `prefix`.
    explicit ScratchFolder(std::string_view prefix);
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
