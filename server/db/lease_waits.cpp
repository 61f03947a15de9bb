/*
 * Sorts waits into buckets that widen by powers of two and reads percentiles back. Leasing threads
 * only bump one atomic counter in record(); a reader copies the counters with counts(), subtracts
 * an older copy with since() and asks percentile() of the difference.
 */
#include "db/lease_waits.h"

#include <algorithm>
#include <cmath>

namespace brisklane::server::db {

namespace {

using Micros = std::chrono::duration<double, std::micro>;

// Bucket 0 holds waits under 1 µs; bucket i beyond it those up to 2^(i/4) µs.
std::size_t bucketOf(LeaseWaits::Duration wait) {
    const double micros = Micros(wait).count();
    if (micros < 1)
        return 0;
    // 3 µs gives 4 * log2(3) = 6.34, so bucket 7, whose upper edge is 2^(7/4) = 3.36 µs.
    const auto i = static_cast<std::size_t>(std::ceil(4 * std::log2(micros)));
    // Exactly 1 µs computes 0 and is lifted to bucket 1; waits beyond about 56 s share the last
    // bucket.
    return std::min(std::max<std::size_t>(i, 1), LeaseWaits::kBuckets - 1);
}

LeaseWaits::Duration upperEdge(std::size_t bucket) {
    return std::chrono::duration_cast<LeaseWaits::Duration>(
        Micros(std::exp2(static_cast<double>(bucket) / 4)));
}

} // namespace

void LeaseWaits::record(Duration wait) {
    m_buckets[bucketOf(wait)].fetch_add(1, std::memory_order_relaxed);
}

LeaseWaits::Counts LeaseWaits::counts() const {
    Counts counts;
    for (std::size_t i = 0; i < kBuckets; ++i)
        counts.buckets[i] = m_buckets[i].load(std::memory_order_relaxed);
    return counts;
}

std::uint64_t LeaseWaits::Counts::total() const {
    std::uint64_t sum = 0;
    for (const auto n : buckets)
        sum += n;
    return sum;
}

LeaseWaits::Counts LeaseWaits::Counts::since(const Counts& earlier) const {
    Counts later;
    // Counters only grow, so nothing wraps below zero as long as `earlier` is the older copy.
    for (std::size_t i = 0; i < kBuckets; ++i)
        later.buckets[i] = buckets[i] - earlier.buckets[i];
    return later;
}

LeaseWaits::Duration LeaseWaits::Counts::percentile(double share) const {
    const std::uint64_t all = total();
    if (all == 0)
        return Duration::zero();
    // A share of 0.99 among 250 waits asks for the 248th shortest.
    const auto wanted = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(all)));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += buckets[i];
        // At least the first wait is sought, or a share of 0 would stop at an empty bucket 0.
        if (seen >= std::max<std::uint64_t>(wanted, 1))
            return upperEdge(i);
    }
    return upperEdge(kBuckets - 1);
}

} // namespace brisklane::server::db
