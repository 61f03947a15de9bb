/*
 * Tests the products screen by driving its real widgets with keys and clicks, then comparing what
 * the inputs show, what the session holds and what the service's database has stored. ScreenWindow
 * carries most tests: it shows the screen for a fixture's state, finds widgets by object name and
 * waits for requests to finish. A test usually prepares data through the service, opens the
 * window, waits until it is settled, acts, and waits again before it looks at the result. The
 * fixture must be created before the window and so outlives it, because the window uses the
 * fixture's client until its destructor ends.
 */
#include "api/api_client.h"
#include "api/json.h"
#include "components/app_badge.h"
#include "components/error_banner.h"
#include "components/labelled_field.h"
#include "components/transient_message.h"
#include "models/product_save_body.h"
#include "screens/products/category_dialog.h"
#include "screens/products/photo_tile.h"
#include "screens/products/product_form_card.h"
#include "screens/products/product_list.h"
#include "screens/products/product_list_model.h"
#include "screens/products/product_list_view.h"
#include "screens/products/products_screen.h"
#include "screens/products/thumbnail_cache.h"
#include "sell_fixture.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using RowButton = ProductListView::RowButton;

/// The products screen, shown, against the fixture's service.
struct ScreenWindow {
    // Keeps a reference to the state's client and owns the screen it creates. Failing to show the
    // screen only warns; the test's own checks decide whether that matters.
    explicit ScreenWindow(AppState& state)
        : api(*state.api())
        , screen(new ProductsScreen(state)) {
        screen->resize(1200, 900);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen))
            qWarning("the screen was not shown");
    }

    // Requests still on their way would never resume once the client is gone.
    ~ScreenWindow() {
        // The screen goes first so that it can start no further requests, then the event loop runs
        // until the replies still open are gone. After ten seconds this gives up with a warning.
        delete screen;
        if (!QTest::qWaitFor([this] { return api.findChildren<QNetworkReply*>().isEmpty(); },
                             10000))
            qWarning("requests were still running when the window closed");
    }

    /// Waits until the lists are in and nothing is being sent.
    bool settled() const {
        // Runs the event loop while it waits, which lets replies arrive. The two conditions
        // complement each other: the session reports its own loading, and the reply objects cover
        // whatever else is on its way, such as a save. Gives false after ten seconds, so callers
        // wrap it in QVERIFY.
        return QTest::qWaitFor(
            [this] {
                return !screen->session().isLoading() &&
                       api.findChildren<QNetworkReply*>().isEmpty();
            },
            10000);
    }

    // Looks for both the type and the object name, and gives null when no child has both. Most
    // callers use the result at once, so the widget must exist by then; the form's inputs do so
    // only while a form is open.
    template <typename W> W* find(const char* name) const {
        return screen->findChild<W*>(QString::fromLatin1(name));
    }
    QLineEdit* input(const char* name) const { return find<QLineEdit>(name); }

    /// Replaces the input's text key by key, as a user does.
    void type(const char* name, const QString& text) const {
        // Selecting everything and pressing Backspace clears the old text, so an empty new text
        // just empties the input. Each key is an edit of its own, which matters where an edit
        // triggers a calculation.
        QLineEdit* field = input(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Enters a code by hand in the scan field and confirms it with Return. The code is typed
    // exactly as given, spaces included.
    void scan(const QString& code) const {
        type("scanInput", code);
        QTest::keyClick(input("scanInput"), Qt::Key_Return);
    }

    // Calls the button's own click, so it works wherever the button lies, but it does nothing when
    // the button is disabled.
    void click(const char* name) const { find<QAbstractButton>(name)->click(); }

    /// Picks an entry as the user does, which reports it as activated.
    void choose(const char* name, int index) const {
        // Setting the index from code does not emit activated, which Qt keeps for choices made by
        // the user. It is therefore emitted by hand, after the index so that a listener already
        // sees the new entry.
        QComboBox* combo = find<QComboBox>(name);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    ProductsSession& session() const { return screen->session(); }
    /// The open form's values; none while it is closed.
    std::optional<ProductForm> form() const {
        // Returns a copy, so a form kept by a test does not change with later typing.
        const auto& entry = session().form().form();
        return entry ? std::optional(entry->form) : std::nullopt;
    }
    // Needs an open form, as it reads the entry without checking; tests check form() or wait for
    // it first.
    ProductFormMode mode() const { return session().form().form()->mode; }

    ProductListView* view() const { return screen->productList()->view(); }

    void clickRowButton(int row, RowButton button) const {
        // The row buttons are rectangles of the view rather than widgets, so the mouse event goes
        // to the viewport at the centre of the rectangle. The row has to be in sight.
        const QRect rect = view()->buttonRect(row, button);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The list shows the session's products in the same order, so the position there is also the
    // row. Gives -1 for an unknown name. Look the row up again after the list has changed.
    int rowOf(const QString& name) const {
        const auto& products = screen->session().products()->products();
        for (std::size_t i = 0; i < products.size(); ++i)
            if (products[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    // Borrowed from the state, while the screen below belongs to this struct.
    ApiClient& api;
    ProductsScreen* screen;
};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QString text(const std::optional<QString>& value) {
    return value.value_or(QStringLiteral("<none>"));
}

/// Adds a product through the service, as the form would.
QString createProduct(SellFixture& f, Json body) {
    // Goes straight to the service, past the screen's form, so the screen knows the product only
    // if it loads its list afterwards.
    const Json answer = awaitTask(f.state.api()->createProduct(std::move(body)));
    return q(answer.at("product").at("id").get<std::string>());
}

QString createCategory(SellFixture& f, const QString& name) {
    const Json answer = awaitTask(f.state.api()->createCategory(name));
    return q(answer.at("category").at("id").get<std::string>());
}

void useProfile(SellFixture& f, const std::string& profile) {
    // The service stores the profile first; the state then has to fetch the settings again, or a
    // screen would still follow the old one.
    awaitTask(f.state.api()->updateSettings({{"businessProfile", profile}}));
    awaitTask(f.state.refreshSettings());
}

// Counts in the database itself, so a wrong list on the screen cannot hide a product that was or
// was not stored.
int productCount(SellFixture& f) {
    return std::stoi(f.scalar("SELECT COUNT(*) FROM products"));
}

// Encodes a small one-coloured image in memory and returns it in the data URL form in which a
// product carries its photo.
QString pngDataUrl(const QColor& colour) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QStringList comboTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class ProductsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void aKnownCodeOpensTheProductForReview();
    void anUnknownCodeOpensANewFormWithTheCode();
    void aScannerIsHeardUnlessATextInputHasTheFocus();
    void thePriceFollowsTheMarkup_data();
    void thePriceFollowsTheMarkup();
    void settingThePriceByHandKeepsItAndSendsNoMargin();
    void theSaveBodyFollowsTheProfile_data();
    void theSaveBodyFollowsTheProfile();
    void aPharmacyExpiryThatIsNoDateIsRefusedBeforeSending();
    void aCategoryAddedThroughTheDialogIsSortedAndSelected();
    void onlyASuperAdminDeletes();
    void rowsShowPriceStockAndDetailAndOpenForEditing();
    void photosArePickedShownAndRemoved();
    void theListMakesThumbnailsOnlyForRowsInSight();
};

void ProductsScreenTest::aKnownCodeOpensTheProductForReview() {
    SellFixture f;
    // The category must exist before the product, which refers to it by id.
    const QString drinks = createCategory(f, "Drinks");
    const QString id = createProduct(f, Json{{"barcode", "5901234123457"},
                                             {"name", "Malt drink"},
                                             {"categoryId", drinks.toStdString()},
                                             {"costPrice", 200},
                                             {"sellingPrice", 250},
                                             {"marginType", "PERCENT"},
                                             {"marginValue", 25},
                                             {"stockQty", 12},
                                             {"lowStockThreshold", 5},
                                             {"expiryDate", "2026-08-01"}});
    ScreenWindow w(f.state);
    QVERIFY(w.settled());

    // The spaces around the code are ignored in the lookup, yet they stay in the field, as checked
    // further down.
    w.scan("  5901234123457 ");
    // Return only starts the lookup, so the test waits for the form instead of checking at once.
    QTRY_VERIFY(w.form().has_value());
    QCOMPARE(w.mode(), ProductFormMode::edit);
    QCOMPARE(text(w.session().scanMessage()),
             QString("Existing product found — review and update \"Malt drink\"."));
    QCOMPARE(w.find<QLabel>("scanMessage")->text(), text(w.session().scanMessage()));
    QCOMPARE(w.find<QLabel>("formTitle")->text(), QString("Review / update product"));
    const ProductForm form = *w.form();
    QCOMPARE(text(form.productId), id);
    QCOMPARE(text(form.categoryId), drinks);
    // Numbers of an existing product appear with a decimal, 12 as "12.0", whereas the default in a
    // new form is a plain "5".
    QCOMPARE(form.stockQty, QString("12.0"));
    QCOMPARE(form.lowStockThreshold, QString("5.0"));
    QCOMPARE(form.expiryDate, QString("2026-08-01"));
    QCOMPARE(w.input("costPriceInput")->text(), QString("200.0"));
    QCOMPARE(w.input("marginValueInput")->text(), QString("25.0"));
    QCOMPARE(w.input("sellingPriceInput")->text(), QString("250.0"));
    QCOMPARE(w.find<QComboBox>("categoryInput")->currentText(), QString("Drinks"));
    QVERIFY(w.find<LabelledField>("marginField")->isVisible());
    QCOMPARE(w.find<LabelledField>("marginField")->label(), QString("Margin %"));
    // Outside the pharmacy profile the pharmacy inputs are not shown.
    QVERIFY(!w.find<QWidget>("pharmacyFields")->isVisible());
    // The scan field keeps its text until a save succeeds.
    QCOMPARE(w.input("scanInput")->text(), QString("  5901234123457 "));

    // Unlimited stock disables the stock inputs.
    w.click("unlimitedStockInput");
    // Their values are kept out of reach, not cleared: the switch says they do not count for now.
    QVERIFY(!w.input("stockQtyInput")->isEnabled());
    QVERIFY(!w.input("lowStockInput")->isEnabled());

    // Changes one field and leaves the others as they were loaded, so the save must go to the
    // product under review.
    w.type("nameInput", "Malt drink 33cl");
    w.click("saveProductButton");
    QTRY_VERIFY(!w.form().has_value());
    QVERIFY(w.settled());
    // Still one product: the save updated the existing record and did not add a second one.
    QCOMPARE(productCount(f), 1);
    QCOMPARE(f.scalar("SELECT name FROM products WHERE id = ?", {id.toStdString()}),
             std::string("Malt drink 33cl"));
    QCOMPARE(f.scalar("SELECT unlimited_stock FROM products"), std::string("1"));
    // A successful save is what empties the scan field and removes the message, ready for the next
    // code.
    QVERIFY(w.input("scanInput")->text().isEmpty());
    QVERIFY(!w.session().scanMessage());
    QVERIFY(!w.screen->formCard());
    QCOMPARE(w.session().products()->products().front().name, QString("Malt drink 33cl"));
}

void ProductsScreenTest::anUnknownCodeOpensANewFormWithTheCode() {
    SellFixture f;
    ScreenWindow w(f.state);
    QVERIFY(w.settled());

    // No product has this code, so it moves into a new form, without the spaces around it.
    w.scan("  NEW-123 ");
    QTRY_VERIFY(w.form().has_value());
    QCOMPARE(w.mode(), ProductFormMode::create);
    QCOMPARE(text(w.session().scanMessage()),
             QString("Barcode \"NEW-123\" is new — fill in the details to add it."));
    QCOMPARE(w.find<QLabel>("formTitle")->text(), QString("New product"));
    QCOMPARE(w.input("barcodeInput")->text(), QString("NEW-123"));
    // The low stock level is filled in by default, but the selling price starts empty and has to
    // be entered.
    QCOMPARE(w.input("lowStockInput")->text(), QString("5"));
    QVERIFY(w.input("sellingPriceInput")->text().isEmpty());

    // A save without a selling price is refused before anything is sent.
    w.type("nameInput", "Plantain chips");
    // Checked without waiting, because the refusal happens before any request is sent.
    w.click("saveProductButton");
    QCOMPARE(text(w.session().form().error()), QString("Name and selling price are required."));
    QCOMPARE(w.find<ErrorBanner>("productFormError")->message(), text(w.session().form().error()));

    // A blank scan clears the message and the error and leaves the form alone.
    w.scan("   ");
    // The blank text counts as a scan that looks nothing up: it tidies away both texts but must
    // not throw away what was typed.
    QVERIFY(!w.session().scanMessage());
    QVERIFY(!w.session().form().error());
    QCOMPARE(w.input("nameInput")->text(), QString("Plantain chips"));

    // Cancel closes the form and keeps the scan field's text.
    w.click("cancelProductButton");
    QVERIFY(!w.form());
    QCOMPARE(w.input("scanInput")->text(), QString("   "));

    // Scans the same code again after the cancel to show that nothing of the abandoned form, such
    // as its name, comes back.
    w.scan("NEW-123");
    QTRY_VERIFY(w.form().has_value());
    // Opening a form starts every input afresh.
    QVERIFY(w.input("nameInput")->text().isEmpty());
    w.type("nameInput", "Plantain chips");
    // Only an empty price is refused. Text that is no number gets through and is stored as 0, as
    // the database shows below.
    w.type("sellingPriceInput", "letters");
    w.type("stockQtyInput", "40");
    w.click("saveProductButton");
    QTRY_VERIFY(!w.form().has_value());
    QVERIFY(w.settled());
    QCOMPARE(f.scalar("SELECT barcode FROM products"), std::string("NEW-123"));
    QCOMPARE(std::stod(f.scalar("SELECT selling_price FROM products")), 0.0);
    QCOMPARE(std::stod(f.scalar("SELECT stock_qty FROM products")), 40.0);
    // The heading counts the new product, so the list was loaded again after the save.
    QCOMPARE(w.screen->productList()->heading(), QString("All products (1)"));
}

// The scanner types into whatever has the focus; a text input keeps what is typed into it.
void ProductsScreenTest::aScannerIsHeardUnlessATextInputHasTheFocus() {
    SellFixture f;
    createProduct(
        f, Json{{"barcode", "5901234123457"}, {"name", "Malt drink"}, {"sellingPrice", 250}});
    ScreenWindow w(f.state);
    // Keys reach the focused widget only in an active window, and being exposed is not enough for
    // that.
    QVERIFY(QTest::qWaitForWindowActive(w.screen));
    QVERIFY(w.settled());

    w.click("addProductButton");
    // A checkbox can have the focus but takes no text, so the screen has to treat the keys as a
    // scan.
    w.find<QCheckBox>("unlimitedStockInput")->setFocus();
    // The shared helper, not ScreenWindow::scan: it is told no field, so the keys go wherever the
    // focus is.
    brisklane::testing::scan("5901234123457");
    // A new form is already open, so waiting for any form would succeed at once. The product id
    // appears only when the scanned product has replaced it.
    QTRY_VERIFY(w.form() && w.form()->productId);
    QCOMPARE(w.mode(), ProductFormMode::edit);
    QCOMPARE(w.form()->name, QString("Malt drink"));
    QCOMPARE(w.input("scanInput")->text(), QString("5901234123457"));
    QVERIFY(!w.find<QCheckBox>("unlimitedStockInput")->isChecked());

    // Remembered to show that the next scan neither looks up another product nor closes this one.
    const std::optional<QString> reviewed = w.form()->productId;
    w.input("nameInput")->setFocus();
    brisklane::testing::scan("NEW-999");
    QVERIFY(w.settled());
    // The characters are added at the end of the name like ordinary typing, and the scan field
    // still holds the earlier code.
    QCOMPARE(w.input("nameInput")->text(), QString("Malt drinkNEW-999"));
    QCOMPARE(w.form()->name, QString("Malt drinkNEW-999"));
    QCOMPARE(w.form()->productId, reviewed);
    QCOMPARE(w.input("scanInput")->text(), QString("5901234123457"));
}

void ProductsScreenTest::thePriceFollowsTheMarkup_data() {
    QTest::addColumn<int>("markup");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("typedPrice");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("marginLabel");
    // The markup number is the position in the choice: 0 for a price set by hand, 1 for a
    // percentage, 2 for a flat amount. With 25 percent the cost grows key by key from 2 to 20 to
    // 200, and the price follows from 2.50 to 25.00 to 250.00.
    QTest::newRow("percent") << 1 << "25"
                             << ""
                             << "200"
                             << "250.00"
                             << "Margin %";
    // The amount is added to the cost: 200 plus 30 gives 230.00.
    QTest::newRow("flat") << 2 << "30"
                          << ""
                          << "200"
                          << "230.00"
                          << "Markup amount";
    // Without a margin there is nothing to work out, so the typed 199 stays, and it is not
    // rewritten as "199.00" either.
    QTest::newRow("empty margin keeps the price") << 1 << ""
                                                  << "199"
                                                  << "200"
                                                  << "199"
                                                  << "Margin %";
    // The 999 lasts only until the cost changes; 100 plus 10 percent then replaces it with 110.00.
    QTest::newRow("a hand-typed price gives way to the next cost edit") << 1 << "10"
                                                                        << "999"
                                                                        << "100"
                                                                        << "110.00"
                                                                        << "Margin %";
    // With the cost taken as 0, the flat amount alone remains as the price.
    QTest::newRow("a cost that is no number counts as 0") << 2 << "30"
                                                          << ""
                                                          << "abc"
                                                          << "30.00"
                                                          << "Markup amount";
    // No markup is chosen, so editing the cost leaves the typed 180 alone.
    QTest::newRow("price set by hand") << 0 << ""
                                       << "180"
                                       << "200"
                                       << "180"
                                       << "";
}

// The inputs are typed in the order margin, price, cost: every cost keystroke suggests again.
void ProductsScreenTest::thePriceFollowsTheMarkup() {
    QFETCH(int, markup);
    QFETCH(QString, margin);
    QFETCH(QString, typedPrice);
    QFETCH(QString, cost);
    QFETCH(QString, expected);
    QFETCH(QString, marginLabel);
    SellFixture f;
    ScreenWindow w(f.state);
    // There is no wait for the lists here: the form opens without them, and prices do not depend
    // on them.
    w.click("addProductButton");
    QVERIFY(w.screen->formCard());

    w.choose("markupInput", markup);
    auto* marginField = w.find<LabelledField>("marginField");
    QCOMPARE(marginField->isVisible(), markup != 0);
    QCOMPARE(w.find<QLabel>("suggestedNote")->isVisible(), markup != 0);
    // The margin input can be typed into only while a markup is chosen, as it is hidden otherwise.
    if (markup != 0) {
        QCOMPARE(marginField->label(), marginLabel);
        w.type("marginValueInput", margin);
    }
    // Comes before the cost, so that the cost edits have a typed price to replace or to keep.
    if (!typedPrice.isEmpty())
        w.type("sellingPriceInput", typedPrice);
    w.type("costPriceInput", cost);
    QCOMPARE(w.input("sellingPriceInput")->text(), expected);
    // The session's value is what gets saved, so it must match the text on the screen.
    QCOMPARE(w.session().form().form()->prices.selling, expected);
}

void ProductsScreenTest::settingThePriceByHandKeepsItAndSendsNoMargin() {
    SellFixture f;
    ScreenWindow w(f.state);
    w.click("addProductButton");
    w.choose("markupInput", 1);
    w.type("marginValueInput", "25");
    w.type("costPriceInput", "200");
    QCOMPARE(w.input("sellingPriceInput")->text(), QString("250.00"));

    // Going back to a price set by hand keeps the last suggestion, 250.00, as the price. The 25
    // typed as margin is no longer used.
    w.choose("markupInput", 0);
    QVERIFY(!w.find<LabelledField>("marginField")->isVisible());
    QCOMPARE(w.input("sellingPriceInput")->text(), QString("250.00"));
    w.type("nameInput", "Groundnut oil");
    w.click("saveProductButton");
    QTRY_VERIFY(!w.form().has_value());
    QVERIFY(w.settled());
    // In SQL, joining anything with NULL gives NULL. COALESCE turns each missing value into the
    // word null first, so the result shows that both columns are empty.
    QCOMPARE(f.scalar("SELECT COALESCE(margin_type, 'null') || '/' || "
                      "COALESCE(margin_value, 'null') FROM products"),
             std::string("null/null"));
    QCOMPARE(std::stod(f.scalar("SELECT selling_price FROM products")), 250.0);
}

void ProductsScreenTest::theSaveBodyFollowsTheProfile_data() {
    QTest::addColumn<bool>("pharmacy");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("expected");
    // The start is the same in every row: the name without its spaces, no barcode or vendor, and a
    // selling price of 0.0 because "letters" is no number.
    const QString head =
        R"({"barcode":null,"name":"Amoxil 500mg","categoryId":"c1","vendorId":null,)"
        R"("costPrice":200.0,"sellingPrice":0.0,"marginType":"PERCENT",)";
    const QString stock = R"("stockQty":7.0,"lowStockThreshold":0.0,"unlimitedStock":true,)";
    // Expiry, batch and the prescription mark are all filled in on the form, yet outside the
    // pharmacy profile they are sent as null, null and false.
    QTest::newRow("retail sends no pharmacy fields")
        << false << "2025-03-31"
        << "B-7"
        << "25"
        << head + R"("marginValue":25.0,)" + stock +
               R"("expiryDate":null,"batchNumber":null,"prescriptionOnly":false,"imageUrl":null})";
    // A date without a time is sent as midnight of that day, down to milliseconds.
    QTest::newRow("pharmacy sends them")
        << true << "2025-03-31"
        << "B-7"
        << "25"
        << head + R"("marginValue":25.0,)" + stock +
               R"("expiryDate":"2025-03-31T00:00:00.000","batchNumber":"B-7",)"
               R"("prescriptionOnly":true,"imageUrl":null})";
    // Covers three cases at once: a time typed after the date is kept, an empty batch number
    // becomes null, and so does the margin "x", which is no number.
    QTest::newRow("pharmacy expiry with a time")
        << true << "2025-03-31 14:05"
        << ""
        << "x"
        << head + R"("marginValue":null,)" + stock +
               R"("expiryDate":"2025-03-31T14:05:00.000","batchNumber":null,)"
               R"("prescriptionOnly":true,"imageUrl":null})";
    // A batch number of one space is not empty and is sent unchanged, unlike the name, whose outer
    // spaces are removed.
    QTest::newRow("pharmacy without expiry")
        << true << ""
        << " "
        << ""
        << head + R"("marginValue":null,)" + stock +
               R"("expiryDate":null,"batchNumber":" ","prescriptionOnly":true,"imageUrl":null})";
}

void ProductsScreenTest::theSaveBodyFollowsTheProfile() {
    QFETCH(bool, pharmacy);
    QFETCH(QString, expiry);
    QFETCH(QString, batch);
    QFETCH(QString, margin);
    QFETCH(QString, expected);
    // Members not named here keep their defaults, which is why barcode, vendor and photo are null
    // in the expected text. The threshold "five" becomes 0.0.
    const ProductForm form{.name = "  Amoxil 500mg ",
                           .categoryId = "c1",
                           .marginType = MarginType::percent,
                           .stockQty = "7",
                           .lowStockThreshold = "five",
                           .unlimitedStock = true,
                           .expiryDate = expiry,
                           .batchNumber = batch,
                           .prescriptionOnly = true};
    // Spaces around a number do no harm: " 200 " is sent as 200.0.
    const PriceInputs prices{.cost = " 200 ", .margin = margin, .selling = "letters"};
    // Comparing the dumped text fixes the order of the members and the spelling of numbers, 200.0
    // and not 200, besides the values.
    QCOMPARE(q(productSaveBody(form, prices, pharmacy).dump()), expected);
}

void ProductsScreenTest::aPharmacyExpiryThatIsNoDateIsRefusedBeforeSending() {
    SellFixture f;
    // Done before the screen is built, so the form has its pharmacy inputs from the start.
    useProfile(f, "PHARMACY");
    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    w.click("addProductButton");
    QVERIFY(w.find<QWidget>("pharmacyFields")->isVisible());
    w.type("nameInput", "Amoxil 500mg");
    w.type("sellingPriceInput", "1200");
    // Day, month and year are in a different order from the one the form accepts.
    w.type("expiryDateInput", "31/12/2025");
    w.type("batchNumberInput", "B-7");
    w.click("prescriptionOnlyInput");
    w.click("saveProductButton");
    // Waits for anything that might have been sent, so that the count of 0 below proves that
    // nothing was saved.
    QVERIFY(w.settled());
    QCOMPARE(text(w.session().form().error()),
             QString("The expiry date must be written as YYYY-MM-DD, for example 2025-12-31."));
    QCOMPARE(w.find<ErrorBanner>("productFormError")->message(), text(w.session().form().error()));
    // The refusal must end the saving state, or the button could not be used for the second
    // attempt.
    QVERIFY(!w.session().form().isSaving());
    QCOMPARE(w.find<QPushButton>("saveProductButton")->text(), QString("Save product"));
    QCOMPARE(productCount(f), 0);

    // Only the date is corrected. The other inputs have kept their values through the refusal, as
    // the stored batch number and prescription mark show.
    w.type("expiryDateInput", "2025-12-31");
    w.click("saveProductButton");
    QTRY_VERIFY(!w.form().has_value());
    QCOMPARE(f.scalar("SELECT expiry_date || '|' || batch_number || '|' || prescription_only "
                      "FROM products"),
             std::string("2025-12-31T00:00:00.000|B-7|1"));
}

void ProductsScreenTest::aCategoryAddedThroughTheDialogIsSortedAndSelected() {
    SellFixture f;
    // Written in lower case to show the sort order: capitals come before small letters, so
    // "bakery" ends up after "Drinks".
    createCategory(f, "bakery");
    createCategory(f, "Drinks");
    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    w.click("addProductButton");
    // Searches afresh on each call and gives null once the dialog is gone, so no pointer to a
    // closed dialog is kept.
    const auto dialog = [&w] { return w.screen->findChild<CategoryDialog*>("categoryDialog"); };

    // Cancelling adds nothing.
    w.click("addCategoryButton");
    QVERIFY(dialog());
    QTest::mouseClick(dialog()->findChild<QPushButton*>("cancelCategoryButton"), Qt::LeftButton);
    // The dialog may be removed only after the click has been handled, hence the wait.
    QTRY_VERIFY(!dialog());
    QCOMPARE(w.session().categories().size(), 2);

    w.click("addCategoryButton");
    QTest::keyClicks(dialog()->findChild<QLineEdit*>("categoryNameInput"), "  Apples ");
    QTest::mouseClick(dialog()->findChild<QPushButton*>("addCategoryConfirmButton"),
                      Qt::LeftButton);
    // The name has to reach the service and come back before the list grows from two to three.
    QTRY_COMPARE(w.session().categories().size(), 3);
    QStringList names;
    for (const Category& category : w.session().categories())
        names << category.name;
    QCOMPARE(names, QStringList({"Apples", "Drinks", "bakery"}));
    auto* choice = w.find<QComboBox>("categoryInput");
    // The entry for no category stays first and takes no part in the sorting.
    QCOMPARE(comboTexts(choice), QStringList({"Uncategorized", "Apples", "Drinks", "bakery"}));
    QCOMPARE(choice->currentText(), QString("Apples"));
    // The new category is also set in the form's values, not merely shown in the choice. It is
    // first in the list because "Apples" sorts before the others.
    QCOMPARE(text(w.form()->categoryId), w.session().categories().front().id);

    // A refusal shows as a transient message; the list and the choice stay.
    w.click("addCategoryButton");
    // Differs from "Drinks" only in its first letter's case, which is still refused as the same
    // name. Return confirms the dialog just as the button does.
    QTest::keyClicks(dialog()->findChild<QLineEdit*>("categoryNameInput"), "drinks");
    QTest::keyClick(dialog()->findChild<QLineEdit*>("categoryNameInput"), Qt::Key_Return);
    QTRY_VERIFY(w.screen->window()->findChild<TransientMessage*>());
    QCOMPARE(w.screen->window()->findChild<TransientMessage*>()->text(),
             QString("A category named \"drinks\" already exists."));
    QCOMPARE(w.session().categories().size(), 3);
    QCOMPARE(choice->currentText(), QString("Apples"));
}

void ProductsScreenTest::onlyASuperAdminDeletes() {
    SellFixture f;
    f.addProduct({.name = "Malt drink"});
    f.addProduct({.name = "Sardines"});
    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    QVERIFY(w.view()->canDelete());
    // Stays valid for both attempts below, as the first one is declined and leaves the list
    // unchanged.
    const int sardines = w.rowOf("Sardines");
    QVERIFY(!w.view()->buttonRect(sardines, RowButton::remove).isEmpty());

    // Looks the dialog up each time, since every click on delete opens a new one.
    const auto confirm = [&w] { return w.screen->findChild<QDialog*>("confirmDialog"); };
    w.clickRowButton(sardines, RowButton::remove);
    QTRY_VERIFY(confirm());
    QCOMPARE(confirm()->findChild<QLabel*>("confirmTitle")->text(), QString("Delete product?"));
    QCOMPARE(confirm()->findChild<QLabel*>("confirmText")->text(),
             QString("Delete \"Sardines\"? This cannot be undone."));
    QCOMPARE(confirm()->findChild<QPushButton*>("declineButton")->text(), QString("Cancel"));
    QTest::mouseClick(confirm()->findChild<QPushButton*>("declineButton"), Qt::LeftButton);
    QTRY_VERIFY(!confirm());
    // Gives a wrongly sent delete time to arrive before the products are counted.
    QVERIFY(w.settled());
    QCOMPARE(productCount(f), 2);

    w.clickRowButton(sardines, RowButton::remove);
    QTRY_VERIFY(confirm());
    QTest::mouseClick(confirm()->findChild<QPushButton*>("acceptButton"), Qt::LeftButton);
    // The size drops only when the list has been brought up to date after the delete, so this
    // waits for the reply as well.
    QTRY_COMPARE(w.session().products()->size(), std::size_t(1));
    QCOMPARE(w.session().products()->products().front().name, QString("Malt drink"));
    QCOMPARE(productCount(f), 1);

    // Anyone else sees no "Delete", and a click where it would be does nothing.
    f.signInAs("ADMIN");
    QVERIFY(!w.view()->canDelete());
    QVERIFY(w.view()->buttonRect(0, RowButton::remove).isEmpty());
    QVERIFY(!w.view()->buttonRect(0, RowButton::edit).isEmpty());
    // Editing is still open to this user; only deleting is withheld.
    w.clickRowButton(0, RowButton::edit);
    QCOMPARE(w.mode(), ProductFormMode::edit);
}

void ProductsScreenTest::rowsShowPriceStockAndDetailAndOpenForEditing() {
    SellFixture f;
    // Stock equal to the low level already counts as low: 5 against 5 gives the warning tone.
    f.addProduct({.name = "At threshold", .price = 1500, .stock = 5, .lowStock = 5});
    // 6.4 is above 5, so the tone is neutral, and the label rounds it to "6 in stock".
    f.addProduct({.name = "Above threshold",
                  .barcode = "6151",
                  .stock = 6.4,
                  .lowStock = 5,
                  .category = "Drinks"});
    // Unlimited stock has a label and tone of its own, and no quantity is shown.
    f.addProduct({.name = "Service", .unlimited = true});
    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    QCOMPARE(w.screen->productList()->heading(), QString("All products (3)"));

    const ProductListModel* model = w.view()->productModel();
    // Finds the row by name, because the order of the list need not be the order in which the
    // products were added.
    const auto data = [&](const QString& name, int role) {
        return model->index(w.rowOf(name)).data(role);
    };
    QCOMPARE(data("At threshold", ProductListModel::priceRole).toString(), QString("₦1,500.00"));
    QCOMPARE(data("At threshold", ProductListModel::detailRole).toString(),
             QString("no barcode · uncategorized"));
    QCOMPARE(data("At threshold", ProductListModel::stockLabelRole).toString(),
             QString("5 in stock"));
    QCOMPARE(data("At threshold", ProductListModel::stockToneRole).toInt(),
             int(BadgeTone::warning));
    QCOMPARE(data("Above threshold", ProductListModel::detailRole).toString(),
             QString("6151 · Drinks"));
    QCOMPARE(data("Above threshold", ProductListModel::stockLabelRole).toString(),
             QString("6 in stock"));
    QCOMPARE(data("Above threshold", ProductListModel::stockToneRole).toInt(),
             int(BadgeTone::neutral));
    QCOMPARE(data("Service", ProductListModel::stockLabelRole).toString(), QString("Unlimited"));
    QCOMPARE(data("Service", ProductListModel::stockToneRole).toInt(), int(BadgeTone::accent));

    w.clickRowButton(w.rowOf("Above threshold"), RowButton::edit);
    QVERIFY(w.form().has_value());
    QCOMPARE(w.mode(), ProductFormMode::edit);
    QCOMPARE(w.input("nameInput")->text(), QString("Above threshold"));
    // The form shows the exact quantity, not the rounded one from the list; otherwise a save would
    // turn 6.4 into 6.
    QCOMPARE(w.input("stockQtyInput")->text(), QString("6.4"));
    QCOMPARE(w.find<QComboBox>("categoryInput")->currentText(), QString("Drinks"));

    // Another form replaces the card at once; the one it replaces no longer counts.
    w.click("addProductButton");
    // Checked without running the event loop, so the old card must be out of the screen
    // immediately and not merely due for deletion.
    QCOMPARE(w.screen->findChildren<ProductFormCard*>().size(), 1);
    QVERIFY(w.input("nameInput")->text().isEmpty());
    // Typing into the new card must change the new form only: it has no product id, so a save
    // would not touch "Above threshold".
    w.type("nameInput", "Fresh");
    QVERIFY(!w.form()->productId);
    QCOMPARE(w.form()->name, QString("Fresh"));
}

void ProductsScreenTest::photosArePickedShownAndRemoved() {
    SellFixture f;
    TempDir folder;
    // The extension is in capitals to show that its case does not matter; the photo is still taken
    // as PNG.
    const QString path = QString::fromStdString((folder / "photo.PNG").string());
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));

    ScreenWindow w(f.state);
    w.click("addProductButton");
    auto* tile = w.find<PhotoTile>("photoTile");
    QVERIFY(!tile->showsPhoto());
    QVERIFY(!w.find<QPushButton>("removePhotoButton")->isVisible());

    // Opens the dialog without blocking, so the test can go on and operate it.
    w.click("photoTile");
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = w.screen->findChild<QFileDialog*>("photoFileDialog")));
    dialog->selectFile(path);
    // Accepting through QDialog's public slot runs the file dialog's own accept.
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(w.form()->imageUrl.has_value());
    // The photo must equal the file byte for byte, which shows that it is neither scaled nor
    // encoded again on the way into the form.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(*w.form()->imageUrl,
             QString("data:image/png;base64,") + QString::fromLatin1(file.readAll().toBase64()));
    QVERIFY(tile->showsPhoto());
    QVERIFY(w.find<QPushButton>("removePhotoButton")->isVisible());

    // Takes the photo out of the form's values as well as off the tile, so the save further down
    // stores no image.
    w.click("removePhotoButton");
    QVERIFY(!w.form()->imageUrl);
    QVERIFY(!tile->showsPhoto());
    w.type("nameInput", "Tomato paste");
    w.type("sellingPriceInput", "350");
    w.click("saveProductButton");
    QTRY_VERIFY(!w.form().has_value());
    // COALESCE makes a missing image readable as the word null, which tells it apart from an empty
    // text.
    QCOMPARE(f.scalar("SELECT COALESCE(image_url, 'null') FROM products"), std::string("null"));
}

