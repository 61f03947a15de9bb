// Deliveries, stock counts and a product's stock history on the products screen, against the
// real service: products added by a typed code, a scanner's burst and a name search, the figures
// typed, what the service then holds, and what the till refuses or says before sending.

#include "components/app_badge.h"
#include "components/error_banner.h"
#include "components/transient_message.h"
#include "screens/products/products_screen.h"
#include "screens/products/stock_entry_dialog.h"
#include "sell_fixture.h"
#include "sessions/stock_entry_session.h"
#include "shown_screen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

// The two 13-digit codes stand for printed barcodes. The rice code holds letters because the
// “RICE” row further down needs a barcode of which the typed text is only a part.
constexpr char maltCode[] = "5901234123457";
constexpr char soapCode[] = "4006381333931";
constexpr char riceCode[] = "RICE-5";
constexpr char wrapCode[] = "WRAP-1";

/// The products screen, shown, with its lists loaded.
struct StockWindow : ShownScreen<ProductsScreen> {
    // The wait covers both the session's loading and requests still on their way. A timeout only
    // warns, so a test then goes on with incomplete lists and fails at one of its own checks.
    explicit StockWindow(AppState& state)
        : ShownScreen(state) {
        if (!QTest::qWaitFor([this] { return !screen->session().isLoading() && !sending(); }))
            qWarning("the lists did not load");
    }

    // Gives null when no child has the name and type. Callers that use the result at once rely on
    // the widget being there; part() below throws instead.
    template <typename W> W* find(const char* name) const {
        return screen->findChild<W*>(QString::fromLatin1(name));
    }

    /// The dialog that the button opens, once it is shown and active.
    StockEntryDialog* open(const char* button) const {
        // A click only starts the opening, so the lookup is repeated until the dialog is there and
        // its window is active. Without an active window the key presses and focus changes of the
        // tests would not reach its inputs reliably. The failure is thrown because QVERIFY can
        // only leave a function that returns void.
        find<QPushButton>(button)->click();
        StockEntryDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] {
                dialog = screen->findChild<StockEntryDialog*>();
                return dialog && dialog->isActiveWindow();
            }))
            throw std::runtime_error("the stock dialog did not open");
        return dialog;
    }

    /// The dialog while one is shown, else null.
    StockEntryDialog* dialog() const {
        // Being a child of the screen is not enough: a closed dialog can remain one until it is
        // deleted, so visibility decides.
        StockEntryDialog* shown = screen->findChild<StockEntryDialog*>();
        return shown && shown->isVisible() ? shown : nullptr;
    }

    // The message is searched for from the top-level window, since it need not be a child of the
    // screen. No message widget reads as an empty text.
    QString message() const {
        const auto* said = screen->window()->findChild<TransientMessage*>();
        return said ? said->text() : QString();
    }
};

// Finds a child that must exist. The exception names the missing widget and ends the test there,
// where a null pointer would crash it.
template <typename W> W* part(QWidget* in, const char* name) {
    W* found = in->findChild<W*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no ") + name);
    return found;
}

/// Presses the key in the code input; while the list of matches is open it has the keyboard, as
/// the window system gives it.
void pressInCodeInput(StockEntryDialog* dialog, Qt::Key key) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : part<QLineEdit>(dialog, "stockCodeInput"), key);
}

/// Types the code into the dialog's code input and presses Enter, as a user does.
void enterCode(StockEntryDialog* dialog, const QString& code) {
    // Typing may open the list of matches, so Enter goes through pressInCodeInput(), which sends
    // it to the list if there is one.
    auto* input = part<QLineEdit>(dialog, "stockCodeInput");
    input->setFocus();
    StockWindow::type(input, code);
    pressInCodeInput(dialog, Qt::Key_Return);
}

