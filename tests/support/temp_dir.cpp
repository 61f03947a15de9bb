/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace brisklane::testing {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brisklane-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` must be writable and afterwards holds the
    // real path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Could not create a temporary directory");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace brisklane::testing
