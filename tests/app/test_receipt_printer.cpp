// The raw print path against a real spooler: a private CUPS scheduler whose raw queue hands the
// job to a listener in this test, so the bytes that arrive are exactly what a receipt printer
// would get. Also the print.log lines and the failures: an unknown queue, a spooler that hangs,
// a spooler that cannot start.

#include "api/json.h"
#include "common/receipt_escpos.h"
#include "core_await.h"
#include "job_listener.h"
#include "services/receipt_printer.h"
#include "support/private_cups.h"
#include "support/temp_dir.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The figures add up, 200 plus 15 of tax making 215, and every amount is a JSON number. The accent
// in the cashier's name is deliberate input: the printed bytes are expected to carry a question
// mark in its place.
Json cardSale() {
    return Json::parse(R"({"items": [{"name": "Water 50cl", "quantity": 2, "lineTotal": 200}],
        "subtotal": 200, "taxAmount": 15, "total": 215, "paymentMethod": "CARD",
        "cashierName": "Zoë", "createdAt": "2026-12-15T10:30:00.000+01:00",
        "tenantName": "Corner Shop", "currencySymbol": "₦"})");
}

} // namespace

class ReceiptPrinterTest : public QObject {
    Q_OBJECT

    TempDir m_home;
    // Held by pointer so that the scheduler starts in initTestCase and not when the test object is
    // built. Declared after m_home, it is destroyed first.
    std::unique_ptr<PrivateCups> m_cups;

    // Gives an empty text when the file can't be opened, so a log that was never created and an
    // empty one look the same to the tests.
    QString printLog() const {
        QFile log(toQ(m_home / "data/Brisklane/Brisklane/print.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    void clearPrintLog() { QFile::remove(toQ(m_home / "data/Brisklane/Brisklane/print.log")); }
    QStringList jobFilesLeft() const {
        return QDir(toQ(m_home / "tmp")).entryList({"brisklane-receipt-*.prn"}, QDir::Files);
    }
    void useSpooler(QString program, std::chrono::milliseconds timeout) {
        setSpoolerOptions({std::move(program), timeout});
    }

private slots:
    void initTestCase() {
        // Started before TMPDIR moves: the scheduler's folder must be one the spooler's own
        // user can reach.
        m_cups = std::make_unique<PrivateCups>();
        // Both names are part of the path that printLog reads, below the data folder set here, so
        // they have to change together with it.
        QCoreApplication::setOrganizationName("Brisklane");
        QCoreApplication::setApplicationName("Brisklane");
        qputenv("XDG_DATA_HOME", QFile::encodeName(toQ(m_home / "data")));
        QDir().mkpath(toQ(m_home / "tmp"));
        qputenv("TMPDIR", QFile::encodeName(toQ(m_home / "tmp")));
    }
    // Qt Test runs this before each test function, so a log line or a replaced spooler from one
    // test can't reach the next.
    void init() {
        clearPrintLog();
        useSpooler("/usr/bin/lp", std::chrono::seconds(8));
    }

    void logLinesKeepTheirFormat_data() {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("line");
        // The base is local time with 89 milliseconds. Times 1000 it gives whole milliseconds and
        // the line ends in .089; 5 microseconds more and the fraction grows to six digits,
        // .089005.
        const qint64 base = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)).toMSecsSinceEpoch();
        QTest::newRow("whole milliseconds")
            << base * 1000 << "ok"
            << R"(2026-03-04T05:06:07.089 printer="XP 58" queue="XP_58" -> ok)";
        QTest::newRow("microseconds")
            << base * 1000 + 5 << "timed out"
            << R"(2026-03-04T05:06:07.089005 printer="XP 58" queue="XP_58" -> timed out)";
    }
    void logLinesKeepTheirFormat() {
        QFETCH(qint64, micros);
        QFETCH(QString, outcome);
        QFETCH(QString, line);
        const std::chrono::system_clock::time_point when{std::chrono::microseconds(micros)};
        QCOMPARE(printLogLine(when, outcome, "XP 58", "XP_58"), line);
        // A run of blanks, tabs included, becomes a single underscore, and blanks at the ends are
        // replaced too, not trimmed.
        QCOMPARE(printQueueName(" XP  58\tPrinter "), QString("_XP_58_Printer_"));
    }

    void aReceiptReachesTheQueueNamedAfterThePrinter() {
        JobListener printer;
        m_cups->addRawQueue("XP_58_Printer", printer.port());
        QVERIFY(awaitTask(printReceiptDirect("XP 58 Printer", cardSale())));
        // The task ends when the spooler has taken the job, while delivery to the listener comes
        // later, hence the polling for up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), 1, 20000);
        QCOMPARE(printer.jobs().front(), QByteArray::fromStdString(buildReceiptEscPos(cardSale())));
        QVERIFY(printer.jobs().front().contains("Cashier: Zo?\n"));
        // Only the end of the line is compared, because it starts with the time of printing.
        QVERIFY(printLog().endsWith(R"( printer="XP 58 Printer" queue="XP_58_Printer" -> ok)"
                                    "\n"));
        QCOMPARE(printLog().count('\n'), 1);
        QTRY_VERIFY(jobFilesLeft().isEmpty());
        m_cups->removeQueue("XP_58_Printer");
    }

    void anUnknownQueueIsTheSpoolersRefusal() {
        QVERIFY(!awaitTask(printRawViaLp("\x1b\x40", "No Such Printer")));
        const QString log = printLog();
        QVERIFY2(log.contains(R"(printer="No Such Printer" queue="No_Such_Printer" -> lp exit 1: )"
                              "/usr/bin/lp: Error - "),
                 qPrintable(log));
        QCOMPARE(log.count('\n'), 1);
        QTRY_VERIFY(jobFilesLeft().isEmpty());
    }

    void aHangingSpoolerIsKilledAtTheLimit() {
        const QString hanging = toQ(m_home / "hanging-lp");
        QFile script(hanging);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // With exec the shell turns into sleep and keeps its process id, so killing the started
        // process ends the sleep as well and leaves no child behind.
        script.write("#!/bin/sh\nexec sleep 60\n");
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        useSpooler(hanging, std::chrono::milliseconds(300));

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!awaitTask(printRawViaLp("job", "XP 58")));
        // The spooler gets 300 milliseconds and the script would sleep for 60 seconds, so
        // finishing within 10 shows that the wait was cut short.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(printLog().endsWith(R"( printer="XP 58" queue="XP_58" -> timed out)"
                                    "\n"));
        QTRY_VERIFY(jobFilesLeft().isEmpty());
    }

    void aSpoolerThatCannotStartIsAnException() {
        useSpooler(toQ(m_home / "missing-lp"), std::chrono::seconds(8));
        QVERIFY(!awaitTask(printRawViaLp("job", "XP 58")));
        QVERIFY2(printLog().contains(R"( printer="XP 58" queue="XP 58" -> exception: )"),
                 qPrintable(printLog()));
        QTRY_VERIFY(jobFilesLeft().isEmpty());
    }

    void aReceiptThatCannotBeBuiltFailsAndLogsNothing() {
        Json receipt = cardSale();
        // A text where a number belongs makes the building of the receipt throw. The error reaches
        // the caller, unlike spooler failures, which come back as false with a log line.
        receipt["total"] = "215";
        QVERIFY(awaitError<std::invalid_argument>(printReceiptDirect("XP 58", receipt)));
        QVERIFY(printLog().isEmpty());
        QVERIFY(jobFilesLeft().isEmpty());
    }
};

QTEST_GUILESS_MAIN(ReceiptPrinterTest)
#include "test_receipt_printer.moc"
