// The window while the shop's service is out of reach, against the real service behind a link
// the test cuts and a private CUPS scheduler: a cashier scans and charges, the receipt on screen
// and on paper says the sale waits on the till, the sidebar counts what waits until it is sent,
// and a till started without its service opens on the sell screen.

#include "common/receipt_escpos.h"
#include "job_listener.h"
#include "offline_fixture.h"
#include "root/brisklane_app.h"
#include "screens/outbox/outbox_badge.h"
#include "screens/outbox/sales_waiting_dialog.h"
#include "screens/sell/sale_success_dialog.h"
#include "screens/sell/sell_screen.h"
#include "screens/shell/app_shell.h"
#include "services/startup.h"
#include "support/free_port.h"
#include "support/private_cups.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

const char* kBarcode = "6151100000017";
const QByteArray kOfflineLine = "OFFLINE SALE - confirmed when the till reconnects";

SellScreen* sellScreenOf(QWidget* window) {
    return window->findChild<SellScreen*>();
}

/// Scans the product as a wedge scanner types it, tenders cash and charges, as a cashier does
/// with the keyboard; gives the receipt dialog once it shows.
SaleSuccessDialog* scanAndCharge(SellScreen* screen) {
    auto* search = screen->findChild<QLineEdit*>("searchInput");
    search->setFocus();
    QTest::keyClicks(search, kBarcode);
    QTest::keyClick(search, Qt::Key_Return);
    auto* tendered = screen->findChild<QLineEdit*>("tenderedInput");
    tendered->setFocus();
    tendered->selectAll();
    QTest::keyClicks(tendered, "1000");
    QTest::mouseClick(screen->findChild<QPushButton*>("chargeButton"), Qt::LeftButton);
    SaleSuccessDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (auto* open : screen->findChildren<SaleSuccessDialog*>())
                if (open->isVisible())
                    dialog = open;
            return dialog != nullptr;
        },
        15000);
    return shown ? dialog : nullptr;
}

QString offlineNotice(const SaleSuccessDialog* dialog) {
    const auto* notice = dialog->findChild<QLabel*>("offlineSaleNotice");
    return notice ? notice->text() : QString();
}

/// Nothing on its way: a call still pending when its client goes would never resume.
bool settled(AppState& state, SellScreen* screen) {
    return QTest::qWaitFor(
        [&] {
            return state.api()->findChildren<QNetworkReply*>().isEmpty() &&
                   !screen->session().isLoading();
        },
        15000);
}

double stockShown(SellScreen* screen) {
    return screen->session().catalogue().findByBarcode(kBarcode)->stockQty;
}

} // namespace

class OfflineWindowTest : public QObject {
    Q_OBJECT

    TempDir m_home;
    std::unique_ptr<PrivateCups> m_cups;

private slots:
    void initTestCase() {
        m_cups = std::make_unique<PrivateCups>();
        QCoreApplication::setOrganizationName("Brisklane");
        QCoreApplication::setApplicationName("Brisklane");
        qputenv("XDG_DATA_HOME", QFile::encodeName(toQ((m_home / "data").string())));
    }

    // Three sales while the link is cut: each printed with its offline line, each counted in the
    // sidebar and taken off the stock shown; once the link is back they go, and so does the
    // badge.
    void salesWithoutTheServiceArePrintedCountedAndSent() {
        JobListener printer;
        m_cups->addRawQueue("XP_58", printer.port());
        OfflineFixture f;
        f.addProduct("Peak Milk 400g", 450, kBarcode);
        awaitTask(f.owner.createPrinter(
            Json{{"name", "XP_58"}, {"type", "USB"}, {"address", "XP_58"}, {"isDefault", true}}));
        AppShell shell(*f.state);
        shell.resize(1366, 768);
        shell.show();
        QApplication::setActiveWindow(&shell);
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        SellScreen* screen = sellScreenOf(&shell);
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->session().printers().size(), 1, 10000);
        auto* badge = shell.findChild<OutboxBadge*>("outboxBadge");
        QVERIFY(!badge->isVisible());

