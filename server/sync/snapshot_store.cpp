/*
 * Keeps the latest database copy of each business as one file in a folder. A new copy is written
 * to a scratch file, checked there and only then renamed over the previous one, so a refused copy
 * leaves the kept one untouched.
 */
#include "sync/snapshot_store.h"

#include "backup/backup_check.h"
#include "backup/scratch_file.h"
#include "core/refusal.h"

#include <algorithm>

namespace brisklane::server::sync {

namespace {

// Business ids are UUIDs: anything else must not get near a file name.
void requireBusinessId(const std::string& id) {
    // Without dots and slashes an id such as "../x" can't lead out of the folder.
    const bool plain = !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-';
    });
    if (!plain)
        throw badInput("The business id (X-Business-Id) is missing or not valid.");
}

constexpr int kPageSize = 4096;

} // namespace

SnapshotStore::SnapshotStore(std::filesystem::path folder)
    : m_folder(std::move(folder)) {
    std::filesystem::create_directories(m_folder);
}

std::filesystem::path SnapshotStore::latestOf(const std::string& businessId) const {
    requireBusinessId(businessId);
    return m_folder / (businessId + ".db");
}

void SnapshotStore::keep(const std::string& businessId, std::string_view bytes) {
    const auto latest = latestOf(businessId);
    const backup::ScratchFile incoming(latest, "incoming");
    incoming.write(bytes);
    // prepareBackup answers with the business id it found in the copy. A mismatch must throw
    // before the rename, or one business's data would replace another's.
    if (backup::prepareBackup(incoming.path(), kPageSize) != businessId)
        throw badInput("The copy holds a different business than X-Business-Id names.");
    std::filesystem::rename(incoming.path(), latest);
}

} // namespace brisklane::server::sync
