/*
 * Drives the printers screen with simulated clicks and keys, then compares what the widgets show
 * with the session state behind them. Apart from the table-driven check of the save body, each
 * test builds a SellFixture and then a ScreenWindow on its state, so the window is torn down
 * before the fixture. Replies arrive only while the event loop runs: in-between states are checked
 * straight after a click, results through the waiting QTRY macros. The scan and spooler tests
 * share one print scheduler, so each removes the queue it adds.
 */
#include "api/api_client.h"
#include "api/json.h"
#include "components/error_banner.h"
#include "job_listener.h"
#include "models/printer_form.h"
#include "screens/printers/printer_chip.h"
#include "screens/printers/printer_form_card.h"
#include "screens/printers/printer_list.h"
#include "screens/printers/printer_row.h"
#include "screens/printers/printer_scan_box.h"
#include "screens/printers/printers_screen.h"
#include "sell_fixture.h"
#include "support/free_port.h"
#include "support/private_cups.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

/// The printers screen, shown, against the fixture's service.
struct ScreenWindow {
    // Keeps a reference into the state, so the state must outlive the window and must already hold
    // an API client.
    explicit ScreenWindow(AppState& state)
        : api(*state.api())
        , screen(new PrintersScreen(state)) {
        screen->resize(1100, 900);
        // Without this the isVisible() checks would fail for each child, because Qt reports a
        // widget as visible only when its ancestors are shown too.
        screen->show();
    }

    // Requests still on their way would never resume once the client is gone.
    ~ScreenWindow() {
        // The screen goes first, so no widget on it can start another request while settled() runs
        // the event loop.
        delete screen;
        if (!settled())
            qWarning("requests were still running when the window closed");
    }

    // Counts running requests as the QNetworkReply objects found below the client. The wait runs
    // the event loop, which is what lets them finish; a reply counts until it is deleted. Returns
    // false if some are left after ten seconds.
    bool settled() const {
        return QTest::qWaitFor([this] { return api.findChildren<QNetworkReply*>().isEmpty(); },
                               10000);
    }

    /// Opens a fresh form with the header's button and waits for its scan to end.
    PrinterFormCard* openForm() const {
        // The click starts the scan before it returns, so the wait below cannot pass merely
        // because scanning has not begun. A scan that overruns only logs a warning, and the card
        // is returned all the same.
        QTest::mouseClick(screen->findChild<QPushButton*>("addPrinterButton"), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return !screen->session().isScanning(); }, 10000))
            qWarning("the scan did not end");
        return screen->formCard();
    }

    // Looks the card up afresh on each call, because closing the form makes formCard() null. Call
    // it only while a form is open; the result is null if no child has both this name and this
    // type.
    template <typename W> W* input(const char* name) const {
        return screen->formCard()->findChild<W*>(name);
    }

    /// Replaces the input's text key by key, as a user does.
    void type(const char* name, const QString& text) const {
        // Selecting all and pressing Backspace empties the field first, so passing "" clears it:
        // keyClicks() then has nothing to send.
        auto* field = input<QLineEdit>(name);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    void clickSave() const {
        QTest::mouseClick(input<QPushButton>("savePrinterButton"), Qt::LeftButton);
    }

    QList<PrinterRow*> rows() const { return screen->printerList()->rows(); }

    // Finds a row by the name on its label; the first match wins, and an unknown name gives null.
    // Looking it up each time avoids holding a pointer across a change of the list.
    PrinterRow* row(const QString& name) const {
        for (PrinterRow* row : rows())
            if (row->findChild<QLabel*>("printerName")->text() == name)
                return row;
        return nullptr;
    }

    // The named row must be listed and must offer the button, so wait for the rows before calling
    // this.
    void clickRowButton(const QString& printer, const char* button) const {
        QTest::mouseClick(row(printer)->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    // Still polled by the destructor after the screen is deleted, so it cannot be reached through
    // the screen.
    ApiClient& api;
    // Owned here: it has no parent widget, and the destructor deletes it.
    PrintersScreen* screen;
};

// Makes a missing message readable in a failed comparison and keeps it distinct from a message
// that is present but empty.
QString message(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("<none>"));
}

// Stores a printer through the client instead of the form, so the body needs the service's own
// field types: the port is a number here, while the form holds it as text.
void addPrinter(SellFixture& f, Json body) {
    awaitTask(f.state.api()->createPrinter(std::move(body)));
}

// Compared in full with both the session's scan message and its label, so a change of wording has
// to be made here as well.
const QString noPrintersFound = QStringLiteral(
    "No printers detected on this PC. Make sure the Xprinter (or other USB printer) is powered "
    "on, connected, and its driver is installed as a system printer.");

} // namespace

