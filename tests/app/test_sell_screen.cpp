/*
 * Drives the sell screen with key presses and clicks against the real service and checks the
 * outcome in the session, the widgets and the database. Each test fills a SellFixture with
 * products, opens a ScreenWindow on its state and waits for loaded() before acting, because a scan
 * made earlier would not find its product in the list. The window leaves the focus in a note input
 * outside the screen, so a scan has to reach the cart without the screen being focused. A code in
 * the loaded list is added at once and compared directly, while whatever needs an answer from the
 * service is polled with the QTRY macros. The fixture is declared first and so outlives the
 * window.
 */
#include "api/api_client.h"
#include "components/data_url.h"
#include "components/error_banner.h"
#include "screens/sell/not_found_banner.h"
#include "screens/sell/product_grid.h"
#include "screens/sell/sell_screen.h"
#include "sell_fixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

/// The sell screen in a window beside a note input that holds the focus, as when the cashier
/// last clicked somewhere else.
struct ScreenWindow {
    // The focus is set last, since a widget becomes the application's focus widget only in an
    // active window. The layout hands both widgets to the window as children.
    explicit ScreenWindow(AppState& state)
        : api(*state.api()) {
        auto* layout = new QVBoxLayout(&window);
        note = new QLineEdit;
        note->setObjectName("elsewhere");
        screen = new SellScreen(state);
        layout->addWidget(note);
        layout->addWidget(screen, 1);
        window.resize(1200, 820);
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        note->setFocus();
    }

    // Requests still on their way would never resume once the client is gone.
    ~ScreenWindow() {
        // Deleting the screen takes it out of its parent, so the window won't delete it again, and
        // stops it from sending more while the remaining replies come in.
        delete screen;
        if (!QTest::qWaitFor([this] { return api.findChildren<QNetworkReply*>().isEmpty(); },
                             10000))
            qWarning("requests were still running when the window closed");
    }

    /// Waits for the catalogue, then for the printers and the held count.
    bool loaded(std::size_t products) const {
        // Both waits are needed, in this order: an idle client proves nothing by itself, as it is
        // also idle before the first request goes out.
        return QTest::qWaitFor([&] { return session().catalogue().size() == products; }, 10000) &&
               QTest::qWaitFor([&] { return api.findChildren<QNetworkReply*>().isEmpty(); }, 10000);
    }

    SellSession& session() const { return screen->session(); }
    QLineEdit* search() const { return screen->findChild<QLineEdit*>("searchInput"); }
    QString count() const { return screen->findChild<QLabel*>("itemCount")->text(); }
    ProductGrid* grid() const { return screen->findChild<ProductGrid*>("productGrid"); }
    NotFoundBanner* banner() const { return screen->findChild<NotFoundBanner*>("notFoundBanner"); }

    // Gives 0 for a product that isn't in the cart, so a missing line and a scan that didn't count
    // look the same to the tests.
    qint64 quantityOf(const QString& productId) const {
        for (const CartLine& line : session().cart().lines())
            if (line.product.id == productId)
                return line.quantity;
        return 0;
    }

    ApiClient& api;
    QWidget window;
    QLineEdit* note = nullptr;
    SellScreen* screen = nullptr;
};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

class SellScreenTest : public QObject {
    Q_OBJECT

private slots:
    void aScannerBurstIsSubmittedAndItsEnterConsumed();
    void shortOrSlowTypingIsNoScan_data();
    void shortOrSlowTypingIsNoScan();
    void aHundredScansBackToBackAreAllCounted();
    void scanningWorksWhileADialogIsOpen();
    void anUnknownCodeShowsTheBannerForTheRole_data();
    void anUnknownCodeShowsTheBannerForTheRole();
    void theGridShowsTwelveCardsAndCountsThem();
    void cardsShowStockAndOnlyTappableOnesAdd();
    void aPhoneSizedPhotoIsStoredSmallAndStillShown();
    void checkoutChecksBeforeSending();
    void anAmountTheServiceRefusesShowsItsSentence_data();
    void anAmountTheServiceRefusesShowsItsSentence();
    void aSaleClearsTheCartBeforeItsReceipt();
    void theHoldDialogHoldsTheCart();
};

