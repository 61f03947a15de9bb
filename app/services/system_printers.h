#pragma once

#include <QString>
#include <qcoro/qcorotask.h>
#include <vector>

namespace brisklane {

/// A printer the operating system knows: for CUPS both are the queue name.
struct SystemPrinter {
    QString identifier;
    QString displayName;
};

/// The CUPS destinations, in the order CUPS gives them, asked for off the UI thread.
/// Throws std::runtime_error with CUPS's own text when the scheduler cannot be asked.
QCoro::Task<std::vector<SystemPrinter>> listSystemPrinters();

} // namespace brisklane
