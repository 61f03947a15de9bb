/*
 * Prints raw bytes by writing them to a temporary file and running lp on it without blocking the
 * event loop. spoolViaLp does the work: it waits first for the start and then for the end of the
 * process, turns each result or exception into a text, logs it and removes the file. The receipt
 * functions build the bytes and pass them on, and the bool variants reduce the outcome to its
 * accepted flag. The spooler options are one shared value, copied at the start of each job.
 */
#include "services/receipt_printer.h"

#include "api/json.h"
#include "common/receipt_escpos.h"
#include "services/local_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <qcoro/qcoroprocess.h>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace brisklane {

namespace {

// Created on first use and shared by the getter and the setter, with no lock around it.
SpoolerOptions& options() {
    static SpoolerOptions current;
    return current;
}

// The job file, "brisklane-receipt-<ms since 1970>.prn" in the user's temporary folder.
QString writeJobFile(const QByteArray& bytes) {
    const QString dir = QDir::tempPath();
    if (!QDir().mkpath(dir))
        throw std::runtime_error("cannot create the temporary folder " + dir.toStdString());
    const QString path =
        dir + QStringLiteral("/brisklane-receipt-%1.prn").arg(QDateTime::currentMSecsSinceEpoch());
    QFile file(path);
    // The flush brings a write error, such as a full disk, to light here, where it can still
    // throw. The file closes on return, before lp is started on it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    return path;
}

/// Reports once whether a process started: QCoro's own start waits for started() alone, so a
/// program that cannot run would hold the print for its whole 30-second limit.
class StartOutcome : public QObject {
    Q_OBJECT
public:
    explicit StartOutcome(QProcess& process) {
        connect(&process, &QProcess::started, this, [this] { emit decided(true); });
        connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // Other errors, such as a crash, come after the start and are left to the exit status.
            if (error == QProcess::FailedToStart)
                emit decided(false);
        });
    }

signals:
    void decided(bool started);
};

} // namespace

const SpoolerOptions& spoolerOptions() {
    return options();
}

// A job already under way keeps the options it copied when it began.
void setSpoolerOptions(SpoolerOptions next) {
    options() = std::move(next);
}

QString printQueueName(const QString& printerName) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // Replaces in a copy, as replace changes its string in place. "Front  Desk" with two spaces
    // becomes "Front_Desk", with one underscore.
    return QString(printerName).replace(whiteSpace, QStringLiteral("_"));
}

QString printLogTimestamp(std::chrono::system_clock::time_point when) {
    return logTimestamp(when, u'T');
}

QString printLogLine(std::chrono::system_clock::time_point when, const QString& outcome,
                     const QString& printerName, const QString& queueName) {
    // One arg call fills all four places in a single pass, so a "%1" inside a printer name stays
    // as it is.
    return QStringLiteral("%1 printer=\"%2\" queue=\"%3\" -> %4")
        .arg(printLogTimestamp(when), printerName, queueName, outcome);
}

void logPrintOutcome(const QString& outcome, const QString& printerName, const QString& queueName) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Each failure here returns quietly, so a log that cannot be written does not change the
    // result of the print.
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    QFile log(dir + QStringLiteral("/print.log"));
    if (!log.open(QIODevice::Append))
        return;
    const QString line =
        printLogLine(std::chrono::system_clock::now(), outcome, printerName, queueName);
    log.write(line.toUtf8() + '\n');
    log.flush();
}

QCoro::Task<SpoolOutcome> spoolViaLp(QByteArray bytes, QString printerName) {
    // A copy, because the shared options may change while this coroutine is suspended.
    const SpoolerOptions spooler = spoolerOptions();
    QString jobFile;
    QString outcome;
    QString queue = printerName;
    bool ok = false;
    try {
        jobFile = writeJobFile(bytes);
        queue = printQueueName(printerName);
        QProcess lp;
        // Only standard output is dropped; standard error stays readable for the outcome text
        // below.
        lp.setStandardOutputFile(QProcess::nullDevice());
        const QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw"),
                                    QStringLiteral("-d"), queue, jobFile};
        StartOutcome startOutcome(lp);
        // The arguments go to lp as a list with no shell between, so quotes or other special
        // characters in a queue name need no escaping.
        lp.start(spooler.lpProgram, arguments, QIODevice::ReadOnly);
        const bool started = co_await qCoro(&startOutcome, &StartOutcome::decided);
        if (!started)
            throw std::runtime_error(lp.errorString().toStdString());
        // The limit counts from here, after the start, and is 8 seconds by default.
        const bool finished = co_await qCoro(lp).waitForFinished(spooler.timeout);
        if (!finished) {
            lp.kill();
            // Gives the killed process up to a second to end before lp is destroyed and the job
            // file removed. ok is still false, so the job counts as not accepted.
            co_await qCoro(lp).waitForFinished(std::chrono::seconds(1));
            outcome = QStringLiteral("timed out");
        } else {
            // A process ended by a signal has no valid exit code, so -1 stands in and cannot be
            // taken for success.
            const int exitCode = lp.exitStatus() == QProcess::NormalExit ? lp.exitCode() : -1;
            ok = exitCode == 0;
            outcome = ok ? QStringLiteral("ok")
                         : QStringLiteral("lp exit %1: %2")
                               .arg(exitCode)
                               .arg(QString::fromLatin1(lp.readAllStandardError()).trimmed());
        }
    } catch (const std::exception& e) {
        ok = false;
        outcome = QStringLiteral("exception: ") + QString::fromUtf8(e.what());
        // The log line of an exception shows the printer's name as given in both places, even if
        // the queue name was already worked out.
        queue = printerName;
    }
    logPrintOutcome(outcome, printerName, queue);
    // Empty when writeJobFile threw. Otherwise the file goes only now, because lp reads it while
    // running.
    if (!jobFile.isEmpty())
        QFile::remove(jobFile);
    co_return SpoolOutcome{ok, outcome};
}

QCoro::Task<bool> printRawViaLp(QByteArray bytes, QString printerName) {
    const SpoolOutcome outcome = co_await spoolViaLp(std::move(bytes), std::move(printerName));
    co_return outcome.accepted;
}

QCoro::Task<SpoolOutcome> spoolReceipt(QString printerName, Json receipt) {
    // Built before spoolViaLp is entered, so its catch does not cover an exception from here. The
    // copy goes by length, so zero bytes in the job are kept.
    QByteArray job = QByteArray::fromStdString(buildReceiptEscPos(receipt));
    co_return co_await spoolViaLp(std::move(job), std::move(printerName));
}

QCoro::Task<bool> printReceiptDirect(QString printerName, Json receipt) {
    const SpoolOutcome outcome = co_await spoolReceipt(std::move(printerName), std::move(receipt));
    co_return outcome.accepted;
}

} // namespace brisklane

#include "receipt_printer.moc"
