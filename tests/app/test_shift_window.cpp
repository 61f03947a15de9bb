// A till's shift in the real window against the real service: opened with its float, sales
// (one split) and a paid-out, then the count at the close against the expected cash, which stays
// hidden until the count is in, and the report reaching the printer through a private CUPS; a
// business that sells only in shifts; the cashiers' discount limit; and the shifts in Reports.

#include "common/receipt_escpos.h"
#include "job_listener.h"
#include "screens/reports/reports_screen.h"
#include "screens/reports/shift_detail_dialog.h"
#include "screens/reports/shifts_list.h"
#include "screens/sell/close_shift_dialog.h"
#include "screens/sell/sale_success_dialog.h"
#include "screens/sell/sell_screen.h"
#include "sell_fixture.h"
#include "shown_screen.h"
#include "support/private_cups.h"
#include "support/temp_dir.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Till = ShownScreen<SellScreen>;

// Waits until the widget exists and is visible, because dialogs and buttons often appear only
// after an answer from the service. It throws because a function that returns a value cannot use
// QVERIFY, and the name in the message tells which widget was missing.
template <typename T> T* child(QWidget* in, const char* name) {
    T* found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = in->findChild<T*>(name)) && found->isVisible(); }))
        throw std::runtime_error(std::string("not shown: ") + name);
    return found;
}

/// Fills the dialog's inputs, then presses its button.
void fill(QWidget* dialog, std::initializer_list<std::pair<const char*, QString>> inputs,
          const char* button) {
    for (const auto& [name, text] : inputs)
        Till::type(child<QLineEdit>(dialog, name), text);
    Till::click(child<QPushButton>(dialog, button));
}

// Reads the service's own table, so it shows what was really recorded, whatever the window says.
int count(SellFixture& f, const std::string& table) {
    return std::stoi(f.scalar("SELECT count(*) FROM " + table));
}

/// Charges the cart on screen, and closes the receipt once one comes; gives the cart's error
/// when none does.
std::optional<QString> charge(Till& till) {
    SellSession& session = till.screen->session();
    Till::click(till.screen->findChild<QPushButton*>("chargeButton"));
    SaleSuccessDialog* receipt = nullptr;
    // A charge ends in one of two ways, a receipt or an error in the session, and the wait stops
    // at whichever comes first.
    const bool answered = QTest::qWaitFor([&] {
        return (receipt = till.screen->findChild<SaleSuccessDialog*>()) || session.error();
    });
    // A wait that runs out is given back as text as well, so an empty result can only mean that
    // the sale went through.
    if (!receipt)
        return answered ? session.error() : QString("no answer");
    receipt->accept();
    // Closing the receipt does not end the work at once; the next sale must not start while the
    // session is still busy.
    if (!QTest::qWaitFor([&] { return !session.isBusy(); }))
        return QString("still busy");
    return std::nullopt;
}

void addToCart(Till& till, const std::string& productId) {
    SellSession& session = till.screen->session();
    // The product was added at the service, so the catalogue on the till may not have it yet. If
    // it never comes, this leaves only the helper, and the test fails later with an empty cart.
    QTRY_VERIFY(session.catalogue().findById(QString::fromStdString(productId)));
    session.addToCart(*session.catalogue().findById(QString::fromStdString(productId)));
}

void choosePayment(Till& till, const QString& method) {
    auto* combo = till.screen->findChild<QComboBox*>("paymentMethodCombo");
    combo->setCurrentIndex(combo->findData(method));
    // Setting the index from code does not emit this signal, which Qt keeps for a choice made by
    // the user, so it is sent by hand.
    emit combo->activated(combo->currentIndex());
}

// Written with its alpha, the form that the tests look for in a label's style sheet.
QString dangerColour() {
    return tokensOf().danger.name(QColor::HexArgb);
}

} // namespace

class ShiftWindowTest : public QObject {
    Q_OBJECT