        f.cut();
        for (int sale = 1; sale <= 3; ++sale) {
            SaleSuccessDialog* dialog = scanAndCharge(screen);
            QVERIFY(dialog);
            QCOMPARE(offlineNotice(dialog),
                     QString("Saved on this till — it will be sent when the service is back."));
            QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), sale, 20000);
            QVERIFY(printer.jobs().back().contains(kOfflineLine));
            dialog->accept();
            QTRY_VERIFY(!screen->session().isBusy());
            QVERIFY(badge->isVisible());
            QCOMPARE(badge->text(), outboxBadgeText(sale, true));
            QCOMPARE(stockShown(screen), 50.0 - sale);
        }
        QCOMPARE(badge->text(), QString("Offline · 3 sales waiting"));

        f.restore();
        QTRY_VERIFY_WITH_TIMEOUT(!badge->isVisible(), 20000);
        QCOMPARE(f.recordedSales(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(stockShown(screen), 47.0, 10000);
        QVERIFY(settled(*f.state, screen));
        m_cups->removeQueue("XP_58");
    }

    // A sale the service refuses waits for a manager, with the service's sentence; once the
    // cause is mended, "Send again" sends it and the badge goes.
    void aRefusedSaleWaitsForAManagerToSendItAgain() {
        OfflineFixture f;
        const std::string milk = f.addProduct("Peak Milk 400g", 450, kBarcode);
        AppShell shell(*f.state);
        shell.resize(1366, 768);
        shell.show();
        QApplication::setActiveWindow(&shell);
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        SellScreen* screen = sellScreenOf(&shell);
        QTRY_COMPARE_WITH_TIMEOUT(screen->session().catalogue().size(), std::size_t(1), 10000);

        f.cut();
        const auto prescriptionOnly = [&](bool only) {
            awaitTask(f.owner.updateProduct(toQ(milk), Json{{"name", "Peak Milk 400g"},
                                                            {"sellingPrice", 450},
                                                            {"prescriptionOnly", only}}));
        };
        prescriptionOnly(true);
        SaleSuccessDialog* receipt = scanAndCharge(screen);
        QVERIFY(receipt);
        receipt->accept();
        f.restore();
        auto* badge = shell.findChild<OutboxBadge*>("outboxBadge");
        QTRY_COMPARE_WITH_TIMEOUT(f.state->salesNeedingAttention(), 1, 20000);
        QTRY_COMPARE(badge->text(), QString("1 sale waiting"));

        QTest::mouseClick(badge, Qt::LeftButton);
        SalesWaitingDialog* list = nullptr;
        QTRY_VERIFY((list = shell.findChild<SalesWaitingDialog*>()) && list->isVisible());
        QCOMPARE(list->findChild<QLabel*>("waitingSaleProblem")->text(),
                 QString("This sale includes a prescription-only item — enter a "
                         "prescription/doctor reference."));
        prescriptionOnly(false);
        QTest::mouseClick(list->findChild<QPushButton*>("sendAgainButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!badge->isVisible(), 10000);
        QCOMPARE(f.recordedSales(), 1);
        QVERIFY(settled(*f.state, screen));
    }

    // The cashier who was signed in finds the sell screen, with what the till kept, after a
    // restart while the service is away.
    void aTillRestartedWithoutItsServiceOpensOnTheSellScreen() {
        OfflineFixture f;
        f.addProduct("Peak Milk 400g", 450, kBarcode);
        f.loadLists();
        f.cut();
        f.startTill();
        LocalServerOptions elsewhere;
        elsewhere.port = freePort();
        BrisklaneApp window(std::move(f.state),
                            [elsewhere](AppState& state) { return startup(state, elsewhere); });
        window.resize(1366, 768);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.startupFinished(), 20000);
        QCOMPARE(window.currentScreen(), FirstScreen::Shell);
        SellScreen* screen = sellScreenOf(&window);
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->session().catalogue().size(), std::size_t(1), 10000);
        QVERIFY(window.state().isOffline());

        SaleSuccessDialog* dialog = scanAndCharge(screen);
        QVERIFY(dialog);
        QVERIFY(!offlineNotice(dialog).isEmpty());
        dialog->accept();
        QTRY_COMPARE(window.findChild<OutboxBadge*>("outboxBadge")->text(),
                     QString("Offline · 1 sale waiting"));
        QVERIFY(settled(window.state(), screen));
    }
};

QTEST_MAIN(OfflineWindowTest)
#include "test_offline_window.moc"