// Qt Test runs the private slots on one object in the order declared, so the members below last
// for the whole run while fixtures and windows belong to a single test.
class PrintersScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theSaveBodyFollowsTheType_data();
    void theSaveBodyFollowsTheType();
    void theInputsWriteTheForm();
    void aNameOfSpacesIsRefusedBeforeSending();
    void savedPrintersAreListedAndRefusalsShown();
    void rowsOfferWhatEachPrinterAllows();
    void aNetworkTestPrintGoesThroughTheService();
    void aScanListsThePrintersTheSystemKnows();
    void aUsbTestPrintGoesThroughTheSpooler();

private:
    // Declared before the scheduler and therefore destroyed after it, since members are destroyed
    // in reverse order.
    std::unique_ptr<TempDir> m_dataHome;
    std::unique_ptr<PrivateCups> m_cups;
};

// Scans and spooler calls reach a scheduler of this program's own; print.log goes to a
// temporary folder.
void PrintersScreenTest::initTestCase() {
    m_dataHome = std::make_unique<TempDir>();
    // QStandardPaths builds its data locations from this variable on Linux, so it has to be set
    // before anything asks for the log's folder.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_dataHome->path().string()));
    // Starts without queues of its own. The scan test relies on that when it expects its first
    // scan to find nothing.
    m_cups = std::make_unique<PrivateCups>();
}

// Each row feeds one run of the test of the same name; the column names must match its QFETCH
// calls.
void PrintersScreenTest::theSaveBodyFollowsTheType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    // The whole dump is compared as text, so key order counts, and unused fields must appear as
    // null instead of being left out.
    const QString prefix = R"({"name":"Front counter",)";
    // An empty port becomes null, not a default of 9100. The host loses its surrounding spaces,
    // and the address is dropped because the type is NETWORK.
    QTest::newRow("network, port cleared")
        << "NETWORK"
        << " 192.168.1.50 "
        << ""
        << "typed before"
        << prefix + R"("type":"NETWORK","host":"192.168.1.50","port":null,"address":null,)"
                    R"("isDefault":true})";
    // " 9101 " is trimmed and sent as the number 9101, not as a string.
    QTest::newRow("network, port typed")
        << "NETWORK"
        << "10.0.0.9"
        << " 9101 "
        << ""
        << prefix + R"("type":"NETWORK","host":"10.0.0.9","port":9101,"address":null,)"
                    R"("isDefault":true})";
    // "9100.5" is not cut down to 9100; text that is not a whole number gives null.
    QTest::newRow("network, port not whole")
        << "NETWORK"
        << "10.0.0.9"
        << "9100.5"
        << ""
        << prefix + R"("type":"NETWORK","host":"10.0.0.9","port":null,"address":null,)"
                    R"("isDefault":true})";
    // Host and port are filled in but come out as null, while " XP-58 " is trimmed to "XP-58".
    QTest::newRow("usb keeps only the address")
        << "USB"
        << "10.0.0.9"
        << "9200"
        << " XP-58 "
        << prefix + R"("type":"USB","host":null,"port":null,"address":"XP-58","isDefault":true})";
    QTest::newRow("bluetooth keeps only the address")
        << "BLUETOOTH"
        << "10.0.0.9"
        << "9100"
        << "AA:BB:CC:DD:EE:FF"
        << prefix + R"("type":"BLUETOOTH","host":null,"port":null,"address":"AA:BB:CC:DD:EE:FF",)"
                    R"("isDefault":true})";
}

