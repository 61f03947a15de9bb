// Printing after a sale on the sell screen, against the real service and a private CUPS
// scheduler: the default USB printer gets the receipt through its spooler queue, other kinds
// get nothing from the till, a super admin without any printer is offered the ones the
// operating system knows, once per opening of the screen, and the receipt on screen says what
// became of the print.

#include "api/api_client.h"
#include "common/receipt_escpos.h"
#include "job_listener.h"
#include "screens/sell/printer_setup_dialog.h"
#include "screens/sell/sale_success_dialog.h"
#include "screens/sell/sell_screen.h"
#include "sell_fixture.h"
#include "services/receipt_printer.h"
#include "support/private_cups.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

/// The sell screen in its own window, loaded with one product that costs 450.
struct Till {
    // The screen loads its lists by itself, so printers and the signed-in role must be in place
    // before a Till is built. The product is added first for the same reason. The fixture must
    // outlive the Till, which keeps references into it.
    explicit Till(SellFixture& fixture)
        : f(fixture)
        , api(*f.state.api()) {
        productId = QString::fromStdString(
            f.addProduct({.name = "Malt drink", .barcode = "12345678", .price = 450}));
        screen = new SellScreen(f.state);
        screen->resize(1200, 820);
        screen->show();
        QApplication::setActiveWindow(screen);
        if (!QTest::qWaitForWindowActive(screen))
            qWarning("the window did not become active");
        // Waits for exactly one product: a test that adds another to the fixture would run into
        // the timeout, which only warns.
        if (!QTest::qWaitFor([this] { return screen->session().catalogue().size() == 1; }))
            qWarning("the products did not load");
        idle();
    }
    ~Till() {
        // The screen goes first so that it can start nothing new while the last requests run out.
        delete screen;
        idle();
    }

    // Replies still on their way are found as children of the client. After ten seconds this only
    // warns, and the test goes on.
    void idle() const {
        if (!QTest::qWaitFor([this] { return api.findChildren<QNetworkReply*>().isEmpty(); },
                             10000))
            qWarning("requests were still running");
    }

    /// Rings up one unit for cash, lets `whileShown` look at the receipt on screen, and closes
    /// it; gives the receipt record as stored.
    Json sellOne(const std::function<void(SaleSuccessDialog*)>& whileShown = {}) {
        // Counted first, so that a second sale in the same test is awaited as its own row and not
        // taken for the earlier one.
        const int before = sales();
        SellSession& session = screen->session();
        session.addToCart(*session.catalogue().findById(productId));
        // 500 covers the price of 450; less would be refused before anything is sent. Three
        // characters are also too few to be read as a scan.
        QTest::keyClicks(screen->findChild<QLineEdit*>("tenderedInput"), "500");
        QTest::mouseClick(screen->findChild<QPushButton*>("chargeButton"), Qt::LeftButton);
        SaleSuccessDialog* dialog = nullptr;
        // A failure is thrown because QVERIFY leaves by a plain return, which a function that
        // returns Json can't use.
        if (!QTest::qWaitFor([&] { return (dialog = screen->findChild<SaleSuccessDialog*>()); }))
            throw std::runtime_error("no receipt dialog: " +
                                     session.error().value_or("no error").toStdString());
        // A failed check inside the callback leaves only the callback: the receipt is still closed
        // and the sale still awaited.
        if (whileShown)
            whileShown(dialog);
        // The session stays busy until the receipt closes, so the wait below would time out
        // without this.
        dialog->accept();
        if (!QTest::qWaitFor([&] { return !session.isBusy() && sales() == before + 1; }))
            throw std::runtime_error("the sale did not finish");
        // The rowid decides between sales stored with the same creation time.
        return Json::parse(f.scalar("SELECT receipt FROM sales ORDER BY created_at DESC, rowid "
                                    "DESC LIMIT 1"));
    }
    int sales() const { return std::stoi(f.scalar("SELECT count(*) FROM sales")); }

    SellFixture& f;
    ApiClient& api;
    QString productId;
    SellScreen* screen = nullptr;
};

Json printerBody(const std::string& name, const std::string& type, bool isDefault,
                 std::optional<int> port = {}) {
    return Json{{"name", name},
                {"type", type},
                {"host", port ? Json("127.0.0.1") : Json(nullptr)},
                {"port", port ? Json(*port) : Json(nullptr)},
                {"address", type == "USB" ? Json(name) : Json(nullptr)},
                {"isDefault", isDefault}};
}

} // namespace

