/*
 * Checks the sync key of incoming copies and hands the accepted ones to the snapshot store. The
 * store exists only when a key is configured, so m_store also tells whether receiving is on. A key
 * that is too short, or a missing folder name, stops construction.
 */
#include "sync/sync_receiver.h"

#include "core/refusal.h"

#include <array>
#include <sodium.h>
#include <stdexcept>

namespace brisklane::server::sync {

namespace {

constexpr std::size_t kMinKeyLength = 32;

using Digest = std::array<unsigned char, crypto_hash_sha256_BYTES>;

// Brings a text of whatever length to the 32 bytes that crypto_verify_32 compares.
Digest digestOf(std::string_view text) {
    Digest digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return digest;
}

// Compares digests in constant time, so neither the key's content nor its length leaks.
bool sameKey(std::string_view a, std::string_view b) {
    // crypto_verify_32 gives 0 for equal and -1 for different.
    return crypto_verify_32(digestOf(a).data(), digestOf(b).data()) == 0;
}

} // namespace

SyncReceiver::SyncReceiver(const SyncReceiverConfig& config)
    : m_key(config.key) {
    if (m_key.empty())
        return;
    if (m_key.size() < kMinKeyLength)
        throw std::runtime_error("SYNC_KEY must be at least 32 characters.");
    if (config.storeDir.empty())
        throw std::runtime_error("SYNC_STORE_DIR must name the folder that keeps the copies.");
    m_store.emplace(config.storeDir);
}

bool SyncReceiver::holdsKey(const std::string& authorization) const {
    constexpr std::string_view bearer = "Bearer ";
    // m_store is tested first: without a configured key, m_key is empty and would match a header
    // with nothing after "Bearer ".
    return m_store && authorization.starts_with(bearer) &&
           sameKey(std::string_view(authorization).substr(bearer.size()), m_key);
}

void SyncReceiver::receive(const std::string& authorization, const std::string& businessId,
                           std::string_view bytes) {
    if (!m_store)
        throw Refusal(RefusalKind::NotFound, "This service does not receive cloud copies.");
    // The key is checked before the business id or the bytes are looked at.
    if (!holdsKey(authorization))
        throw Refusal(RefusalKind::NotSignedIn, "The sync key is not valid.");
    m_store->keep(businessId, bytes);
}

} // namespace brisklane::server::sync
