#pragma once

#include "support/temp_dir.h"

#include <string>
#include <vector>

namespace brisklane::testing {

/// A CUPS scheduler of this test program's own, with no queue until a test adds one. Points
/// CUPS_SERVER at it for the program and every spooler it starts; stopped by its pid at the end.
class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    /// A raw queue that hands every job unchanged to 127.0.0.1:port.
    void addRawQueue(const std::string& name, int port);
    void removeQueue(const std::string& name);
    std::string socketPath() const;

private:
    TempDir m_dir;
};

/// Runs a program with its arguments (no shell) and gives its exit code.
int runProgram(const std::vector<std::string>& argv);

} // namespace brisklane::testing