/// The input of one line, found by the product it is for.
QLineEdit* lineInput(StockEntryDialog* dialog, const char* name, const QString& product) {
    // Each line's inputs share one object name, so the accessible name tells them apart. The “ of
    // ” in front of the product keeps a name from matching the tail of a longer one: “drink” does
    // not find “Malt drink”.
    for (QLineEdit* input : dialog->findChildren<QLineEdit*>(QString::fromLatin1(name)))
        if (input->accessibleName().endsWith(QStringLiteral(" of ") + product))
            return input;
    throw std::runtime_error("no " + std::string(name) + " of " + product.toStdString());
}

// Reads the lines from the session's form, not from widgets, in the order in which the form holds
// them.
QStringList lineNames(StockEntryDialog* dialog) {
    QStringList names;
    for (const StockEntryLine& line : dialog->session()->form().form()->lines)
        names << line.name;
    return names;
}

// A hidden label counts as no message, whatever text it still holds.
QString addMessage(StockEntryDialog* dialog) {
    const auto* label = part<QLabel>(dialog, "stockAddMessage");
    return label->isVisible() ? label->text() : QString();
}

// Only starts the save. A refusal made in the dialog can be read straight afterwards, but the
// service's answer has to be waited for.
void save(StockEntryDialog* dialog) {
    QTest::mouseClick(part<QPushButton>(dialog, "saveStockEntryButton"), Qt::LeftButton);
}

// Only the values that the tests vary are parameters; the selling price of 300 and the threshold
// of 1 are the same for all products. The body also serves for updates, so stock and cost must be
// given there too.
Json productBody(const std::string& name, const std::string& code, double cost, double stock,
                 bool unlimited = false) {
    return {{"barcode", code},
            {"name", name},
            {"costPrice", cost},
            {"sellingPrice", 300},
            {"stockQty", stock},
            {"lowStockThreshold", 1},
            {"unlimitedStock", unlimited}};
}

// Creates the product as the owner and waits for the answer, so it exists before a window loads
// its lists. An answer without an id throws.
std::string addProduct(SellFixture& f, const Json& body) {
    return awaitTask(f.owner.createProduct(body)).at("product").at("id").get<std::string>();
}

// Reads the database itself, so a check does not depend on what the screen has loaded.
double stockOf(SellFixture& f, const std::string& id) {
    return std::stod(f.scalar("SELECT stock_qty FROM products WHERE id = ?", {id}));
}

double costOf(SellFixture& f, const std::string& id) {
    return std::stod(f.scalar("SELECT cost_price FROM products WHERE id = ?", {id}));
}

// The table name is joined into the statement because a placeholder can stand for a value but not
// for a table. Callers pass fixed names only.
int rowsOf(SellFixture& f, const std::string& table) {
    return std::stoi(f.scalar("SELECT COUNT(*) FROM " + table));
}

/// The shop's products: three with tracked stock, one without.
struct Shelf {
    // Starting stock is malt 10, soap 4, rice 2 and gift wrap 0 without tracking; the sums in the
    // tests start from these. Build the shelf before the StockWindow, whose constructor waits for
    // the lists that are to hold these products.
    explicit Shelf(SellFixture& f)
        : malt(addProduct(f, productBody("Malt drink", maltCode, 200, 10)))
        , soap(addProduct(f, productBody("Soap bar", soapCode, 80, 4)))
        , rice(addProduct(f, productBody("Basmati rice 5kg", riceCode, 50, 2)))
        , wrap(addProduct(f, productBody("Gift wrap", wrapCode, 0, 0, true))) {}

    // The ids the service gave. Members are initialised in the order declared here, so this is
    // also the order in which the products are created.
    std::string malt, soap, rice, wrap;
};

/// Each text of the history's rows, top to bottom, one list per column.
QStringList historyColumn(ProductsScreen* screen, const char* name) {
    // The labels of one column share an object name. findChildren() gives them in child order,
    // which the checks take as the order of the rows.
    QStringList texts;
    for (const QLabel* cell : screen->findChildren<QLabel*>(QString::fromLatin1(name)))
        texts << cell->text();
    return texts;
}

} // namespace

