#pragma once

#include <QtGlobal>
#include <chrono>

namespace brisklane {

/// How long one call may take from start to end, and how large its answer may grow. A call past
/// either is aborted and fails with a NetworkError that says which.
struct CallLimits {
    std::chrono::milliseconds deadline;
    qint64 maxAnswerBytes;
};

/// The limits of each kind of call the till makes.
struct CallLimitTable {
    /// Every JSON call but the ones below.
    CallLimits ordinary;
    /// A cloud copy made while the till waits.
    CallLimits cloudSync;
    /// A PDF made by the service (insights report, ID card).
    CallLimits document;
    /// A whole database file going either way (backup export and import).
    CallLimits databaseFile;
    /// A sale: a cashier and a customer wait for it, and past this the till keeps it to send
    /// later (its key makes sure it is recorded once whatever the first try did).
    CallLimits sale;
    /// A spreadsheet going either way (the catalogue's CSV in and out, the sales' CSV out).
    CallLimits spreadsheet;
};

/// The limits the till runs with.
CallLimitTable defaultCallLimits();

} // namespace brisklane
