#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace brisklane::server::db {

/// How long requests waited for a database session, as a histogram cheap enough to fill on every
/// lease: buckets a quarter of a doubling wide, from 1 µs to about a minute.
class LeaseWaits {
public:
    using Duration = std::chrono::steady_clock::duration;
    static constexpr std::size_t kBuckets = 104;

    /// The counts at one moment; two of them give the waits between.
    struct Counts {
        std::array<std::uint64_t, kBuckets> buckets{};

        std::uint64_t total() const;
        /// The waits counted here and not in `earlier`.
        Counts since(const Counts& earlier) const;
        /// The longest wait of the shortest `share` of them (0.99: the p99), rounded up to its
        /// bucket's upper edge; zero when none was counted.
        Duration percentile(double share) const;
    };

    void record(Duration wait);
    Counts counts() const;

private:
    std::array<std::atomic<std::uint64_t>, kBuckets> m_buckets{};
};

} // namespace brisklane::server::db