// Each test, and each data row, builds its own SellFixture, Shelf and StockWindow in that order,
// so no stock or open dialog carries over to the next. The window refers to the fixture's state
// and therefore has to be declared after it, to be destroyed first.
class StockScreensTest : public QObject {
    Q_OBJECT

private slots:
    void aDeliveryTakesCodesScansAndSearches();
    // Qt Test pairs a slot with its “_data” twin by name and runs it once for each row, so the two
    // must be renamed together.
    void whatCannotBeAddedSaysWhy_data();
    void whatCannotBeAddedSaysWhy();
    void figuresOutOfRangeAreRefusedBeforeSending_data();
    void figuresOutOfRangeAreRefusedBeforeSending();
    void aCountSendsOnlyCountedLinesWithTheirDifference();
    void aRefusalKeepsTheDialogAndItsLines();
    void theProductFormShowsItsStockHistory();
    void anEntryWhileTheFormIsOpenShowsInIt();
};

void StockScreensTest::aDeliveryTakesCodesScansAndSearches() {
    SellFixture f;
    const Shelf shelf(f);
    // The vendor is created before the window, so that it is in the loaded list and stands at
    // index 1, after “No vendor”.
    const Json vendor = awaitTask(f.owner.createVendor({{"name", "Acme Supplies"}}));
    const std::string acme = vendor.at("vendor").at("id").get<std::string>();
    StockWindow w(f.state);
    StockEntryDialog* dialog = w.open("receiveDeliveryButton");
    QCOMPARE(part<QLabel>(dialog, "stockEntryTitle")->text(), QString("Receive delivery"));
    QCOMPARE(part<QPushButton>(dialog, "saveStockEntryButton")->text(), QString("Save delivery"));

    auto* vendors = part<QComboBox>(dialog, "stockVendorInput");
    QCOMPARE(vendors->itemText(0), QString("No vendor"));
    vendors->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to act as one.
    emit vendors->activated(1);

    // A typed code adds one, though the list of matches is open; the same code again is one
    // more of it.
    auto* code = part<QLineEdit>(dialog, "stockCodeInput");
    // Typed without enterCode(), so that the test can make sure the list of matches is open before
    // Enter is pressed.
    QTest::keyClicks(code, maltCode);
    QTRY_VERIFY(QApplication::activePopupWidget());
    pressInCodeInput(dialog, Qt::Key_Return);
    // Compared without waiting: a typed code has to add its line before the key press returns.
    QCOMPARE(lineNames(dialog), QStringList({"Malt drink"}));
    QCOMPARE(lineInput(dialog, "lineQuantity", "Malt drink")->text(), QString("1"));
    // A new delivery line starts with quantity 1 and the product's present cost, here 200.
    QCOMPARE(lineInput(dialog, "lineCost", "Malt drink")->text(), QString("200.0"));
    // There is one line so far, so the first label of that name is the malt's.
    QCOMPARE(part<QLabel>(dialog, "lineStock")->text(), QString("10"));
    QVERIFY(part<QLineEdit>(dialog, "stockCodeInput")->text().isEmpty());
    enterCode(dialog, maltCode);
    QCOMPARE(lineInput(dialog, "lineQuantity", "Malt drink")->text(), QString("2"));

    // A scanner's burst while no text input has the focus: the dialog takes it, the screen
    // behind opens nothing.
    vendors->setFocus();
    scan(QString::fromLatin1(soapCode));
    // Polled, since the burst need not be handled by the time scan() returns.
    QTRY_COMPARE(lineNames(dialog), QStringList({"Malt drink", "Soap bar"}));
    QVERIFY(!w.screen->session().form().isOpen());

    // A typed name offers the matching products; picking one adds it.
    code->setFocus();
    QTest::keyClicks(code, "basm");
    // The popup shows the completer's filtered model, so its row count is the number of matches,
    // not of products.
    QAbstractItemView* matches = dialog->findChild<QCompleter*>()->popup();
    QTRY_VERIFY(matches->isVisible());
    QCOMPARE(matches->model()->rowCount(), 1);
    const QModelIndex rice = matches->model()->index(0, 0);
    QCOMPARE(rice.data().toString(), QString("Basmati rice 5kg · 2 in stock"));
    // An item view takes mouse events on its viewport, and visualRect() is in the viewport's
    // coordinates.
    QTest::mouseClick(matches->viewport(), Qt::LeftButton, {}, matches->visualRect(rice).center());
    QTRY_COMPARE(lineNames(dialog), QStringList({"Malt drink", "Soap bar", "Basmati rice 5kg"}));
    QVERIFY(code->text().isEmpty());

    // The soap goes again; the rest is typed.
    for (QToolButton* remove : dialog->findChildren<QToolButton*>("removeLineButton"))
        if (remove->accessibleName() == QLatin1String("Remove Soap bar"))
            QTest::mouseClick(remove, Qt::LeftButton);
    // Removing a line leaves the order of the others as it was.
    QTRY_COMPARE(lineNames(dialog), QStringList({"Malt drink", "Basmati rice 5kg"}));
    // The typed 12 replaces the 2 that the codes had counted up; the stock of 22 checked below
    // depends on that.
    StockWindow::type(lineInput(dialog, "lineQuantity", "Malt drink"), "12");
    StockWindow::type(lineInput(dialog, "lineQuantity", "Basmati rice 5kg"), "3");
    StockWindow::type(lineInput(dialog, "lineCost", "Basmati rice 5kg"), "55.5");
    StockWindow::type(part<QLineEdit>(dialog, "stockNoteInput"), "Invoice 42");

    // The malt's cost changes in the service meanwhile: the delivery, which left it as it was,
    // does not put the old one back.
    Json maltChanged = productBody("Malt drink", maltCode, 210, 10);
    // Only the cost differs from the shelf's malt, 210 for 200. The stock is sent as 10 again, so
    // the sum below still starts from 10. The open line goes on holding the old cost.
    awaitTask(f.owner.updateProduct(QString::fromStdString(shelf.malt), maltChanged));

    save(dialog);
    // The dialog goes away only when the save has succeeded, so this waits for the service's
    // answer.
    QTRY_VERIFY(!w.dialog());
    QCOMPARE(w.message(), QString("Received 2 products."));
    // Lets the requests that follow the save finish, so that the product list checked at the end
    // has been loaded anew.
    QVERIFY(w.settled());
    // Malt: 10 in stock and 12 received make 22. Rice: 2 and 3 make 5, with the typed cost of 55.5
    // in place of 50. The soap, whose line was removed, keeps its 4.
    QCOMPARE(stockOf(f, shelf.malt), 22.0);
    QCOMPARE(costOf(f, shelf.malt), 210.0);
    QCOMPARE(stockOf(f, shelf.rice), 5.0);
    QCOMPARE(costOf(f, shelf.rice), 55.5);
    QCOMPARE(stockOf(f, shelf.soap), 4.0);
    // The test saves a single delivery, so the statement needs no condition.
    QCOMPARE(f.scalar("SELECT vendor_id FROM stock_deliveries"), acme);
    QCOMPARE(f.scalar("SELECT note FROM stock_deliveries"), std::string("Invoice 42"));
    // The list shows the new stock.
    const Product* malt =
        w.screen->session().products()->findById(QString::fromStdString(shelf.malt));
    QVERIFY(malt);
    QCOMPARE(malt->stockQty, 22.0);
}

