#include "api/call_limits.h"

namespace brisklane {

using namespace std::chrono_literals;

namespace {

constexpr qint64 MiB = 1024 * 1024;

} // namespace

CallLimitTable defaultCallLimits() {
    return {
        // The largest JSON answers are a settings record holding a logo and a favicon (each
        // accepted by the service in a request of up to 32 MB) and a catalogue of 50,000
        // products.
        .ordinary = {30s, 64 * MiB},
        // The service waits up to two minutes for the cloud to take the copy.
        .cloudSync = {150s, 64 * MiB},
        // Drawn while the till waits, and larger than any JSON answer.
        .document = {2min, 64 * MiB},
        // The service takes databases of up to 1 GB; 30 minutes carry that over a slow shop line.
        .databaseFile = {30min, 1024 * MiB},
        // A sale answers in well under a second on a working shop network.
        .sale = {8s, 4 * MiB},
        // The service takes catalogue files of up to 256 MB and checks 50,000 rows in seconds;
        // a year of a busy shop's sale lines stays well within the answer's size.
        .spreadsheet = {10min, 512 * MiB},
    };
}

} // namespace brisklane
