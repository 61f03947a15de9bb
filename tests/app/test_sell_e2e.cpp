/*
 * Drives one cash sale through the full application window against the fixture's service, from
 * scan to stock count. Input goes in as keys and clicks, while results are read from the sell
 * session, then from the day's report and the database. Each step relies on the one before: the
 * catalogue must be loaded before a scan can match, and the cart filled before Charge is enabled.
 */
#include "api/api_client.h"
#include "screens/sell/sale_success_dialog.h"
#include "screens/sell/sell_screen.h"
#include "screens/shell/app_shell.h"
#include "sell_fixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

class SellEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void aWholeCashSaleInTheWindow();
};

// The shell opens on Sell; a scan, cash tendered, Charge, the receipt that closes itself, and
// the day's report that counts the sale.
void SellEndToEndTest::aWholeCashSaleInTheWindow() {
    SellFixture f;
    const std::string id =
        f.addProduct({.name = "Malt drink", .barcode = "12345678", .price = 450});
    auto shell = std::make_unique<AppShell>(f.state);
    shell->resize(1280, 820);
    shell->show();
    QApplication::setActiveWindow(shell.get());
    QVERIFY(QTest::qWaitForWindowActive(shell.get()));
    auto* screen = qobject_cast<SellScreen*>(shell->currentScreen());
    QVERIFY(screen);
    QTRY_COMPARE(screen->session().catalogue().size(), std::size_t(1));

    // Focus rests on a button, so the scans have to be caught without any text field being active.
    shell->findChild<QPushButton*>("themeSwitch")->setFocus();
    scan("12345678");
    scan("12345678");
    // Scanning the same code twice raises the quantity on one line instead of adding a second.
    QCOMPARE(screen->session().cart().lines().size(), std::size_t(1));
    QCOMPARE(screen->session().cart().lines().front().quantity, 2);

    auto* tendered = screen->findChild<QLineEdit*>("tenderedInput");
    QVERIFY(tendered);
    QTest::keyClicks(tendered, "1000");
    auto* charge = screen->findChild<QPushButton*>("chargeButton");
    QVERIFY(charge->isEnabled());
    QTest::mouseClick(charge, Qt::LeftButton);

    // A QPointer turns null if the dialog is deleted, so the closing check below holds whether it
    // is hidden or destroyed.
    QPointer<SaleSuccessDialog> dialog;
    QTRY_VERIFY((dialog = screen->findChild<SaleSuccessDialog*>()) && dialog->isVisible());
    QElapsedTimer shown;
    shown.start();
    QVERIFY(screen->session().isBusy());
    QVERIFY(screen->session().cart().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), 8000);
    // The timer starts only once the dialog has been noticed, slightly after it appeared, hence
    // 4500 and not 5000.
    QVERIFY2(shown.elapsed() >= 4500, "the receipt closed before its 5 seconds");
    QTRY_VERIFY(!screen->session().isBusy());
    QVERIFY(screen->session().cart().isEmpty());
    QVERIFY(!screen->session().error());

    const Json report = awaitTask(f.state.api()->zReport());
    // Two at 450 make one transaction of 900; the 1000 tendered does not count towards the totals.
    QCOMPARE(report.at("transactionCount").get<int>(), 1);
    QCOMPARE(report.at("grossTotal").get<double>(), 900.0);
    QCOMPARE(report.at("totals").at("CASH").get<double>(), 900.0);
    QCOMPARE(f.scalar("SELECT stock_qty FROM products WHERE id = ?", {id}), std::string("8.0"));

    // The window goes first, while the state it uses is still alive; then replies still in flight
    // are left to finish before the fixture is torn down.
    shell.reset();
    QTRY_VERIFY(f.state.api()->findChildren<QNetworkReply*>().isEmpty());
}

QTEST_MAIN(SellEndToEndTest)
#include "test_sell_e2e.moc"
