/*
 * Scans the process's status text line by line and picks three fields by their prefix. A field
 * that is not found, as when the process is gone and the file cannot be opened, keeps its initial
 * -1 and leads to the exception.
 */
#include "resident_memory.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace brisklane::bench {

ResidentMemory residentMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    ResidentMemory memory;
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            memory.total = std::stol(line.substr(6));
        else if (line.starts_with("RssAnon:"))
            memory.anonymous = std::stol(line.substr(8));
        else if (line.starts_with("RssFile:"))
            memory.files = std::stol(line.substr(8));
    }
    if (memory.total < 0 || memory.anonymous < 0 || memory.files < 0)
        throw std::runtime_error("cannot read the memory of process " + std::to_string(pid));
    return memory;
}

} // namespace brisklane::bench
