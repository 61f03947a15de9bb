#pragma once

#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::activity {

/// Seals PostgreSQL's activity entries after their transactions end, strictly in seq order, each
/// to the sealed entry before it. An entry of a transaction still running holds back every later
/// one; a seq whose transaction rolled back never appears and is passed over. What it seals
/// depends only on the committed entries, so any service that runs it after a crash gives the
/// same chain.
class ChainSealer {
public:
    /// One step, on a session outside any transaction: once no transaction that could hold a
    /// seq up to the bound taken last time still runs, seals the committed entries up to it (at
    /// most a statement's worth); then takes the next bound. Returns how many it sealed.
    long long step(soci::session& sql);
    /// Whether entries up to a bound taken still wait for their transactions or their seals.
    bool waiting() const { return m_bound.has_value(); }

private:
    struct Bound {
        long long lastSeq = 0;
        std::string horizon; // a transaction id taken after lastSeq was handed out
    };

    std::optional<Bound> m_bound;
    long long m_sealedTo = 0; // every entry up to here is sealed
};

} // namespace brisklane::server::activity
