/*
 * Keeps the newest uploaded copy of each business as a file, replacing the old one only once the
 * new one has passed its checks.
 */
#include "sync/snapshot_store.h"

#include "backup/backup_check.h"
#include "backup/scratch_file.h"
#include "core/refusal.h"
#include "sync/business_id.h"

namespace brisklane::server::sync {

namespace {

constexpr int kPageSize = 4096;

} // namespace

SnapshotStore::SnapshotStore(std::filesystem::path folder)
    : m_folder(std::move(folder)) {}

std::filesystem::path SnapshotStore::latestOf(const std::string& businessId) const {
    requireBusinessId(businessId);
    return m_folder / (businessId + ".db");
}

void SnapshotStore::keep(const std::string& businessId, std::string_view bytes) {
    // Comes first, so a malformed id is refused before a folder or file is made.
    const auto latest = latestOf(businessId);
    std::filesystem::create_directories(m_folder);
    const backup::ScratchFile incoming(latest, "incoming");
    incoming.write(bytes);
    if (backup::prepareBackup(incoming.path(), kPageSize) != businessId)
        throw badInput("The copy holds a different business than X-Business-Id names.");
    // A refusal above leaves the previous copy untouched, as only this rename replaces it.
    std::filesystem::rename(incoming.path(), latest);
}

} // namespace brisklane::server::sync