void SellScreenTest::aScannerBurstIsSubmittedAndItsEnterConsumed() {
    SellFixture f;
    const QString id = q(f.addProduct({.name = "Malt drink", .barcode = "12345678"}));
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(1));
    // Counts the Enter presses that reach the note: 0 means the screen kept the scanner's Enter, 1
    // that it was left to the focused input.
    QSignalSpy enterInNote(w.note, &QLineEdit::returnPressed);

    QCOMPARE(QApplication::focusWidget(), w.note);
    scan("12345678");
    QCOMPARE(w.quantityOf(id), 1);
    QCOMPARE(enterInNote.count(), 0);
    QVERIFY(w.search()->text().isEmpty());

    // With the search input focused, its own Enter submits the code.
    w.search()->setFocus();
    scan("12345678");
    QTRY_COMPARE(w.quantityOf(id), 2);
}

// Each row breaks one condition of a scan and keeps the other: the first is fast but too short,
// the second long enough but too slow.
void SellScreenTest::shortOrSlowTypingIsNoScan_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gapMs");
    QTest::newRow("three characters, fast") << "123" << 5;
    QTest::newRow("eight characters, typed slowly") << "12345678" << 80;
}

void SellScreenTest::shortOrSlowTypingIsNoScan() {
    QFETCH(QString, typed);
    QFETCH(int, gapMs);
    SellFixture f;
    f.addProduct({.name = "Malt drink", .barcode = "12345678"});
    // Gives the short text a product of its own, so that submitting "123" by mistake would put
    // something in the cart.
    f.addProduct({.name = "Bottle cap", .barcode = "123"});
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(2));
    QSignalSpy enterInNote(w.note, &QLineEdit::returnPressed);

    scan(typed, gapMs);
    QCOMPARE(enterInNote.count(), 1);
    QVERIFY(w.session().cart().isEmpty());
    QVERIFY(w.search()->text().isEmpty());
    // What was typed stays where it was typed, as it would for a cashier writing a note.
    QCOMPARE(w.note->text(), typed);
}

void SellScreenTest::aHundredScansBackToBackAreAllCounted() {
    SellFixture f;
    const QString first = q(f.addProduct({.name = "Malt drink", .barcode = "40000001"}));
    const QString second = q(f.addProduct({.name = "Tonic water", .barcode = "40000002"}));
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(2));

    // Even rounds scan the first code and odd ones the second, 50 each. The codes differ only in
    // the last digit, so a character lost or carried over between bursts makes an unknown code and
    // leaves a count below 50.
    for (int i = 0; i < 100; ++i) {
        scan(i % 2 ? "40000002" : "40000001");
        pauseScanner(50);
    }
    QCOMPARE(w.quantityOf(first), 50);
    QCOMPARE(w.quantityOf(second), 50);
    QCOMPARE(w.session().cart().lines().size(), std::size_t(2));
}

void SellScreenTest::scanningWorksWhileADialogIsOpen() {
    SellFixture f;
    const QString id = q(f.addProduct({.name = "Malt drink", .barcode = "12345678"}));
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(1));

    // Declared after the window, so it is destroyed first, while its parent still exists.
    QDialog dialog(w.screen);
    auto* field = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(field);
    // Unlike exec(), open() returns at once, which lets the test go on scanning while the dialog
    // shows.
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    scan("12345678");
    QCOMPARE(w.quantityOf(id), 1);
    // The Enter went to the scan, not to the dialog.
    QVERIFY(dialog.isVisible());
}

// Super admins and supervisors are told to add the product themselves; the other two roles can
// only report it.
void SellScreenTest::anUnknownCodeShowsTheBannerForTheRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("notifies");
    QTest::newRow("super admin") << "SUPER_ADMIN" << false;
    QTest::newRow("supervisor") << "SUPERVISOR" << false;
    QTest::newRow("admin") << "ADMIN" << true;
    QTest::newRow("front desk") << "FRONT_DESK" << true;
}