// “count” picks the dialog, “codes” are entered in turn, and “lines” and “message” are what is
// left after the last of them. An empty message means that the last code was accepted.
void StockScreensTest::whatCannotBeAddedSaysWhy_data() {
    QTest::addColumn<bool>("count");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    QTest::newRow("a code no product has") << false << QStringList{"999000"} << QStringList{}
                                           << QString("No product has the code “999000”.");
    // The list of matches offers the rice, whose barcode holds the text: Enter alone takes none.
    QTest::newRow("a code that is part of a barcode")
        << false << QStringList{"RICE"} << QStringList{}
        << QString("No product has the code “RICE”.");
    QTest::newRow("unlimited stock, delivered")
        << false << QStringList{wrapCode} << QStringList{}
        << QString("“Gift wrap” has unlimited stock: its stock is not tracked.");
    QTest::newRow("unlimited stock, counted")
        << true << QStringList{wrapCode} << QStringList{}
        << QString("“Gift wrap” has unlimited stock: its stock is not tracked.");
    // The dialogs differ here: in a delivery the same code raises the quantity from 1 to 2, while
    // in a count it is refused and the one line stays.
    QTest::newRow("counted twice")
        << true << QStringList{maltCode, maltCode} << QStringList{"Malt drink"}
        << QString("“Malt drink” is already in the list.");
    QTest::newRow("a code that adds clears the message")
        << false << QStringList{"999000", maltCode} << QStringList{"Malt drink"} << QString();
}

