#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brisklane::server::sync {

/// The receiving side of cloud sync: the latest copy of each business's database, one file per
/// business ("<business id>.db") in one folder.
class SnapshotStore {
public:
    explicit SnapshotStore(std::filesystem::path folder);

    /// Checks the copy as an import is checked, and that it holds the business it claims, then
    /// keeps it in place of that business's previous one, making the folder when missing.
    /// Refuses (BadInput) otherwise, keeping the previous copy.
    void keep(const std::string& businessId, std::string_view bytes);

    /// Refuses (BadInput) a text that is not a business's id.
    std::filesystem::path latestOf(const std::string& businessId) const;

private:
    std::filesystem::path m_folder;
};

} // namespace brisklane::server::sync
