/*
 * Replaces a file by filling a temporary one in the same folder, syncing it, renaming it over the
 * target and then syncing the folder. The first error is kept and skips the steps after it, so a
 * failure up to the rename leaves the old file as it was and removes the temporary one. When only
 * the folder's sync fails, the call throws although the new contents are already in place.
 */
#include "transport/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace brisklane::server::transport {

namespace {

[[noreturn]] void failedToWrite(const std::filesystem::path& path, int error) {
    throw std::runtime_error(path.string() + " could not be written (" +
                             std::generic_category().message(error) + ").");
}

// The rename itself is kept on disk only once the folder is.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failedToWrite(folder, errno);
    const int synced = ::fsync(fd);
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        failedToWrite(folder, error);
}

} // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // mkstemp makes the file with mode 0600, whatever the umask.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        failedToWrite(path, errno);
    int error = 0;
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no errno; EIO is reported for it so the loop cannot go round
        // forever.
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        failedToWrite(path, error);
    }
    syncFolder(path.has_parent_path() ? path.parent_path() : ".");
}

} // namespace brisklane::server::transport