void PrintersScreenTest::theSaveBodyFollowsTheType() {
    QFETCH(QString, type);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    // The padded name must come out as "Front counter", the value in the prefix shared by the
    // expected bodies. No window or service is involved, as the body is built from the form's
    // values alone.
    const PrinterForm form{.name = "  Front counter ",
                           .type = type,
                           .host = host,
                           .port = port,
                           .address = address,
                           .isDefault = true};
    QCOMPARE(QString::fromStdString(form.createBody().dump()), expected);
}

void PrintersScreenTest::theInputsWriteTheForm() {
    SellFixture f;
    ScreenWindow w(f.state);
    QVERIFY(!w.screen->formCard());
    QVERIFY(w.openForm());
    QCOMPARE(w.input<QLineEdit>("printerPortInput")->text(), QString("9100"));

    w.type("printerNameInput", "Front counter");
    w.type("printerHostInput", "10.0.0.7");
    w.type("printerPortInput", "9200");
    auto* isDefault = w.input<QCheckBox>("printerDefaultInput");
    // Clicks near the left edge at half height, where the box itself is drawn. A check box reacts
    // only on its box and label, so the centre of a wide one could miss.
    QTest::mouseClick(isDefault, Qt::LeftButton, {}, QPoint(8, isDefault->height() / 2));
    // A copy, so the values checked below are those of this moment.
    const PrinterForm typed = *w.screen->session().form().form();
    QCOMPARE(typed.name, QString("Front counter"));
    QCOMPARE(typed.host, QString("10.0.0.7"));
    QCOMPARE(typed.port, QString("9200"));
    QVERIFY(typed.isDefault);

    // USB, then back: the host comes back as typed, the port input starts again at 9100 while
    // the form keeps the typed port.
    auto* type = w.input<QComboBox>("printerTypeInput");
    // The keys depend on the order of the entries: Down goes from NETWORK to USB, Up goes back,
    // and End jumps to BLUETOOTH as the last one.
    QTest::keyClick(type, Qt::Key_Down);
    QCOMPARE(w.screen->session().form().form()->type, QString("USB"));
    QVERIFY(!w.input<QLineEdit>("printerHostInput")->isVisible());
    // This pointer is used again after further type changes: the card keeps its inputs and only
    // shows, hides or relabels them.
    auto* address = w.input<QLineEdit>("printerAddressInput");
    QVERIFY(address->isVisible());
    QCOMPARE(address->placeholderText(), QString("Pick one above, or type a system printer name"));
    QVERIFY(w.input<QLabel>("printerTypeNote")->text().startsWith("USB printers are driven"));
    w.type("printerAddressInput", "XP-58");
    QCOMPARE(w.screen->session().form().form()->address, QString("XP-58"));

    QTest::keyClick(type, Qt::Key_Up);
    QCOMPARE(w.screen->session().form().form()->type, QString("NETWORK"));
    QVERIFY(w.input<QLineEdit>("printerHostInput")->isVisible());
    QCOMPARE(w.input<QLineEdit>("printerHostInput")->text(), QString("10.0.0.7"));
    QCOMPARE(w.input<QLineEdit>("printerPortInput")->text(), QString("9100"));
    QCOMPARE(w.screen->session().form().form()->port, QString("9200"));
    QVERIFY(w.input<QLabel>("printerTypeNote")->isHidden());

    QTest::keyClick(type, Qt::Key_End);
    QCOMPARE(w.screen->session().form().form()->type, QString("BLUETOOTH"));
    QCOMPARE(address->placeholderText(), QString("AA:BB:CC:DD:EE:FF"));
    QCOMPARE(address->accessibleName(), QString("Bluetooth device address"));

    // A picked printer fills the name and address inputs at once.
    w.screen->session().pickDetected({"XP-58-2", "XP 58 Printer"});
    // The form was on BLUETOOTH a moment ago, so the pick must switch the type as well, and the
    // combo box has to follow.
    QCOMPARE(w.screen->session().form().form()->type, QString("USB"));
    QCOMPARE(w.input<QLineEdit>("printerNameInput")->text(), QString("XP 58 Printer"));
    QCOMPARE(address->text(), QString("XP-58-2"));
    QCOMPARE(type->currentData().toString(), QString("USB"));

    // Cancel closes the form; "Add printer" opens a fresh one.
    QTest::mouseClick(w.input<QPushButton>("cancelPrinterButton"), Qt::LeftButton);
    // The card is gone from here on, so the input pointers taken above must not be used again.
    QVERIFY(!w.screen->session().form().form());
    QVERIFY(!w.screen->formCard());
    QVERIFY(w.openForm());
    // The closed form held "XP 58 Printer" as a USB printer; neither value may carry over into the
    // new one.
    QVERIFY(w.screen->session().form().form()->name.isEmpty());
    QCOMPARE(w.screen->session().form().form()->type, QString("NETWORK"));
    QVERIFY(w.input<QLineEdit>("printerNameInput")->text().isEmpty());
}