// All tests share one scheduler and one data directory. A test therefore removes the queue it
// added, since the set-up offer depends on which queues exist, and the print log is deleted before
// each test and each data row.
class SellPrintingTest : public QObject {
    Q_OBJECT

    TempDir m_home;
    std::unique_ptr<PrivateCups> m_cups;

    // Gives an empty text when there is no log yet, which the tests read as nothing having been
    // printed or refused.
    QString printLog() const {
        QFile log(toQ(m_home / "data/Brisklane/Brisklane/print.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private slots:
    // Qt builds the application's data directory from XDG_DATA_HOME, the organization name and the
    // application name, which is why "Brisklane" stands twice in the log's path. All three must be
    // set before the first print looks the directory up.
    void initTestCase() {
        m_cups = std::make_unique<PrivateCups>();
        QCoreApplication::setOrganizationName("Brisklane");
        QCoreApplication::setApplicationName("Brisklane");
        qputenv("XDG_DATA_HOME", QFile::encodeName(toQ(m_home / "data")));
    }
    void init() { QFile::remove(toQ(m_home / "data/Brisklane/Brisklane/print.log")); }
    // Runs even after a failed check, so the slow spooler of one row can't reach the next.
    void cleanup() { setSpoolerOptions({}); }

    // Each row: the queue CUPS has for the default USB printer ("" for no printer at all),
    // whether it refuses jobs, and whether the spooler takes a second to answer.
    void theReceiptSaysWhatBecameOfItsPrint_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("rejects");
        QTest::addColumn<bool>("slow");
        // A text that ends in ": " is only the beginning: the test appends the reason found in
        // print.log.
        QTest::addColumn<QString>("shown");
        QTest::newRow("printed") << "XP_58"
                                 << "XP_58" << false << true << "Receipt printed · drawer opened";
        QTest::newRow("a queue that rejects jobs")
            << "XP_58"
            << "XP_58" << true << false << "Receipt not printed: ";
        // The printer is set up at the service, but with an empty queue name nothing is added to
        // CUPS, so the spooler has nowhere to put the job.
        QTest::newRow("no such queue") << "Back office"
                                       << "" << false << false << "Receipt not printed: ";
        QTest::newRow("no printer set up")
            << ""
            << "" << false << false << "No receipt printer is set up";
    }
    void theReceiptSaysWhatBecameOfItsPrint() {
        QFETCH(QString, printer);
        QFETCH(QString, queue);
        QFETCH(bool, rejects);
        QFETCH(bool, slow);
        QFETCH(QString, shown);
        // Listens on the port the raw queue sends to, in place of a printer.
        JobListener listener;
        if (!queue.isEmpty())
            m_cups->addRawQueue(queue.toStdString(), listener.port());
        if (rejects)
            QCOMPARE(runProgram({"/usr/sbin/cupsreject", queue.toStdString()}), 0);
        if (slow) {
            // The script waits a second and then becomes the real lp with the same arguments, so
            // exit code and output are lp's own. The delay keeps the interim text on screen long
            // enough to be read.
            const QString spooler = toQ(m_home / "slow-lp");
            QFile script(spooler);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nsleep 1\nexec /usr/bin/lp \"$@\"\n");
            // Closed before use so that the whole text is on disk, and because Linux refuses to
            // run a file that is still open for writing.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
            setSpoolerOptions({.lpProgram = spooler});
        }
        SellFixture f;
        if (!printer.isEmpty())
            awaitTask(f.owner.createPrinter(printerBody(printer.toStdString(), "USB", true)));
        else
            f.signInAs("FRONT_DESK"); // offered no set-up, which would follow the receipt
        Till till(f);

        till.sellOne([&](SaleSuccessDialog* dialog) {
            const auto* status = dialog->findChild<QLabel*>("receiptPrintStatus");
            QVERIFY(status && status->isVisible());
            // Checked only with the slow spooler: in the other rows the outcome may already have
            // replaced this text.
            if (slow)
                QCOMPARE(status->text(), QString("Printing receipt…"));
            // Without a printer nothing is logged, so waiting for an entry would time out.
            if (!printer.isEmpty())
                QTRY_VERIFY_WITH_TIMEOUT(!printLog().isEmpty(), 15000);
            // A refusal reads as print.log records it.
            const QString logged = printLog().section(" -> ", -1).trimmed();
            QTRY_COMPARE(status->text(), shown.endsWith(": ") ? shown + logged : shown);
            if (shown.endsWith(": "))
                QVERIFY2(logged.startsWith("lp exit "), qPrintable(logged));
            QVERIFY(!dialog->findChild<QLabel*>("offlineSaleNotice"));
        });
        if (!queue.isEmpty())
            m_cups->removeQueue(queue.toStdString());
    }

    // The first sale leads to the set-up and is not printed itself; the second one goes to the new
    // printer.
    void aSuperAdminGetsTheOnlySystemPrinterSetUpThenItPrints() {
        JobListener printer;
        m_cups->addRawQueue("XP_58", printer.port());
        SellFixture f;
        Till till(f);

        till.sellOne();
        // The set-up starts only once the receipt is closed, so it may still be running when
        // sellOne returns.
        QTRY_COMPARE(till.screen->session().printers().size(), 1);
        const PrinterConfig& added = till.screen->session().printers().front();
        QCOMPARE(added.name, QString("XP_58"));
        QCOMPARE(added.type, QString("USB"));
        QCOMPARE(added.address, std::optional<QString>("XP_58"));
        QVERIFY(added.isDefault);
        QTRY_VERIFY(till.screen->window()->findChild<QLabel*>("transientMessage"));
        QCOMPARE(till.screen->window()->findChild<QLabel*>("transientMessage")->text(),
                 QString("Printer detected and set up automatically: XP_58"));
        QVERIFY(printer.jobs().isEmpty());

        const Json receipt = till.sellOne();
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), 1, 20000);
        // A raw queue passes the bytes on unfiltered, so the job must equal the receipt built from
        // the stored record byte for byte.
        QCOMPARE(printer.jobs().front(), QByteArray::fromStdString(buildReceiptEscPos(receipt)));
        QVERIFY(printLog().endsWith(R"( printer="XP_58" queue="XP_58" -> ok)"
                                    "\n"));
        m_cups->removeQueue("XP_58");
    }

    // Relies on the scheduler having no queue at this point; with one, the set-up would find a
    // printer.
    void withoutSystemPrintersTheDialogComesOncePerScreen() {
        SellFixture f;
        Till till(f);
        till.sellOne();
        PrinterSetupDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = till.screen->findChild<PrinterSetupDialog*>()) &&
                    dialog->isVisible());
        QVERIFY(dialog->findChild<QLabel*>("printerSetupHint"));
        QVERIFY(dialog->findChildren<QPushButton*>("systemPrinterRow").isEmpty());
        QTest::mouseClick(dialog->findChild<QPushButton*>("notNowButton"), Qt::LeftButton);
        // Waits until the dialog is destroyed, as findChild would also find a hidden one.
        QTRY_VERIFY(!till.screen->findChild<PrinterSetupDialog*>());

        till.sellOne();
        // That nothing appears can only be checked after giving it time to appear.
        QTest::qWait(500);
        QVERIFY(!till.screen->findChild<PrinterSetupDialog*>());
        QVERIFY(till.screen->session().printers().isEmpty());
        QVERIFY(printLog().isEmpty());
    }

    void otherRolesAndOtherKindsGetNothing_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("defaultType");
        QTest::newRow("a front-desk cashier without printers") << "FRONT_DESK"
                                                               << "";
        QTest::newRow("a default network printer") << "SUPER_ADMIN"
                                                   << "NETWORK";
        QTest::newRow("a default Bluetooth printer") << "SUPER_ADMIN"
                                                     << "BLUETOOTH";
    }
    void otherRolesAndOtherKindsGetNothing() {
        QFETCH(QString, role);
        QFETCH(QString, defaultType);
        JobListener printer;
        // The queue exists in every row, so a print or a set-up offer made by mistake would have
        // something to work with and would be noticed.
        m_cups->addRawQueue("Counter", printer.port());
        SellFixture f;
        if (!defaultType.isEmpty()) {
            // The service prints network receipts itself: this one goes to a closed port.
            awaitTask(f.state.api()->createPrinter(
                printerBody("Counter", defaultType.toStdString(), true, 9)));
            // This one could print, as its address is a real queue, but it is not the default and
            // must be passed over.
            awaitTask(f.state.api()->createPrinter(printerBody("Counter", "USB", false)));
        }
        // Comes after the printers are created and before the screen opens, so that the screen
        // starts with the role under test.
        f.signInAs(role);
        Till till(f);
        till.sellOne();
        QTest::qWait(800);
        QVERIFY(!till.screen->findChild<PrinterSetupDialog*>());
        QCOMPARE(till.screen->session().isPrinterPromptShown(), false);
        QVERIFY(printer.jobs().isEmpty());
        QVERIFY(printLog().isEmpty());
        m_cups->removeQueue("Counter");
    }
};

QTEST_MAIN(SellPrintingTest)
#include "test_sell_printing.moc"