// Runs one row. The refused “999000” is still in the input when the next code is typed, so typing
// has to replace the text, not add to it.
void StockScreensTest::whatCannotBeAddedSaysWhy() {
    QFETCH(bool, count);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);

    SellFixture f;
    const Shelf shelf(f);
    StockWindow w(f.state);
    StockEntryDialog* dialog = w.open(count ? "stockCountButton" : "receiveDeliveryButton");
    for (const QString& code : codes)
        enterCode(dialog, code);
    QCOMPARE(addMessage(dialog), message);
    QCOMPARE(lineNames(dialog), lines);
    // A code that added nothing stays in the input, to be put right.
    QCOMPARE(part<QLineEdit>(dialog, "stockCodeInput")->text(),
             message.isEmpty() ? QString() : codes.last());
}

// Each row gives one entry that the dialog must refuse itself. Without “addMalt” the list stays
// empty and the figures are not used; count rows leave the cost null, as no cost is typed for
// them.
void StockScreensTest::figuresOutOfRangeAreRefusedBeforeSending_data() {
    QTest::addColumn<bool>("count");
    QTest::addColumn<bool>("addMalt");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("error");

    QTest::newRow("no product")
        << false << false << QString() << QString()
        << QString("Add at least one product: scan it or search for it by name.");
    // Zero is a number but below a delivery's least quantity of 1. A count may be 0, so its row
    // further down uses -1.
    QTest::newRow("nothing received")
        << false << true << "0"
        << "200" << QString("The quantity of “Malt drink” must be a number of at least 1.");
    QTest::newRow("a quantity that is no number")
        << false << true << "two"
        << "200" << QString("The quantity of “Malt drink” must be a number of at least 1.");
    QTest::newRow("a cost below nothing")
        << false << true << "2"
        << "-5" << QString("The cost price of “Malt drink” must be a number of 0 or more.");
    QTest::newRow("a count below nothing")
        << true << true << "-1" << QString()
        << QString("The counted quantity of “Malt drink” must be a number of 0 or more.");
    // A blank figure is not a wrong one: it marks a line as not counted. The count is refused here
    // because no line has a figure at all.
    QTest::newRow("nothing counted") << true << true << "" << QString()
                                     << QString("Type the counted quantity of at least one "
                                                "product.");
}