    TempDir m_home;
    // Started once before the first test and shared by them all; a test that prints adds a queue
    // of its own.
    std::unique_ptr<PrivateCups> m_cups;

private slots:
    void initTestCase() {
        m_cups = std::make_unique<PrivateCups>();
        // The two names and the variable below decide where Qt puts the application's data on
        // Linux. They are set before any window is made, so that the tests write to the temporary
        // folder and not to the user's own.
        QCoreApplication::setOrganizationName("Brisklane");
        QCoreApplication::setApplicationName("Brisklane");
        qputenv("XDG_DATA_HOME",
                QFile::encodeName(QString::fromStdString((m_home / "data").string())));
    }

    void aShiftFromItsFloatToItsCountedDrawer() {
        JobListener printer;
        // A raw queue passes the bytes on unchanged, which is what allows the report to be
        // compared byte by byte below.
        m_cups->addRawQueue("XP_58", printer.port());
        SellFixture f;
        // The address is the name of the queue, and being the default makes this the printer that
        // gets the receipts and the report.
        awaitTask(f.owner.createPrinter(
            Json{{"name", "XP_58"}, {"type", "USB"}, {"address", "XP_58"}, {"isDefault", true}}));
        const std::string malt = f.addProduct({.name = "Malt drink", .price = 450});
        Till till(f.state);
        SellScreen* screen = till.screen;

        Till::click(child<QPushButton>(screen, "openShiftButton"));
        fill(child<QDialog>(screen, "openShiftDialog"), {{"floatInput", "5000"}},
             "confirmOpenShiftButton");
        // Opening is a request to the service, so the shift appears in the window only once it has
        // answered.
        QTRY_VERIFY(screen->shift().shift().has_value());
        QVERIFY(child<QLabel>(screen, "shiftStatus")->text().endsWith("float ₦5,000.00"));
        QVERIFY(!screen->findChild<QPushButton*>("openShiftButton")->isVisible());

        // A cash sale, then one of 450 split: 200 by card, the rest of 250 in cash.
        addToCart(till, malt);
        Till::type(screen->findChild<QLineEdit*>("tenderedInput"), "500");
        QCOMPARE(charge(till), std::nullopt);
        addToCart(till, malt);
        choosePayment(till, "SPLIT");
        Till::type(child<QLineEdit>(screen, "cardPartInput"), "200");
        QCOMPARE(child<QLabel>(screen, "cashPartValue")->text(), QString("₦250.00"));
        // Cash is handed over for the cash part alone: 300 against 250 gives the change of 50 that
        // is checked below, though the sale is 450.
        Till::type(screen->findChild<QLineEdit*>("tenderedInput"), "300");
        QCOMPARE(charge(till), std::nullopt);
        // Taken from the stored sale, so the two payments and the change are those the service
        // recorded.
        const Json split = Json::parse(f.scalar("SELECT receipt FROM sales WHERE "
                                                "payment_method = 'SPLIT'"));
        QCOMPARE(split["payments"].size(), 2u);
        QCOMPARE(split["changeDue"].get<double>(), 50.0);

        Till::click(child<QPushButton>(screen, "cashMovementButton"));
        fill(child<QDialog>(screen, "cashMovementDialog"),
             {{"movementAmountInput", "100"}, {"movementReasonInput", "Ice for the cooler"}},
             "confirmCashMovementButton");
        // The expected cash at the close depends on this amount, so the test goes on only when the
        // paid-out has been recorded.
        QTRY_COMPARE(screen->shift().shift()->cashOut, 100.0);

        // 5,000 + 450 + 250 − 100 = 5,600 expected; 5,500 counted.
        Till::click(child<QPushButton>(screen, "closeShiftButton"));
        auto* dialog = child<CloseShiftDialog>(screen, "closeShiftDialog");
        QVERIFY(!dialog->findChild<QLabel*>("expectedCashValue")->isVisible());
        // Hiding the label is not enough: its text must not hold the figure either before the
        // count is in.
        QVERIFY(!dialog->findChild<QLabel*>("expectedCashValue")->text().contains("5,600"));
        fill(dialog, {{"countedCashInput", "5500"}}, "confirmCloseShiftButton");
        QCOMPARE(child<QLabel>(dialog, "expectedCashValue")->text(), QString("₦5,600.00"));
        QCOMPARE(child<QLabel>(dialog, "countedCashValue")->text(), QString("₦5,500.00"));
        auto* difference = child<QLabel>(dialog, "cashDifferenceValue");
        // 5,500 counted less 5,600 expected is -100, shown as a word and a positive amount.
        QCOMPARE(difference->text(), QString("Short ₦100.00"));
        QVERIFY(difference->styleSheet().contains(dangerColour()));
        // The shift is already over while the dialog still shows its result, so the till does not
        // depend on the dialog being closed.
        QVERIFY(!screen->shift().shift());
        QTRY_VERIFY(child<QPushButton>(screen, "openShiftButton"));

        // Two receipts, then the report as the close recorded it.
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), 3, 20000);
        const Json closed = Json::parse(f.scalar("SELECT record FROM shifts"));
        const QByteArray report = printer.jobs().last();
        // The expected bytes are built from the stored record by the same function that printing
        // uses. The two fixed lines below check the amounts themselves, which this comparison
        // could not.
        QCOMPARE(report, QByteArray::fromStdString(buildShiftSummaryEscPos(closed)));
        QVERIFY(report.contains("Expected cash: NGN 5600.00"));
        QVERIFY(report.contains("Counted cash: NGN 5500.00"));
        QTRY_COMPARE(child<QLabel>(dialog, "shiftReportPrintStatus")->text(),
                     QString("Shift report printed"));
        dialog->accept();
        m_cups->removeQueue("XP_58");
    }

    void aBusinessThatSellsOnlyInShifts() {
        SellFixture f;
        awaitTask(f.owner.updateSettings(Json{{"requireShift", true}}));
        // The owner changes the setting at the service; the till's state has to fetch it before
        // the window is built on it.
        awaitTask(f.state.refreshSettings());
        const std::string malt = f.addProduct({.name = "Malt drink", .price = 450});
        Till till(f.state);
        QVERIFY(child<QWidget>(till.screen, "shiftNeededBadge"));

        addToCart(till, malt);
        Till::type(till.screen->findChild<QLineEdit*>("tenderedInput"), "500");
        // The refusal must come with no sale recorded, which the next line checks in the service's
        // table.
        QCOMPARE(charge(till), QString("Open a shift on this till before selling."));
        QCOMPARE(count(f, "sales"), 0);

        Till::click(child<QPushButton>(till.screen, "openShiftButton"));
        // A float of zero is a valid way to open a shift.
        fill(child<QDialog>(till.screen, "openShiftDialog"), {{"floatInput", "0"}},
             "confirmOpenShiftButton");
        QTRY_VERIFY(!till.screen->findChild<QWidget*>("shiftNeededBadge")->isVisible());
        // Nothing is entered again: the refused charge left both the cart and the 500 tendered in
        // place.
        QCOMPARE(charge(till), std::nullopt);
        QCOMPARE(count(f, "sales"), 1);
    }

    // Both roles below admin are held to the limit; an admin makes the same sale without a
    // refusal.
    void aDiscountAboveTheLimitNeedsAManager_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("limited");
        QTest::newRow("front desk") << "FRONT_DESK" << true;
        QTest::newRow("supervisor") << "SUPERVISOR" << true;
        QTest::newRow("admin") << "ADMIN" << false;
    }
    void aDiscountAboveTheLimitNeedsAManager() {
        QFETCH(QString, role);
        QFETCH(bool, limited);
        SellFixture f;
        // The limit is set before the sign-in, so the user under test starts with it already in
        // force.
        awaitTask(f.owner.updateSettings(Json{{"maxCashierDiscountPercent", 10}}));
        const std::string malt = f.addProduct({.name = "Malt drink", .price = 1000});
        f.signInAs(role);
        Till till(f.state);

        addToCart(till, malt);
        // 100.5 off 1,000 is 10.05%, just over the limit of 10, so rounding to whole percents
        // would let it through.
        Till::type(till.screen->findChild<QLineEdit*>("discountInput"), "100.5");
        Till::type(till.screen->findChild<QLineEdit*>("tenderedInput"), "1000");
        // Counted after the sign-in and just before the charge, so only the refused sale itself
        // could add to it.
        const int logged = count(f, "activity_log");
        const auto refusal = charge(till);
        // Lets the requests still running finish first, so that the counts below do not miss a
        // late entry.
        QVERIFY(till.settled());
        if (limited) {
            QCOMPARE(refusal, QString("Discounts above 10% need a manager."));
            QCOMPARE(count(f, "sales"), 0);
            QCOMPARE(count(f, "activity_log"), logged);
        } else {
            QCOMPARE(refusal, std::nullopt);
            QCOMPARE(count(f, "sales"), 1);
        }
    }

    void theReportsListEachShiftWithItsDifference() {
        SellFixture f;
        const auto shiftId = [](const Json& answer) {
            return QString::fromStdString(answer.at("shift").at("id").get<std::string>());
        };
        // No sales are made, so the float is all the cash expected: 520 counted against 500 is 20
        // over.
        const QString over = shiftId(awaitTask(f.owner.openShift(Json{{"openingFloat", 500}})));
        awaitTask(f.owner.closeShift(over, Json{{"countedCash", 520}, {"note", nullptr}}));
        // Opened only after the first one is closed, which also makes it the newer of the two. 900
        // counted against 1,000 is 100 short.
        const QString shortOne =
            shiftId(awaitTask(f.owner.openShift(Json{{"openingFloat", 1000}})));
        awaitTask(
            f.owner.closeShift(shortOne, Json{{"countedCash", 900}, {"note", "Till jammed"}}));

        ShownScreen<ReportsScreen> reports(f.state);
        auto* list = child<ShiftsList>(reports.screen, "shiftsList");
        QTRY_COMPARE(list->findChildren<QWidget*>("shiftRow").size(), 2);
        const auto differences = list->findChildren<QLabel*>("shiftDifference");
        QStringList texts;
        for (QLabel* label : differences)
            texts << label->text();
        QCOMPARE(texts, QStringList({"Short ₦100.00", "Over ₦20.00"})); // newest first
        // Only a shortage takes the danger colour; money over does not.
        QVERIFY(differences[0]->styleSheet().contains(dangerColour()));
        QVERIFY(!differences[1]->styleSheet().contains(dangerColour()));

        // The first button belongs to the first row, the newest shift, so the dialog must show the
        // shortage.
        Till::click(list->findChildren<QPushButton*>("shiftDetailsButton").first());
        auto* detail = child<ShiftDetailDialog>(reports.screen, "shiftDetailDialog");
        QCOMPARE(child<QLabel>(detail, "shiftDetailDifference")->text(), QString("Short ₦100.00"));
        detail->accept();
        QVERIFY(reports.settled());
    }

    void theFrontDeskSeesNoShiftsInReports() {
        SellFixture f;
        f.signInAs("FRONT_DESK");
        ShownScreen<ReportsScreen> reports(f.state);
        // The page must have finished loading before the next check, or the list could be missing
        // merely because it is late.
        QVERIFY(reports.settled());
        // The list is not made at all for this role, rather than made and hidden.
        QVERIFY(!reports.screen->findChild<ShiftsList*>());
    }
};

QTEST_MAIN(ShiftWindowTest)
#include "test_shift_window.moc"