void PrintersScreenTest::aNameOfSpacesIsRefusedBeforeSending() {
    SellFixture f;
    ScreenWindow w(f.state);
    QVERIFY(w.openForm());
    // Requests from opening the screen must be finished first, or the check for an empty list
    // after the save would count them.
    QVERIFY(w.settled());
    w.type("printerNameInput", "   ");
    // With a host given and the port still at its initial 9100, the name is the only thing left to
    // refuse.
    w.type("printerHostInput", "192.168.1.50");
    w.clickSave();
    // A request would be on its way now.
    QVERIFY(w.api.findChildren<QNetworkReply*>().isEmpty());
    QCOMPARE(message(w.screen->session().form().error()),
             QString("Give the printer a name, e.g. \"Front counter\"."));
    QCOMPARE(w.input<ErrorBanner>("printerFormError")->message(),
             message(w.screen->session().form().error()));
    QVERIFY(!w.screen->session().form().isSaving());
    // A refusal leaves the form open, so the input can be corrected.
    QVERIFY(w.screen->session().form().form());
}

void PrintersScreenTest::savedPrintersAreListedAndRefusalsShown() {
    SellFixture f;
    ScreenWindow w(f.state);
    // The list must have loaded before the label for an empty list means anything.
    QVERIFY(w.settled());
    QVERIFY(w.screen->findChild<QLabel*>("noPrintersLabel")->isVisible());
    QVERIFY(w.openForm());

    // Without a port the service refuses; the form keeps what was typed.
    w.type("printerNameInput", "Front counter");
    w.type("printerHostInput", "192.168.1.50");
    // An empty port is sent as null, so this save passes the form's own check and is turned down
    // by the service.
    w.type("printerPortInput", "");
    w.clickSave();
    auto* save = w.input<QPushButton>("savePrinterButton");
    // Checked before the event loop runs again, so the reply cannot have ended the saving state
    // yet.
    QVERIFY(w.screen->session().form().isSaving());
    QCOMPARE(save->text(), QString("Saving…"));
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(!w.screen->session().form().isSaving());
    // Matches only the quoted field name, which leaves the rest of the service's wording free to
    // change.
    QVERIFY2(message(w.screen->session().form().error()).contains("\"port\""),
             qPrintable(message(w.screen->session().form().error())));
    QCOMPARE(w.input<ErrorBanner>("printerFormError")->message(),
             message(w.screen->session().form().error()));
    QCOMPARE(save->text(), QString("Save printer"));
    QVERIFY(save->isEnabled());
    QCOMPARE(w.input<QLineEdit>("printerNameInput")->text(), QString("Front counter"));

    w.type("printerPortInput", "9100");
    w.clickSave();
    // The new row is the sign that the save went through and the list was refreshed; the form must
    // have closed by then.
    QTRY_COMPARE(w.rows().size(), 1);
    QVERIFY(!w.screen->session().form().form());
    QVERIFY(!w.screen->formCard());
    QVERIFY(!w.screen->findChild<QLabel*>("noPrintersLabel")->isVisible());
    QCOMPARE(w.row("Front counter")->findChild<QLabel*>("printerLocation")->text(),
             QString("192.168.1.50:9100"));

    // A picked system printer is stored as a USB printer at its identifier.
    QVERIFY(w.openForm());
    // The refusal shown earlier must not reappear on a fresh form.
    QVERIFY(!w.screen->session().form().error());
    w.screen->session().pickDetected({"XP-58", "XP 58 Printer"});
    w.clickSave();
    QTRY_COMPARE(w.rows().size(), 2);
    // A reference into the session's list, used only until the end of the test, with no further
    // wait that could let the list change.
    const auto& printers = w.screen->session().records();
    const auto usb = std::ranges::find(printers, QString("XP 58 Printer"), &PrinterConfig::name);
    QVERIFY(usb != printers.end());
    QCOMPARE(usb->type, QString("USB"));
    QCOMPARE(usb->address, std::optional<QString>("XP-58"));
    // A fresh form starts with port 9100, yet the stored USB printer has none, because the save
    // body drops host and port for this type.
    QVERIFY(!usb->host && !usb->port);
    QCOMPARE(w.row("XP 58 Printer")->findChild<QLabel*>("printerLocation")->text(),
             QString("XP-58"));
}

