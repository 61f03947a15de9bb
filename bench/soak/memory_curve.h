#pragma once

#include "resident_memory.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace brisklane::bench {

/// A process's resident memory over a soak, one sample every `period`, printed as it is taken,
/// and the verdict: after the warm-up (the first sixth of the run, five minutes of a 30-minute
/// one, but 30 s at least and half the run at most) its own memory (RssAnon) may grow by less than
/// `allowedGrowthKiB`. VmRSS is shown too, but it also counts the pages of mapped files, which
/// follow the database's size and what the kernel chose to keep, not what the process holds.
class MemoryCurve {
public:
    static constexpr std::chrono::seconds period{10};
    static constexpr long allowedGrowthKiB = 5 * 1024;

    MemoryCurve(std::string name, pid_t pid, std::chrono::seconds duration);

    /// Reads and prints the memory, `elapsed` into the run.
    void sample(std::chrono::seconds elapsed);

    /// Prints the start, the end of the warm-up, a few points after it, the end, the peak and
    /// the growth after the warm-up; true when the growth is under the limit.
    bool report() const;

private:
    struct Sample {
        std::chrono::seconds at;
        ResidentMemory memory;
    };

    std::string m_name;
    pid_t m_pid;
    std::chrono::seconds m_warmUp;
    std::vector<Sample> m_samples;
};

/// The run's length from the first argument, in minutes (fractions allowed), or `fallback`.
std::chrono::seconds soakDuration(int argc, char** argv, double fallbackMinutes);

} // namespace brisklane::bench
