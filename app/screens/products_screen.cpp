/*
 * Holds the open form, its price inputs and the messages as plain state, and has rebuild() copy
 * that state into the widgets. Slots for scanning, editing and saving change the state first and
 * then call rebuild(), which makes, updates or drops the form card. Requests run as coroutines on
 * the GUI thread; the screen may be destroyed while one is suspended, so each keeps a QPointer to
 * it and tests that before touching members again. Loaded categories and vendors go to the card
 * when they arrive, or when a card is made later.
 */
#include "screens/products_screen.h"

#include "api/api_client.h"
#include "api/json.h"
#include "components/await_dialog.h"
#include "components/confirm_dialog.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "components/picked_file.h"
#include "components/scroll_page.h"
#include "components/section_card.h"
#include "components/transient_message.h"
#include "models/business_settings.h"
#include "models/price_suggestion.h"
#include "models/product_save_body.h"
#include "models/record_list.h"
#include "screens/products/category_dialog.h"
#include "screens/products/product_list.h"
#include "services/catalogue_loader.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace brisklane {

namespace {

/// The list keeps at least this height however tall the form above it grows; the page scrolls.
constexpr int listMinimumHeight = 440;

const QString pharmacyProfile = QStringLiteral("PHARMACY");

// A missing "found", or one that is not a boolean, counts as not found, so the scanned code then
// opens as a new product.
bool isFound(const Json& answer) {
    const auto found = answer.find("found");
    return found != answer.end() && found->is_boolean() && found->get<bool>();
}

// Returns a reference, so the null value for a missing member is static and outlives the call.
const Json& memberOrNull(const Json& answer, const char* key) {
    static const Json none;
    const auto member = answer.find(key);
    return member != answer.end() ? *member : none;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Members are initialised in the order the header declares them: m_column comes before m_page,
// because makeScrollPage() must have created the scroll area before findChild() can look for it.
// The catalogue starts empty instead of null, so products() can be read before the first load
// ends.
ProductsScreen::ProductsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_products(std::make_shared<const ProductCatalogue>())
    , m_scan(new QLineEdit)
    , m_scanMessageLabel(new QLabel)
    , m_column(makeScrollPage(this))
    , m_page(findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
    , m_list(new ProductList) {
    setObjectName(QStringLiteral("productsScreen"));

    auto* add = new QPushButton(themedIcon(QStringLiteral("add"), &AppTokens::text),
                                QStringLiteral("Add product manually"));
    add->setObjectName(QStringLiteral("addProductButton"));
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, &ProductsScreen::openBlank);

    m_list->setMinimumHeight(listMinimumHeight);
    m_column->addWidget(new PageHeader(
        QStringLiteral("Products"),
        QStringLiteral(
            "Scan a barcode to review an existing item, or scan an unknown code to add it."),
        add));
    m_column->addWidget(buildScanCard());
    // The list takes the spare height. It follows the header and the scan card, which is why
    // rebuild() inserts the form card at index 2.
    m_column->addWidget(m_list, 1);

    connect(m_list, &ProductList::editClicked, this, &ProductsScreen::editExisting);
    connect(m_list, &ProductList::deleteClicked, this, &ProductsScreen::remove);
    connect(&m_state, &AppState::changed, this, &ProductsScreen::showSettings);

    // Settings and rights are applied before the loads start, so the first rows shown already have
    // their currency symbol and delete right.
    showSettings();
    rebuild();
    refresh();
    loadCategories();
    loadVendors();
}

QWidget* ProductsScreen::buildScanCard() {
    m_scan->setObjectName(QStringLiteral("scanInput"));
    m_scan->setPlaceholderText(QStringLiteral("Scan or type a barcode…"));
    m_scan->addAction(themedIcon(QStringLiteral("search"), &AppTokens::textMuted),
                      QLineEdit::LeadingPosition);
    connect(m_scan, &QLineEdit::returnPressed, this, [this] { onScanSubmit(m_scan->text()); });

    auto* lookUpButton = new QPushButton(QStringLiteral("Look up"));
    lookUpButton->setObjectName(QStringLiteral("lookUpButton"));
    lookUpButton->setCursor(Qt::PointingHandCursor);
    lookUpButton->setAutoDefault(false);
    connect(lookUpButton, &QPushButton::clicked, this, [this] { onScanSubmit(m_scan->text()); });

    m_scanMessageLabel->setObjectName(QStringLiteral("scanMessage"));
    m_scanMessageLabel->setWordWrap(true);
    // The accent, through the palette the theme sets, so it follows every theme change.
    m_scanMessageLabel->setStyleSheet(
        QStringLiteral("color: palette(highlight); font-size: 13px;"));

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_scan, 1);
    row->addWidget(lookUpButton);

    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(row);
    layout->addWidget(m_scanMessageLabel);
    auto* card = new SectionCard(box, 16);
    card->setObjectName(QStringLiteral("scanCard"));
    return card;
}

bool ProductsScreen::isPharmacy() const {
    const auto& settings = m_state.settings();
    return settings && settings->businessProfile == pharmacyProfile;
}

// Runs at the start and on each change of the app state. It leaves the form and prices alone, so a
// settings change does not disturb what is being typed. With no user signed in, deleting is off.
void ProductsScreen::showSettings() {
    const auto& settings = m_state.settings();
    m_list->setCurrencySymbol(currencySymbolOf(settings));
    const auto& user = m_state.user();
    m_list->setCanDelete(user && user->isSuperAdmin());
    if (m_formCard)
        m_formCard->setPharmacy(isPharmacy());
}

// Shows the state: the scan message, and the form card while a form is open.
void ProductsScreen::rebuild() {
    m_scanMessageLabel->setText(m_scanMessage.value_or(QString()));
    m_scanMessageLabel->setVisible(m_scanMessage.has_value());
    // A card is made once per opened form and then updated in place; making a new one on each edit
    // would destroy the input being typed in.
    if (m_form && !m_formCard) {
        m_formCard = new ProductFormCard(m_mode, *m_form, m_prices);
        connect(m_formCard, &ProductFormCard::edited, this, &ProductsScreen::formEdited);
        connect(m_formCard, &ProductFormCard::markupChosen, this, &ProductsScreen::markupChosen);
        connect(m_formCard, &ProductFormCard::costEdited, this, &ProductsScreen::costEdited);
        connect(m_formCard, &ProductFormCard::marginEdited, this, &ProductsScreen::marginEdited);
        connect(m_formCard, &ProductFormCard::sellingEdited, this, &ProductsScreen::sellingEdited);
        connect(m_formCard, &ProductFormCard::photoClicked, this,
                &ProductsScreen::pickProductImage);
        connect(m_formCard, &ProductFormCard::addCategoryClicked, this,
                &ProductsScreen::addCategoryDialog);
        connect(m_formCard, &ProductFormCard::saveClicked, this, &ProductsScreen::save);
        connect(m_formCard, &ProductFormCard::cancelClicked, this, &ProductsScreen::cancelForm);
        // The lists may have arrived before this card existed, so it gets what is held now; a load
        // that ends later calls showChoices() itself.
        m_formCard->showChoices(m_categories, m_vendors);
        m_formCard->setPharmacy(isPharmacy());
        m_column->insertWidget(2, m_formCard);
        m_formCard->show();
    } else if (!m_form) {
        dropFormCard();
    }
    // A card left at this point implies an open form, since the branch above drops it otherwise;
    // that is what allows *m_form here.
    if (m_formCard) {
        m_formCard->showForm(*m_form, m_prices);
        m_formCard->showStatus(m_error, m_saving);
    }
}

// Drops the form card; it goes once control is back in the event loop, as its own buttons may
// be what closed it. Until then it is out of the page and no longer heard, so nothing it still
// reports can reach the form that replaced it.
void ProductsScreen::dropFormCard() {
    if (!m_formCard)
        return;
    m_formCard->disconnect(this);
    m_formCard->hide();
    m_formCard->setParent(nullptr);
    m_formCard->deleteLater();
    // The null pointer is what makes the next rebuild() create a new card.
    m_formCard = nullptr;
}

// Every input of a newly opened form starts from its values; what the previous form held is
// dropped.
void ProductsScreen::openForm(ProductFormMode mode, ProductForm form, PriceInputs prices) {
    // An open card is dropped even if the mode stays the same, because rebuild() would otherwise
    // reuse it for the new form. This function makes no card itself: its callers set or clear the
    // messages and then call rebuild().
    dropFormCard();
    m_mode = mode;
    m_form = std::move(form);
    m_prices = std::move(prices);
    // The card opens above the list: the page goes back to its top, where the card is.
    m_page->verticalScrollBar()->setValue(0);
}

void ProductsScreen::openBlank() {
    openForm(ProductFormMode::create, ProductForm{}, PriceInputs{});
    m_scanMessage.reset();
    m_error.reset();
    rebuild();
}

void ProductsScreen::editExisting(const Product& product) {
    openForm(ProductFormMode::edit, ProductForm::fromProduct(product), PriceInputs::of(product));
    m_scanMessage.reset();
    m_error.reset();
    rebuild();
}

void ProductsScreen::cancelForm() {
    // m_mode and m_prices keep their old values; openForm() overwrites both before another card is
    // made.
    m_form.reset();
    m_scanMessage.reset();
    m_error.reset();
    rebuild();
}

// Form edits

void ProductsScreen::formEdited(const ProductForm& form) {
    // The card sends the whole form, which replaces the held one. Without an open form there is
    // nothing to update, and storing the value would open one.
    if (!m_form)
        return;
    m_form = form;
    rebuild();
}

void ProductsScreen::markupChosen(const std::optional<QString>& marginType) {
    if (!m_form)
        return;
    m_form->marginType = marginType;
    recalculatePrice();
}

void ProductsScreen::costEdited(const QString& text) {
    m_prices.cost = text;
    recalculatePrice();
}

void ProductsScreen::marginEdited(const QString& text) {
    m_prices.margin = text;
    recalculatePrice();
}

// Stores the text with no recalculation, so a price typed by hand stands until the cost, margin or
// markup changes and gives a new suggestion.
void ProductsScreen::sellingEdited(const QString& text) {
    m_prices.selling = text;
}

void ProductsScreen::recalculatePrice() {
    if (!m_form)
        return;
    // Without a suggestion the selling price stays as it is. The rebuild below runs either way,
    // since the markup or an input may have changed.
    if (const auto price =
            suggestedSellingPrice(m_form->marginType, m_prices.cost, m_prices.margin))
        m_prices.selling = *price;
    rebuild();
}

// Loading

void ProductsScreen::refresh() {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. quietly() catches what the load throws, as no caller is left to do so.
    quietly(loadProducts());
}

void ProductsScreen::loadCategories() {
    quietly(loadCategoryList());
}

void ProductsScreen::loadVendors() {
    quietly(loadVendorList());
}

// Runs one background load, counted while it runs. A load that fails leaves the screen as it
// was, with no message.
QCoro::Task<> ProductsScreen::quietly(QCoro::Task<> load) {
    const QPointer self{this};
    // A counter and not a flag, as loads overlap: the constructor starts three, and isLoading()
    // stays true until the last one ends.
    ++m_loadsRunning;
    try {
        co_await std::move(load);
    } catch (...) {
        // Background loads fail silently.
    }
    // The screen may have been destroyed during the wait, and its counter with it.
    if (self)
        --m_loadsRunning;
}

QCoro::Task<> ProductsScreen::loadProducts() {
    const QPointer self{this};
    SharedCatalogue catalogue = co_await fetchProductCatalogue(*m_state.api());
    if (!self)
        co_return;
    // Screen and list share one read-only catalogue. A failed fetch throws before this line, so
    // the previous products stay on show.
    m_products = std::move(catalogue);
    m_list->showProducts(m_products);
}

QCoro::Task<> ProductsScreen::loadCategoryList() {
    const QPointer self{this};
    const Json answer = co_await m_state.api()->listCategories();
    if (!self)
        co_return;
    m_categories = recordsFrom<Category>(answer, "categories");
    if (m_formCard)
        m_formCard->showChoices(m_categories, m_vendors);
}

QCoro::Task<> ProductsScreen::loadVendorList() {
    const QPointer self{this};
    const Json answer = co_await m_state.api()->listVendors();
    if (!self)
        co_return;
    m_vendors = recordsFrom<Vendor>(answer, "vendors");
    if (m_formCard)
        m_formCard->showChoices(m_categories, m_vendors);
}

// Scanning

void ProductsScreen::onScanSubmit(const QString& text) {
    // Blanks around the code are cut, so " 123 " is looked up as "123". A code of blanks alone
    // becomes empty and just clears the messages.
    lookUp(text.trimmed());
}

// Lookups are not queued: each one that completes opens its own result.
QCoro::Task<> ProductsScreen::lookUp(QString code) {
    // The code is taken by value because the coroutine outlives the call that started it; a
    // reference to the caller's temporary would dangle after the first co_await.
    const QPointer self{this};
    m_error.reset();
    m_scanMessage.reset();
    rebuild();
    if (code.isEmpty())
        co_return;
    try {
        const Json answer = co_await m_state.api()->lookupBarcode(code);
        if (!self)
            co_return;
        // Either branch replaces a form that is already open. For an unknown code "123" the form
        // opens in create mode with that barcode and empty prices, and the message says that "123"
        // is new.
        if (isFound(answer)) {
            const Product product = Product::fromJson(memberOrNull(answer, "product"));
            openForm(ProductFormMode::edit, ProductForm::fromProduct(product),
                     PriceInputs::of(product));
            m_scanMessage = QStringLiteral("Existing product found — review and update ") +
                            quoted(product.name) + QStringLiteral(".");
        } else {
            openForm(ProductFormMode::create, ProductForm{.barcode = code}, PriceInputs{});
            m_scanMessage = QStringLiteral("Barcode ") + quoted(code) +
                            QStringLiteral(" is new — fill in the details to add it.");
        }
        rebuild();
    } catch (...) {
        // A failed lookup is not reported; the screen stays as it was.
    }
}

// Saving

void ProductsScreen::save() {
    // While a save runs, further clicks do nothing. The form, prices and mode are passed as
    // copies, so typing during the request does not alter what is sent.
    if (m_form && !m_saving)
        saveForm(*m_form, m_prices, m_mode);
}

QCoro::Task<> ProductsScreen::saveForm(ProductForm form, PriceInputs prices, ProductFormMode mode) {
    const QPointer self{this};
    m_error.reset();
    rebuild();
    // Checked before m_saving is set, so a refused form can be corrected and saved again at once,
    // with no request sent.
    if (const std::optional<QString> invalid = productFormError(form, prices)) {
        m_error = invalid;
        rebuild();
        co_return;
    }
    m_saving = true;
    rebuild();
    try {
        // Built inside the try, so a failure here ends in the form's error text like a failed
        // request. The pharmacy profile is read at the time of saving, not when the form was
        // opened.
        const Json body = productSaveBody(form, prices, isPharmacy());
        ApiClient& api = *m_state.api();
        if (mode == ProductFormMode::edit)
            co_await api.updateProduct(form.productId.value_or(QString()), body);
        else
            co_await api.createProduct(body);
        if (!self)
            co_return;
        // Reached after the service has accepted the product. The scan field is emptied for the
        // next code, and m_saving goes down before the reload, so another form can be saved while
        // the list still loads.
        m_form.reset();
        m_scanMessage.reset();
        m_scan->clear();
        m_saving = false;
        rebuild();
        // quietly() keeps a failed reload out of the catch below, which would otherwise report an
        // error for a product that was saved.
        co_await quietly(loadProducts());
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_error = errorText(error);
    }
    // After a failure the form stays open with its values and the error, ready for another try.
    m_saving = false;
    rebuild();
}

// Deleting

void ProductsScreen::remove(const Product& product) {
    removeProduct(product);
}

// The product is a copy, because the caller's reference need not last while the question is open
// and the list may reload meanwhile.
QCoro::Task<> ProductsScreen::removeProduct(Product product) {
    const QPointer self{this};
    const bool confirmed =
        co_await confirmAction(this, QStringLiteral("Delete product?"),
                               QStringLiteral("Delete ") + quoted(product.name) +
                                   QStringLiteral("? This cannot be undone."),
                               QStringLiteral("Cancel"), QStringLiteral("Delete"));
    if (!self || !confirmed)
        co_return;
    try {
        co_await m_state.api()->deleteProduct(product.id);
        if (!self)
            co_return;
        // The row goes by loading the catalogue again, not by taking it out here, so the list
        // shows what the service holds.
        co_await quietly(loadProducts());
    } catch (...) {
        // A failed delete is not reported; the list stays as it was.
    }
}

// Categories

void ProductsScreen::addCategoryDialog() {
    addCategory();
}

QCoro::Task<> ProductsScreen::addCategory() {
    const QPointer self{this};
    // The dialog is a child of the screen and goes with it, so both pointers are tested after the
    // wait.
    const QPointer dialog = new CategoryDialog(this);
    const int result = co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    // deleteLater() acts once control is back in the event loop, so the name can still be read on
    // the next line.
    dialog->deleteLater();
    const QString name = dialog->name();
    if (result != QDialog::Accepted || name.isEmpty())
        co_return;
    try {
        const Json answer = co_await m_state.api()->createCategory(name);
        if (!self)
            co_return;
        const Category category = Category::fromJson(memberOrNull(answer, "category"));
        // The new category is added to the held list without another fetch, then sorted into
        // place.
        m_categories.append(category);
        // Plain character-code order: capitals before lower case.
        std::stable_sort(m_categories.begin(), m_categories.end(),
                         [](const Category& a, const Category& b) { return a.name < b.name; });
        // Tests the form as it is now, since it may have been closed during the request. If one is
        // open, the new category becomes its choice; the card gets the longer list before
        // rebuild() shows that choice.
        if (m_form)
            m_form->categoryId = category.id;
        if (m_formCard)
            m_formCard->showChoices(m_categories, m_vendors);
        rebuild();
    } catch (const std::exception& error) {
        // Shown as a passing message and not through m_error, which appears on the form card and
        // would be unseen if no form is open.
        if (self)
            TransientMessage::show(this, errorText(error));
    }
}

// Photo

void ProductsScreen::pickProductImage() {
    pickPhoto();
}

QCoro::Task<> ProductsScreen::pickPhoto() {
    const QPointer self{this};
    try {
        // Built before the co_await: GCC 12 destroys an aggregate built inside a co_await
        // expression twice.
        const FileRequest request{.title = QStringLiteral("Choose a product photo"),
                                  .nameFilter = imageFileFilter,
                                  .dialogName = QStringLiteral("photoFileDialog")};
        const std::optional<PickedFile> photo = co_await pickFile(this, request);
        // A cancelled picker gives no photo, and the form may have been closed while the picker
        // was open; either way there is nothing to set.
        if (!self || !photo || !m_form)
            co_return;
        // The photo is held in the form as a data URL; choosing one uploads nothing by itself.
        m_form->imageUrl = imageDataUrl(*photo);
        rebuild();
    } catch (...) {
        // A file that cannot be read leaves the photo as it was.
    }
}

} // namespace brisklane