void PrintersScreenTest::rowsOfferWhatEachPrinterAllows() {
    SellFixture f;
    addPrinter(f, {{"name", "Front counter"},
                   {"type", "NETWORK"},
                   {"host", "192.168.1.50"},
                   {"port", 9100},
                   {"address", nullptr},
                   {"isDefault", true}});
    // Leaves out isDefault, and the row is expected not to be the default.
    addPrinter(f, {{"name", "Back office"}, {"type", "USB"}, {"address", "XP-58"}});
    addPrinter(f, {{"name", "Kitchen"}, {"type", "BLUETOOTH"}, {"address", "AA:BB:CC:DD:EE:FF"}});
    ScreenWindow w(f.state);
    QTRY_COMPARE(w.rows().size(), 3);

    // What one row should show; canTest is false only for the Bluetooth printer, which gets no
    // test button.
    struct Expected {
        QString name, location, type;
        bool isDefault, canTest;
    };
    for (const Expected& e :
         {Expected{"Front counter", "192.168.1.50:9100", "NETWORK", true, true},
          Expected{"Back office", "XP-58", "USB", false, true},
          Expected{"Kitchen", "AA:BB:CC:DD:EE:FF", "BLUETOOTH", false, false}}) {
        PrinterRow* row = w.row(e.name);
        QVERIFY2(row, qPrintable(e.name));
        QCOMPARE(row->findChild<QLabel*>("printerLocation")->text(), e.location);
        QCOMPARE(row->findChild<QLabel*>("printerType")->text(), e.type);
        // The badge and the button to make a printer the default exclude each other: the default
        // row has the first, the others the second.
        QCOMPARE(row->findChild<QLabel*>("defaultBadge") != nullptr, e.isDefault);
        QCOMPARE(row->findChild<QPushButton*>("makeDefaultButton") == nullptr, e.isDefault);
        QCOMPARE(row->findChild<QPushButton*>("testPrintButton") != nullptr, e.canTest);
        QVERIFY(row->findChild<QPushButton*>("removePrinterButton"));
    }

    w.clickRowButton("Back office", "makeDefaultButton");
    // The row is looked up on each retry and checked for null before use, since the list may be
    // between two states while the change is loading.
    QTRY_VERIFY(w.row("Back office") && w.row("Back office")->findChild<QLabel*>("defaultBadge"));
    QVERIFY(w.row("Front counter")->findChild<QPushButton*>("makeDefaultButton"));
    // Setting a new default must take the mark from the old one, so exactly one record may carry
    // it.
    QCOMPARE(std::ranges::count_if(w.screen->session().records(), &PrinterConfig::isDefault), 1);

    w.clickRowButton("Kitchen", "removePrinterButton");
    QTRY_COMPARE(w.rows().size(), 2);
    QVERIFY(!w.row("Kitchen"));
    // Asks the database itself, which proves that the removal was stored and not just hidden from
    // the list: three printers less one leaves two.
    QCOMPARE(QString::fromStdString(f.scalar("SELECT COUNT(*) FROM printers")), QString("2"));
}