void StockScreensTest::figuresOutOfRangeAreRefusedBeforeSending() {
    QFETCH(bool, count);
    QFETCH(bool, addMalt);
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, error);

    SellFixture f;
    const Shelf shelf(f);
    StockWindow w(f.state);
    StockEntryDialog* dialog = w.open(count ? "stockCountButton" : "receiveDeliveryButton");
    if (addMalt) {
        enterCode(dialog, maltCode);
        StockWindow::type(lineInput(dialog, "lineQuantity", "Malt drink"), quantity);
        if (!count)
            StockWindow::type(lineInput(dialog, "lineCost", "Malt drink"), cost);
    }
    save(dialog);
    // Read straight after the click: a refusal made before sending needs no answer to wait for.
    QCOMPARE(part<ErrorBanner>(dialog, "stockEntryError")->message(), error);
    QVERIFY(w.dialog());
    // Waiting here gives a request sent by mistake the time to reach the service, so the empty
    // tables below mean that nothing was sent.
    QVERIFY(w.settled());
    // Neither number can be negative, so a sum of 0 means that both tables are empty.
    QCOMPARE(rowsOf(f, "stock_deliveries") + rowsOf(f, "stock_counts"), 0);
    QCOMPARE(stockOf(f, shelf.malt), 10.0);
}

// Malt is counted as 7 against 10, soap as 6 against 4, and rice is left blank, which gives a
// shortage, a surplus and a line to leave out.
void StockScreensTest::aCountSendsOnlyCountedLinesWithTheirDifference() {
    SellFixture f;
    const Shelf shelf(f);
    StockWindow w(f.state);
    StockEntryDialog* dialog = w.open("stockCountButton");
    QCOMPARE(part<QLabel>(dialog, "stockEntryTitle")->text(), QString("Stock count"));
    QCOMPARE(part<QPushButton>(dialog, "saveStockEntryButton")->text(), QString("Save count"));
    // A count comes from no vendor, so the input must be absent, not just hidden.
    QVERIFY(!dialog->findChild<QComboBox*>("stockVendorInput"));
    for (const char* code : {maltCode, soapCode})
        enterCode(dialog, QString::fromLatin1(code));
    // A match picked with the keyboard.
    QTest::keyClicks(part<QLineEdit>(dialog, "stockCodeInput"), "rice");
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Down moves to the first match, which Enter then takes. Enter alone would treat the text as a
    // code and add nothing, as the “RICE” row above shows.
    pressInCodeInput(dialog, Qt::Key_Down);
    pressInCodeInput(dialog, Qt::Key_Return);
    QTRY_COMPARE(lineNames(dialog), QStringList({"Malt drink", "Soap bar", "Basmati rice 5kg"}));
    // A count starts blank, where a delivery starts at 1, so a line nobody has touched is not
    // taken as counted.
    QCOMPARE(lineInput(dialog, "lineQuantity", "Malt drink")->text(), QString());

    // The difference follows each figure as it is typed; a line not counted shows none.
    StockWindow::type(lineInput(dialog, "lineQuantity", "Malt drink"), "7");
    StockWindow::type(lineInput(dialog, "lineQuantity", "Soap bar"), "6");
    QStringList differences;
    QList<BadgeTone> tones;
    for (const AppBadge* badge : dialog->findChildren<AppBadge*>("lineDifference")) {
        differences << badge->text();
        tones << badge->tone();
    }
    // Counted less stock, in line order: 7 - 10 is -3, 6 - 4 is +2, and the blank rice shows a
    // dash, not -2.
    QCOMPARE(differences, QStringList({"-3", "+2", "—"}));
    QCOMPARE(tones, QList<BadgeTone>({BadgeTone::danger, BadgeTone::success, BadgeTone::neutral}));
    // The spaces around the note are there to be trimmed; “Aisle 3” is what must be stored.
    StockWindow::type(part<QLineEdit>(dialog, "stockNoteInput"), "  Aisle 3 ");

    save(dialog);
    QTRY_VERIFY(!w.dialog());
    QCOMPARE(w.message(), QString("Counted 2 products. 1 not counted was left out."));
    QVERIFY(w.settled());
    QCOMPARE(stockOf(f, shelf.malt), 7.0);
    QCOMPARE(stockOf(f, shelf.soap), 6.0);
    // The blank rice line was not sent as 0, so its stock of 2 stands.
    QCOMPARE(stockOf(f, shelf.rice), 2.0);
    QCOMPARE(f.scalar("SELECT note FROM stock_counts"), std::string("Aisle 3"));
    // One movement for each counted line, and none for the rice.
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM stock_movements WHERE kind = 'COUNT'"),
             std::string("2"));
}