void SellScreenTest::anUnknownCodeShowsTheBannerForTheRole() {
    QFETCH(QString, role);
    QFETCH(bool, notifies);
    SellFixture f;
    const QString known = q(f.addProduct({.name = "Malt drink", .barcode = "12345678"}));
    // The role is set before the window opens, so the screen is built for it.
    f.signInAs(role);
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(1));

    scan("99990001");
    // A code that isn't in the loaded list is looked up at the service first, so the banner comes
    // only after its answer.
    QTRY_COMPARE(w.session().notFoundBarcode(), std::optional<QString>("99990001"));
    QVERIFY(w.banner()->isVisible());
    QCOMPARE(w.search()->text(), QString("99990001"));
    // Both widgets exist for every role and are merely hidden, which is why the second branch can
    // ask them for their visibility.
    auto* notify = w.banner()->findChild<QPushButton*>("notifyAdminButton");
    auto* notified = w.banner()->findChild<QLabel*>("notifiedLabel");
    if (notifies) {
        QCOMPARE(w.banner()->message(), QString("Barcode \"99990001\" isn't in the system. Notify "
                                                "the admin or manager to add it."));
        QVERIFY(notify->isVisible());
        QTest::mouseClick(notify, Qt::LeftButton);
        // The label replaces the button once the report has gone through; the log row checked
        // below then holds the bare code.
        QTRY_VERIFY(notified->isVisible());
        QVERIFY(!notify->isVisible());
        QCOMPARE(notified->text(), QString("Notified"));
        QCOMPARE(f.scalar("SELECT metadata FROM activity_log WHERE action = "
                          "'REPORT_MISSING_PRODUCT'"),
                 std::string("99990001"));
    } else {
        QCOMPARE(w.banner()->message(), QString("Barcode \"99990001\" isn't in the system. Add "
                                                "it from the Products screen."));
        QVERIFY(!notify->isVisible());
        QVERIFY(!notified->isVisible());
    }

    // The next successful scan takes the banner away.
    scan("12345678");
    QCOMPARE(w.quantityOf(known), 1);
    QVERIFY(!w.banner()->isVisible());
    QVERIFY(!w.session().isNotified());
}

void SellScreenTest::theGridShowsTwelveCardsAndCountsThem() {
    SellFixture f;
    // Makes "Item 100" to "Item 119". With the two products below that is 22, more than the grid
    // shows at once.
    for (int i = 0; i < 20; ++i)
        f.addProduct({.name = "Item " + std::to_string(100 + i)});
    f.addProduct({.name = "abc soap"});
    f.addProduct({.name = "Plain bread", .barcode = "ABC123"});
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(22));

    QCOMPARE(w.grid()->model()->rowCount(), 12);
    QCOMPARE(w.count(), QString("12 items"));

    // All 20 numbered items match, and the count still says 12: it counts the cards shown, not the
    // matches.
    QTest::keyClicks(w.search(), "Item 1");
    QCOMPARE(w.count(), QString("12 items"));
    w.search()->clear();
    // Finds "abc soap" whatever the case, but not "Plain bread", whose barcode begins with ABC:
    // typed text is matched against names only.
    QTest::keyClicks(w.search(), "ABC");
    QCOMPARE(w.count(), QString("1 item"));
    QCOMPARE(w.grid()->model()->index(0, 0).data().toString(), QString("abc soap"));
    w.search()->setText("nothing like it");
    QCOMPARE(w.count(), QString("0 items"));
    // An empty grid takes up no height.
    QCOMPARE(w.grid()->height(), 0);
}

void SellScreenTest::cardsShowStockAndOnlyTappableOnesAdd() {
    SellFixture f;
    const QString few = q(f.addProduct({.name = "A few left", .stock = 3.6, .lowStock = 5}));
    const QString out = q(f.addProduct({.name = "B sold out", .stock = 0}));
    const QString unlimited = q(f.addProduct({.name = "C service", .stock = 0, .unlimited = true}));
    f.addProduct({.name = "D plenty", .stock = 40, .lowStock = 5});
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(4));
    auto* model = w.grid()->model();
    // The names begin with A to D in the order they are added, so rows 0 to 3 are these four
    // products in turn.
    const auto badge = [&](int row) {
        return model->index(row, 0).data(ProductGridModel::badgeRole).toString();
    };
    // A stock of 3.6 is shown rounded, as 4, and lies below the low-stock mark of 5, hence the
    // warning tone further down.
    QCOMPARE(badge(0), QString("4 left"));
    QCOMPARE(badge(1), QString("Out"));
    // Unlimited products get no badge, even at a stock of 0, and can still be tapped.
    QCOMPARE(badge(2), QString());
    QCOMPARE(badge(3), QString("40 left"));
    QCOMPARE(stockBadgeOf(*w.session().catalogue().findById(few))->tone, BadgeTone::warning);
    QCOMPARE(stockBadgeOf(*w.session().catalogue().findById(out))->tone, BadgeTone::danger);

    // The click goes to the viewport because that is where an item view receives its mouse events,
    // and visualRect gives viewport coordinates.
    const auto tap = [&](int row) {
        const QRect cell = w.grid()->visualRect(model->index(row, 0));
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    };
    tap(1);
    QVERIFY(w.session().cart().isEmpty());
    tap(2);
    tap(0);
    tap(0);
    QCOMPARE(w.quantityOf(unlimited), 1);
    QCOMPARE(w.quantityOf(few), 2);
    // A click in the gap between cards adds nothing.
    const QRect cell = w.grid()->visualRect(model->index(3, 0));
    // Two pixels inside the cell's corner is still the gap around the card. The row is one that
    // has stock, so only the position of the click can keep it out of the cart.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(2, 2));
    QCOMPARE(w.session().cart().lines().size(), std::size_t(2));

    // Out of stock still sells when scanned.
    f.changeProduct(out.toStdString(), {.name = "B sold out", .barcode = "55550000", .stock = 0});
    // The loaded list doesn't know the new barcode yet. Waiting until it does makes the scan a
    // local match, which counts at once.
    w.session().load();
    QTRY_VERIFY(w.session().catalogue().findByBarcode("55550000"));
    scan("55550000");
    QCOMPARE(w.quantityOf(out), 1);
}