void PrintersScreenTest::aNetworkTestPrintGoesThroughTheService() {
    SellFixture f;
    // Stands in for the printer: it listens on a local port and keeps the jobs it receives.
    JobListener printer;
    addPrinter(f, {{"name", "Till printer"},
                   {"type", "NETWORK"},
                   {"host", "127.0.0.1"},
                   {"port", printer.port()}});
    // Nothing is expected to listen on this port, so the connection attempt fails.
    addPrinter(f, {{"name", "Dead printer"},
                   {"type", "NETWORK"},
                   {"host", "127.0.0.1"},
                   {"port", freePort()}});
    ScreenWindow w(f.state);
    QTRY_COMPARE(w.rows().size(), 2);
    auto* shown = w.screen->findChild<QLabel*>("testMessage");

    w.clickRowButton("Till printer", "testPrintButton");
    QCOMPARE(message(w.screen->session().testMessage()), QString("Testing Till printer…"));
    QTRY_COMPARE(message(w.screen->session().testMessage()),
                 QString("Till printer: test print sent."));
    QCOMPARE(shown->text(), QString("Till printer: test print sent."));
    QVERIFY(shown->isVisible());
    // The job is awaited separately, because the success message and its arrival at the listener
    // are two different events.
    QTRY_COMPARE(printer.jobs().size(), 1);
    // Only the first and last bytes are fixed, so the text between them may change without
    // touching this test.
    QVERIFY(printer.jobs().front().startsWith(QByteArray::fromHex("1b40")));
    QVERIFY(printer.jobs().front().endsWith(QByteArray::fromHex("1d56001b700019fa")));

    // A printer that cannot be reached: the service's reason after the name.
    w.clickRowButton("Dead printer", "testPrintButton");
    // Waits for the progress message to go instead of for an exact text, as the reason comes from
    // the service. Had the first printer's result stayed in place, the name check below would
    // catch it.
    QTRY_VERIFY(!message(w.screen->session().testMessage()).startsWith("Testing"));
    const QString failed = message(w.screen->session().testMessage());
    QVERIFY2(failed.startsWith("Dead printer: ") && !failed.endsWith("test print sent."),
             qPrintable(failed));
    QCOMPARE(shown->text(), failed);
}

