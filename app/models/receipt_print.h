#pragma once

#include <QString>

namespace brisklane {

/// What became of a job the till printed after a sale or a change to one, as the dialog that
/// started it tells the cashier.
struct ReceiptPrint {
    enum class Stage { printing, printed, notPrinted, sentByService, noPrinter };
    /// The job the line speaks of.
    enum class Job { receipt, receiptCopy, refundSlip, shiftReport };

    Stage stage = Stage::noPrinter;
    /// Why the job was not printed, or the printer that the service sends it to.
    QString detail = {};

    /// The line the dialog shows.
    QString text(Job job = Job::receipt) const;

    bool operator==(const ReceiptPrint&) const = default;
};

} // namespace brisklane
