/*
 * Builds the one line that tells the cashier how a print job stands. The job picks a set of words,
 * and the stage then picks one of them or joins the job's name with `detail`.
 */
#include "models/receipt_print.h"

namespace brisklane {

namespace {

struct JobWords {
    QString printing;
    QString printed;
    /// What the job is called at the start of a line.
    QString name;
};

JobWords wordsFor(ReceiptPrint::Job job) {
    switch (job) {
    case ReceiptPrint::Job::receiptCopy:
        return {QStringLiteral("Printing a copy of the receipt…"),
                QStringLiteral("Copy of the receipt printed"), QStringLiteral("Copy")};
    case ReceiptPrint::Job::refundSlip:
        return {QStringLiteral("Printing refund slip…"), QStringLiteral("Refund slip printed"),
                QStringLiteral("Refund slip")};
    case ReceiptPrint::Job::shiftReport:
        return {QStringLiteral("Printing shift report…"), QStringLiteral("Shift report printed"),
                QStringLiteral("Shift report")};
    // The plain receipt leaves the switch for the return below it, which also gives the function a
    // result on every path.
    case ReceiptPrint::Job::receipt:
        break;
    }
    return {QStringLiteral("Printing receipt…"), QStringLiteral("Receipt printed · drawer opened"),
            QStringLiteral("Receipt")};
}

} // namespace

QString ReceiptPrint::text(Job job) const {
    const JobWords words = wordsFor(job);
    switch (stage) {
    case Stage::printing:
        return words.printing;
    case Stage::printed:
        return words.printed;
    case Stage::notPrinted:
        // A shift report with the detail "out of paper" reads "Shift report not printed: out of
        // paper".
        return words.name + QStringLiteral(" not printed: ") + detail;
    case Stage::sentByService:
        return words.name + QStringLiteral(" sent to ") + detail;
    case Stage::noPrinter:
        break;
    }
    // The same for every job, and `detail` is not used.
    return QStringLiteral("No receipt printer is set up");
}

} // namespace brisklane
