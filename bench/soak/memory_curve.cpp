/*
 * Collects memory readings of one process during a run and judges at the end whether its own
 * memory stayed level. The constructor fixes the warm-up from the planned duration, each sample is
 * stored with its time, and the report compares the last sample with the first one at or past the
 * warm-up. Samples must therefore be added in order of time, and the report comes after the last
 * of them.
 */
#include "memory_curve.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace brisklane::bench {

namespace {

constexpr std::size_t kPointsBetween = 4;
// The service takes about half a minute to settle: a short run waits that long at least.
constexpr std::chrono::seconds kShortestWarmUp{30};

double megabytes(long kib) {
    return kib / 1024.0;
}

} // namespace

// For 30 minutes this is max(300, min(30, 900)) = 300 s; for 2 minutes max(20, min(30, 60)) = 30
// s; for 40 seconds max(6, min(30, 20)) = 20 s.
MemoryCurve::MemoryCurve(std::string name, pid_t pid, std::chrono::seconds duration)
    : m_name(std::move(name))
    , m_pid(pid)
    , m_warmUp(std::max(duration / 6, std::min(kShortestWarmUp, duration / 2))) {}

void MemoryCurve::sample(std::chrono::seconds elapsed) {
    const ResidentMemory memory = residentMemory(m_pid);
    m_samples.push_back({elapsed, memory});
    std::printf("%s at %llds: VmRSS %ld KiB (RssAnon %ld, RssFile %ld)\n", m_name.c_str(),
                static_cast<long long>(elapsed.count()), memory.total, memory.anonymous,
                memory.files);
    // Flushed so that each line shows at once even when the output goes to a file or pipe, where
    // it would otherwise be buffered.
    std::fflush(stdout);
}

bool MemoryCurve::report() const {
    const auto warmedUp = std::find_if(m_samples.begin(), m_samples.end(),
                                       [this](const Sample& s) { return s.at >= m_warmUp; });
    // Without a sample past the warm-up there is no baseline to compare with; this also catches a
    // curve with no samples at all.
    if (warmedUp == m_samples.end())
        throw std::runtime_error("the run ended before its warm-up did");
    std::printf("%s memory, %zu samples every %llds, warm-up %llds:\n", m_name.c_str(),
                m_samples.size(), static_cast<long long>(period.count()),
                static_cast<long long>(m_warmUp.count()));
    std::printf("  %-6s %7s %10s %10s %10s\n", "", "at", "VmRSS MB", "RssAnon MB", "RssFile MB");
    const auto print = [](const char* label, const Sample& s) {
        std::printf("  %-6s %6llds %10.1f %10.1f %10.1f\n", label,
                    static_cast<long long>(s.at.count()), megabytes(s.memory.total),
                    megabytes(s.memory.anonymous), megabytes(s.memory.files));
    };
    print("start", m_samples.front());
    print("warm", *warmedUp);
    const auto after = static_cast<std::size_t>(m_samples.end() - warmedUp);
    // Spreads the points evenly between the warm sample and the last. With 151 samples from the
    // warm one on, the offsets are 30, 60, 90 and 120. With five or fewer the points would repeat
    // or meet the ends, so none are printed.
    for (std::size_t i = 1; i <= kPointsBetween && after > kPointsBetween + 1; ++i)
        print("", warmedUp[static_cast<long>(i * (after - 1) / (kPointsBetween + 1))]);
    print("end", m_samples.back());

    const auto byOwn = [](const Sample& a, const Sample& b) {
        return a.memory.anonymous < b.memory.anonymous;
    };
    const long peak = std::max_element(warmedUp, m_samples.end(), byOwn)->memory.anonymous;
    // Growth is last minus warm, so a peak in between that has gone down again is printed but does
    // not affect the verdict.
    const long growth = m_samples.back().memory.anonymous - warmedUp->memory.anonymous;
    const long totalGrowth = m_samples.back().memory.total - warmedUp->memory.total;
    const bool flat = growth < allowedGrowthKiB;
    std::printf("  after warm-up: RssAnon %+.1f MB (peak %.1f MB, limit +%.1f MB): %s; VmRSS "
                "%+.1f MB\n",
                megabytes(growth), megabytes(peak), megabytes(allowedGrowthKiB),
                flat ? "flat" : "GROWING", megabytes(totalGrowth));
    return flat;
}

std::chrono::seconds soakDuration(int argc, char** argv, double fallbackMinutes) {
    const double minutes = argc > 1 ? std::stod(argv[1]) : fallbackMinutes;
    // Written as a negation so that NaN, which compares false with everything, is refused as well.
    if (!(minutes > 0))
        throw std::invalid_argument("the soak's length must be a positive number of minutes");
    // Fractions of a second are cut off: 0.25 minutes gives 15 s.
    return std::chrono::seconds(static_cast<long>(minutes * 60));
}

} // namespace brisklane::bench