// Here the service refuses, not the dialog: the malt is deleted after its line was added, and the
// dialog still sends it.
void StockScreensTest::aRefusalKeepsTheDialogAndItsLines() {
    SellFixture f;
    const Shelf shelf(f);
    StockWindow w(f.state);
    StockEntryDialog* dialog = w.open("receiveDeliveryButton");
    enterCode(dialog, maltCode);
    enterCode(dialog, soapCode);
    StockWindow::type(lineInput(dialog, "lineQuantity", "Soap bar"), "5");
    awaitTask(f.owner.deleteProduct(QString::fromStdString(shelf.malt)));

    save(dialog);
    auto* error = part<ErrorBanner>(dialog, "stockEntryError");
    // Polled, because the refusal arrives with the service's answer.
    QTRY_COMPARE(error->message(),
                 QString("A product in the list (\"productId\") is no longer in the catalogue."));
    QVERIFY(w.dialog());
    QCOMPARE(lineNames(dialog), QStringList({"Malt drink", "Soap bar"}));
    QCOMPARE(lineInput(dialog, "lineQuantity", "Soap bar")->text(), QString("5"));
    // The button must work again after a refusal, or the corrected delivery could not be sent.
    QVERIFY(part<QPushButton>(dialog, "saveStockEntryButton")->isEnabled());
    // The delivery is taken whole or not at all: the soap was a valid line, yet its stock is still
    // 4.
    QCOMPARE(stockOf(f, shelf.soap), 4.0);

    // Without the deleted product the rest goes through.
    for (QToolButton* remove : dialog->findChildren<QToolButton*>("removeLineButton"))
        if (remove->accessibleName() == QLatin1String("Remove Malt drink"))
            QTest::mouseClick(remove, Qt::LeftButton);
    save(dialog);
    QTRY_VERIFY(!w.dialog());
    QCOMPARE(w.message(), QString("Received 1 product."));
    // The 5 typed before the refusal were kept: 4 + 5 = 9.
    QCOMPARE(stockOf(f, shelf.soap), 9.0);
}