// A 4000 × 3000 photo picked for a product comes back at 512 px and is drawn on its card.
void SellScreenTest::aPhoneSizedPhotoIsStoredSmallAndStillShown() {
    SellFixture f;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor("#d2691e"));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(photo.save(&buffer, "JPEG"));
    const std::string dataUrl = "data:image/jpeg;base64," + jpeg.toBase64().toStdString();
    awaitTask(f.state.api()->createProduct(Json{
        {"name", "Cocoa tin"}, {"sellingPrice", 900}, {"stockQty", 5}, {"imageUrl", dataUrl}}));

    ScreenWindow w(f.state);
    QVERIFY(w.loaded(1));
    const Product& product = *w.session().catalogue().filtered(QString()).front();
    // The longer side is brought to 512 and the ratio kept: 3000 × 512 / 4000 = 384. An image that
    // can't be decoded becomes an empty one and fails on its size.
    QCOMPARE(imageFromDataUrl(product.imageUrl).value_or(QImage()).size(), QSize(512, 384));
    QVERIFY(!w.grid()->productModel()->photoOf(product).isNull());
}

void SellScreenTest::checkoutChecksBeforeSending() {
    SellFixture f;
    f.addProduct({.name = "Malt drink", .barcode = "12345678", .price = 450});
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(1));
    auto* charge = w.screen->findChild<QPushButton*>("chargeButton");

    // Called on the session rather than by a click, so that the session's own check for an empty
    // cart is what answers.
    w.session().charge();
    QCOMPARE(w.session().error(), std::optional<QString>("Add at least one item to the cart."));
    scan("12345678");
    QVERIFY(charge->isEnabled());
    QTest::mouseClick(charge, Qt::LeftButton);
    // Nothing was entered as tendered, which is less than the 450 due.
    QCOMPARE(w.session().error(),
             std::optional<QString>("Amount tendered is less than the total due."));
    // A refused checkout changes nothing: the session is free again, no sale is stored and the
    // cart keeps its line.
    QVERIFY(!w.session().isBusy());
    QCOMPARE(f.scalar("SELECT count(*) FROM sales"), std::string("0"));
    QCOMPARE(w.session().cart().lines().size(), std::size_t(1));
}

void SellScreenTest::anAmountTheServiceRefusesShowsItsSentence_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("scans");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("charge") << 450.0 << 1 << "consumptionInput"
                            << "1000000000001"
                            << R"(The consumption charge ("consumptionCharge") is too large.)";
    // Large, but still a finite double, so it reads as a number and gets as far as the service.
    QTest::newRow("discount") << 450.0 << 1 << "discountInput"
                              << "1e308"
                              << R"(The discount ("discountAmount") is too large.)";
    // Two units at 6e11 come to 1.2e12. The discount of 0 changes nothing, so only the total can
    // be refused.
    QTest::newRow("total") << 6e11 << 2 << "discountInput"
                           << "0"
                           << "This sale comes to more than one sale can record: split it into "
                              "smaller sales.";
}

