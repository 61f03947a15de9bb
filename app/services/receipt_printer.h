#pragma once

#include "api/json_fwd.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// How a job reaches the spooler. The till uses the defaults; tests point them at a stand-in
/// spooler or shorten the limit.
struct SpoolerOptions {
    QString lpProgram = QStringLiteral("/usr/bin/lp");
    std::chrono::milliseconds timeout = std::chrono::seconds(8);
};
const SpoolerOptions& spoolerOptions();
void setSpoolerOptions(SpoolerOptions options);

/// The spooler queue of a printer: every run of white space in its name becomes one "_".
QString printQueueName(const QString& printerName);

/// Local time as print.log writes it: YYYY-MM-DDTHH:MM:SS.mmm, plus three more digits of
/// microseconds when not zero, no zone. Test receipts carry it as their time too.
QString printLogTimestamp(std::chrono::system_clock::time_point when);

/// One print.log line without its line feed: the time, then printer="…" queue="…" -> outcome.
QString printLogLine(std::chrono::system_clock::time_point when, const QString& outcome,
                     const QString& printerName, const QString& queueName);

/// Appends one line to print.log in the application-support folder; never fails.
void logPrintOutcome(const QString& outcome, const QString& printerName, const QString& queueName);

/// What the spooler made of one job: whether it accepted it, and the outcome print.log records.
struct SpoolOutcome {
    bool accepted = false;
    QString logged;
};

/// Writes the job to a temporary "brisklane-receipt-<ms>.prn", hands it unfiltered to
/// `lp -o raw -d QUEUE FILE`, kills lp after the time limit, logs the outcome and deletes the
/// file. Never throws.
QCoro::Task<SpoolOutcome> spoolViaLp(QByteArray bytes, QString printerName);
/// spoolViaLp, answering only whether the spooler accepted the job.
QCoro::Task<bool> printRawViaLp(QByteArray bytes, QString printerName);

/// Builds the receipt's ESC/POS job and spools it to the queue named after the printer. A
/// receipt that cannot be built throws (nothing is logged then).
QCoro::Task<SpoolOutcome> spoolReceipt(QString printerName, Json receipt);
/// spoolReceipt, answering only whether the spooler accepted the job.
QCoro::Task<bool> printReceiptDirect(QString printerName, Json receipt);

} // namespace brisklane