void PrintersScreenTest::aScanListsThePrintersTheSystemKnows() {
    SellFixture f;
    ScreenWindow w(f.state);
    // Clicks the button directly because openForm() would wait for the scan to end, and the
    // scanning state is what gets checked first.
    QTest::mouseClick(w.screen->findChild<QPushButton*>("addPrinterButton"), Qt::LeftButton);
    auto* scanButton = w.input<QPushButton>("scanButton");
    QVERIFY(w.screen->session().isScanning());
    QCOMPARE(scanButton->text(), QString("Scanning…"));
    QVERIFY(!scanButton->isEnabled());
    QVERIFY(w.input<QProgressBar>("scanProgress")->isVisible());

    QTRY_VERIFY(!w.screen->session().isScanning());
    QCOMPARE(message(w.screen->session().scanMessage()), noPrintersFound);
    QCOMPARE(w.input<QLabel>("scanMessage")->text(), noPrintersFound);
    QVERIFY(w.input<QLabel>("scanMessage")->isVisible());
    QVERIFY(w.screen->session().detectedPrinters().empty());
    QVERIFY(w.screen->formCard()->scanBox()->chips().isEmpty());
    QCOMPARE(scanButton->text(), QString("Scan again"));
    QVERIFY(!w.input<QProgressBar>("scanProgress")->isVisible());

    // Only lends the queue a port to point at; nothing is printed in this test.
    JobListener device;
    m_cups->addRawQueue("Counter_58", device.port());
    QTest::mouseClick(scanButton, Qt::LeftButton);
    QTRY_VERIFY(!w.screen->session().isScanning());
    // Removed before the checks below, since a failing check leaves the function at once and would
    // keep the queue for later tests.
    m_cups->removeQueue("Counter_58");
    QVERIFY(!w.screen->session().scanMessage());
    QVERIFY(!w.input<QLabel>("scanMessage")->isVisible());
    const QList<PrinterChip*> chips = w.screen->formCard()->scanBox()->chips();
    QCOMPARE(chips.size(), 1);
    QCOMPARE(chips.front()->text(), QString("Counter_58"));
    QVERIFY(chips.front()->isVisible());
    QVERIFY(!chips.front()->isChosen());

    // The queue was added without a separate description, so its name serves as both the printer's
    // name and its address.
    QTest::mouseClick(chips.front(), Qt::LeftButton);
    QCOMPARE(w.screen->session().form().form()->type, QString("USB"));
    QCOMPARE(w.screen->session().form().form()->name, QString("Counter_58"));
    QCOMPARE(w.screen->session().form().form()->address, QString("Counter_58"));
    QCOMPARE(w.input<QLineEdit>("printerNameInput")->text(), QString("Counter_58"));
    QVERIFY(chips.front()->isChosen());
}

void PrintersScreenTest::aUsbTestPrintGoesThroughTheSpooler() {
    SellFixture f;
    JobListener device;
    m_cups->addRawQueue("Till_USB", device.port());
    addPrinter(f, {{"name", "Till USB"}, {"type", "USB"}, {"address", "Till_USB"}});
    // No queue called "gone" is ever added, so the spooler has to turn this job down.
    addPrinter(f, {{"name", "No such queue"}, {"type", "USB"}, {"address", "gone"}});
    ScreenWindow w(f.state);
    QTRY_COMPARE(w.rows().size(), 2);

    w.clickRowButton("Till USB", "testPrintButton");
    QCOMPARE(message(w.screen->session().testMessage()), QString("Testing Till USB…"));
    // Reports that the spooler took the job, which may be before the device has it; hence the
    // separate, longer wait that follows.
    QTRY_COMPARE(message(w.screen->session().testMessage()), QString("Till USB: test print sent."));
    // The test receipt reaches the printer, drawer kick included.
    QTRY_COMPARE_WITH_TIMEOUT(device.jobs().size(), 1, 15000);
    const QByteArray job = device.jobs().front();
    QVERIFY(job.endsWith(QByteArray::fromHex("1d56001b700019fa")));
    QVERIFY(job.contains("Test print"));
    QVERIFY(job.contains("Ada Obi"));
    // The queue must stay until the job has arrived, because the scheduler delivers it after
    // accepting it.
    m_cups->removeQueue("Till_USB");

    w.clickRowButton("No such queue", "testPrintButton");
    QTRY_COMPARE(message(w.screen->session().testMessage()),
                 QString("No such queue: printer did not accept the job — check it is on and "
                         "connected."));
    // Resolves inside the temporary folder set up in initTestCase(), so the log read here belongs
    // to this run.
    QFile log(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/print.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    // The match stops after "lp exit ", so any exit status is accepted.
    QVERIFY2(lines.contains(R"(printer="No such queue" queue="No_such_queue" -> lp exit )"),
             qPrintable(lines));
}

// Supplies main() with an application object. The include after it is needed because a Q_OBJECT
// class defined in a source file gets its generated code from that .moc file.
QTEST_MAIN(PrintersScreenTest)
#include "test_printers_screen.moc"