void SellScreenTest::anAmountTheServiceRefusesShowsItsSentence() {
    QFETCH(double, price);
    QFETCH(int, scans);
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, sentence);
    SellFixture f;
    f.addProduct({.name = "Malt drink", .barcode = "12345678", .price = price});
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(1));
    for (int i = 0; i < scans; ++i)
        scan("12345678");
    // Paying by card avoids the check of the amount tendered, which would otherwise stop the sale
    // before the service sees it.
    auto* method = w.screen->findChild<QComboBox*>("paymentMethodCombo");
    method->setCurrentIndex(method->findText("Card"));
    // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user, so the
    // test emits it itself.
    emit method->activated(method->currentIndex());
    auto* field = w.screen->findChild<QLineEdit*>(input);
    // Selected first so that the typed amount replaces what the field holds instead of being added
    // to it.
    field->selectAll();
    QTest::keyClicks(field, typed);

    QTest::mouseClick(w.screen->findChild<QPushButton*>("chargeButton"), Qt::LeftButton);
    // The session is busy until the service has answered; only then is its sentence there to
    // compare.
    QTRY_VERIFY(!w.session().isBusy());
    QCOMPARE(w.session().error(), std::optional<QString>(sentence));
    QCOMPARE(w.screen->findChild<ErrorBanner*>("cartError")->message(), sentence);
    QCOMPARE(f.scalar("SELECT count(*) FROM sales"), std::string("0"));
    QCOMPARE(w.session().cart().lines().size(), std::size_t(1));
}

// The sale is recorded and the cart emptied while the receipt still shows, so a scan made then
// starts the next customer's cart and survives the receipt closing.
void SellScreenTest::aSaleClearsTheCartBeforeItsReceipt() {
    SellFixture f;
    const QString id = q(f.addProduct({.name = "Malt drink", .barcode = "12345678", .price = 450}));
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(1));
    scan("12345678");
    QTest::keyClicks(w.screen->findChild<QLineEdit*>("tenderedInput"), "500");
    QTest::mouseClick(w.screen->findChild<QPushButton*>("chargeButton"), Qt::LeftButton);

    QDialog* receipt = nullptr;
    QTRY_VERIFY((receipt = w.screen->findChild<QDialog*>()) && receipt->isVisible());
    // Busy lasts until the receipt is closed, although the sale is already stored and the cart
    // empty.
    QVERIFY(w.session().isBusy());
    QVERIFY(w.session().cart().isEmpty());
    QVERIFY(w.session().cart().tenderedInput.isEmpty());
    QCOMPARE(f.scalar("SELECT count(*) FROM sales"), std::string("1"));

    w.note->setFocus();
    scan("12345678");
    QCOMPARE(w.quantityOf(id), 1);
    // Takes the first button found in the receipt, without a name.
    QTest::mouseClick(receipt->findChild<QPushButton*>(), Qt::LeftButton);
    QTRY_VERIFY(!w.session().isBusy());
    QCOMPARE(w.quantityOf(id), 1);
    QVERIFY(!w.session().error());
    // Closing the receipt reloads the lists, so the stock is down by the one unit sold. The unit
    // in the new cart is not taken off.
    QCOMPARE(w.session().catalogue().findById(id)->stockQty, 9.0);
}

void SellScreenTest::theHoldDialogHoldsTheCart() {
    SellFixture f;
    f.addProduct({.name = "Malt drink", .barcode = "11110000"});
    f.addProduct({.name = "Tonic water", .barcode = "22220000"});
    ScreenWindow w(f.state);
    QVERIFY(w.loaded(2));
    scan("11110000");
    scan("22220000");

    w.screen->holdCurrentSale();
    QDialog* hold = nullptr;
    QTRY_VERIFY((hold = w.screen->findChild<QDialog*>()) && hold->isVisible());
    // Typed into whatever has the focus, so the dialog must have put it into its input by itself.
    QTest::keyClicks(QApplication::focusWidget(), "Counter 2");
    // Typed this fast, Enter would read as a scanner's: the button holds.
    for (auto* button : hold->findChildren<QPushButton*>())
        if (button->text() == "Hold")
            QTest::mouseClick(button, Qt::LeftButton);
    // The count goes up only after the service has stored the held sale.
    QTRY_COMPARE(w.session().heldCount(), 1);
    QVERIFY(w.session().cart().isEmpty());
    // Lets the requests that follow the hold finish before the test ends.
    QVERIFY(w.loaded(2));
}

QTEST_MAIN(SellScreenTest)
#include "test_sell_screen.moc"
