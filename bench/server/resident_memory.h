#pragma once

#include <sys/types.h>

namespace brisklane::bench {

/// A process's resident memory in KiB, from /proc/<pid>/status: all of it (VmRSS), the part that
/// is its own (RssAnon: heap, stacks) and the part that maps files (RssFile: the program, its
/// libraries and a memory-mapped database, which the kernel may drop and read again at will).
struct ResidentMemory {
    long total = -1;
    long anonymous = -1;
    long files = -1;
};

/// Throws when the process's status cannot be read.
ResidentMemory residentMemory(pid_t pid);

} // namespace brisklane::bench