void ProductsScreenTest::theListMakesThumbnailsOnlyForRowsInSight() {
    SellFixture f;
    const std::string photo = pngDataUrl(Qt::darkGreen).toStdString();
    // Every product has a photo, and there are far more of them than the window can show, so a
    // list that made all thumbnails would stand out.
    for (int i = 0; i < 60; ++i)
        f.addProduct({.name = "Item " + std::to_string(i), .imageUrl = photo});
    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    ThumbnailCache* thumbnails = w.view()->thumbnails();
    // An upper limit for the rows seen at once, with two to spare. A viewport 680 high gives 680 /
    // 68 + 2, which is 12.
    const int inSight = w.view()->viewport()->height() / 68 + 2;
    QTRY_VERIFY(thumbnails->size() > 0);
    // First lets the work already started finish, then handles the events it left behind. Without
    // both steps the count could be taken too early and pass by luck.
    thumbnails->waitForWorkers();
    QCoreApplication::processEvents();
    QVERIFY2(thumbnails->size() <= inSight, qPrintable(QString::number(thumbnails->size())));

    // Jumps straight to the end, so the rows in between are never in sight and should get no
    // thumbnails.
    w.view()->verticalScrollBar()->setValue(w.view()->verticalScrollBar()->maximum());
    // More than one screenful shows that the first rows' thumbnails are still kept, and the limit
    // of two screenfuls below shows that the skipped rows were left out.
    QTRY_VERIFY(thumbnails->size() > inSight);
    QVERIFY(thumbnails->size() <= 2 * inSight);
}

// Widgets need a full application object, so this main differs from the one for tests without a
// window.
QTEST_MAIN(ProductsScreenTest)
#include "test_products_screen.moc"