// The malt gets three changes before the window opens: created with 10 (+10), delivery of 5 (+5,
// to 15), count of 12 (-3, to 12). The history lists them newest first and calls the opening stock
// an “Edit”.
void StockScreensTest::theProductFormShowsItsStockHistory() {
    SellFixture f;
    const Shelf shelf(f);
    // Its stock is tracked but starts at 0, so creating it records no change.
    const std::string empty = addProduct(f, productBody("Empty shelf", "EMPTY-1", 10, 0));
    // The inner braces make one object and the outer pair the list around it. With one pair fewer,
    // “items” would become an object instead of a list.
    const Json delivery{{"vendorId", nullptr},
                        {"items", {{{"productId", shelf.malt}, {"quantity", 5}}}},
                        {"note", "Tuesday van"}};
    awaitTask(f.owner.receiveDelivery(delivery));
    const Json count{{"items", {{{"productId", shelf.malt}, {"countedQty", 12}}}}};
    // Must come after the delivery, as the difference of -3 is taken from the 15 that the delivery
    // left.
    awaitTask(f.owner.recordStockCount(count));
    StockWindow w(f.state);
    ProductsSession& session = w.screen->session();
    const auto shown = [&w] {
        const auto* history = w.find<QWidget>("stockHistory");
        return history && history->isVisible();
    };
    // Opens the product's form through the session. The id must be in the loaded list, since the
    // result of findById() is dereferenced unchecked.
    const auto review = [&](const std::string& id) {
        session.editExisting(*session.products()->findById(QString::fromStdString(id)));
    };

    review(shelf.malt);
    QTRY_COMPARE(historyColumn(w.screen, "movementKind"),
                 QStringList({"Stock count", "Delivery", "Edit"}));
    QVERIFY(shown());
    QCOMPARE(historyColumn(w.screen, "movementChange"), QStringList({"-3", "+5", "+10"}));
    QCOMPARE(historyColumn(w.screen, "movementStockAfter"), QStringList({"12", "15", "10"}));
    // A note follows the name after a dash; the count and the edit have none and show the name
    // alone.
    QCOMPARE(historyColumn(w.screen, "movementBy"),
             QStringList({"Ada Obi", "Ada Obi — Tuesday van", "Ada Obi"}));
    // The stored time is parsed and then written in local time and the default locale's short
    // format, so the check holds in whatever time zone and locale the test runs.
    const QDateTime counted = QDateTime::fromString(
        QString::fromStdString(f.scalar("SELECT created_at FROM stock_counts")), Qt::ISODateWithMs);
    QCOMPARE(historyColumn(w.screen, "movementTime").first(),
             QLocale().toString(counted.toLocalTime(), QLocale::ShortFormat));

    review(empty);
    // Polled until the malt's history has given way to the answer for this product. The section
    // stays visible, with this text in place of rows.
    QTRY_COMPARE(w.find<QLabel>("stockHistoryStatus")->text(), QString("No stock changes yet."));
    QVERIFY(shown());
    QVERIFY(historyColumn(w.screen, "movementKind").isEmpty());

    // Neither a product without tracked stock nor a new one has a history.
    review(shelf.wrap);
    QTRY_VERIFY(session.form().isOpen());
    QVERIFY(!shown());
    w.find<QPushButton>("addProductButton")->click();
    QVERIFY(!shown());
    QVERIFY(w.settled());
}

// The form is open on the malt while a delivery raises its stock from 10 to 13. Both the history
// and the stock input must follow.
void StockScreensTest::anEntryWhileTheFormIsOpenShowsInIt() {
    SellFixture f;
    const Shelf shelf(f);
    StockWindow w(f.state);
    ProductsSession& session = w.screen->session();
    session.editExisting(*session.products()->findById(QString::fromStdString(shelf.malt)));
    // Waiting for the first history makes sure that the “Delivery” row seen later comes from a
    // fresh load.
    QTRY_COMPARE(historyColumn(w.screen, "movementKind"), QStringList({"Edit"}));

    StockEntryDialog* dialog = w.open("receiveDeliveryButton");
    enterCode(dialog, maltCode);
    StockWindow::type(lineInput(dialog, "lineQuantity", "Malt drink"), "3");
    save(dialog);
    QTRY_VERIFY(!w.dialog());
    QTRY_COMPARE(historyColumn(w.screen, "movementKind"), QStringList({"Delivery", "Edit"}));
    QCOMPARE(w.find<QLineEdit>("stockQtyInput")->text(), QString("13.0"));

    // Saving the form afterwards keeps the delivered stock.
    QTest::mouseClick(w.find<QPushButton>("saveProductButton"), Qt::LeftButton);
    QTRY_VERIFY(!session.form().isOpen());
    QVERIFY(w.settled());
    // A form still holding the old 10 would have set the stock back. The two movements are the
    // opening stock and the delivery, so saving the form recorded no third.
    QCOMPARE(stockOf(f, shelf.malt), 13.0);
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM stock_movements WHERE product_id = ?", {shelf.malt}),
             std::string("2"));
}

// Makes a main() with a QApplication that runs the slots. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(StockScreensTest)
#include "test_stock_screens.moc"
