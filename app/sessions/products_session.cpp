/*
 * Holds the state behind product editing: the catalogue, the choices of category and vendor, one
 * form entry and the stock history that belongs to it. Scans, new products and edits all open the
 * form through openEntry(), which keeps the history in step with the product shown. Edits copy the
 * current entry, change the copy and hand it back to the form session. Requests run as coroutines
 * that hold a QPointer to the session and check it after a wait before touching members. A
 * successful save or delete is followed by a fresh load of the catalogue.
 */
#include "sessions/products_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "api/json.h"
#include "models/business_settings.h"
#include "models/price_suggestion.h"
#include "models/product_save_body.h"
#include "models/record_list.h"
#include "models/shortest_decimal.h"
#include "services/catalogue_loader.h"
#include "state/app_state.h"

#include <algorithm>

namespace brisklane {

namespace {

const QString pharmacyProfile = QStringLiteral("PHARMACY");

// A missing or non-boolean "found" counts as not found, so an answer holding "found": "yes" leads
// to a new product. The type is checked first because get<bool>() throws on other types.
bool isFound(const Json& answer) {
    const auto found = answer.find("found");
    return found != answer.end() && found->is_boolean() && found->get<bool>();
}

// The result refers into the answer, or to a static null that outlives the call, so the answer
// must live as long as the result is used.
const Json& memberOrNull(const Json& answer, const char* key) {
    static const Json none;
    const auto member = answer.find(key);
    return member != answer.end() ? *member : none;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

ProductEntry entryOf(const Product& product) {
    return {ProductFormMode::edit, ProductForm::fromProduct(product), PriceInputs::of(product)};
}

} // namespace

ProductsSession::ProductsSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_products(std::make_shared<const ProductCatalogue>()) {}

bool ProductsSession::isPharmacy() const {
    const auto& settings = m_state.settings();
    // Until settings are there, the business counts as not being a pharmacy.
    return settings && settings->businessProfile == pharmacyProfile;
}

void ProductsSession::showScanMessage(std::optional<QString> message) {
    m_scanMessage = std::move(message);
    emit scanMessageChanged();
}

// Opening and closing

void ProductsSession::openEntry(ProductEntry entry, bool tracksStock) {
    // The id is copied out before the entry is moved into the form. It stays empty for a new
    // product or one without tracked stock, and then no history is loaded.
    const std::optional<QString> reviewed =
        entry.mode == ProductFormMode::edit && tracksStock ? entry.form.productId : std::nullopt;
    // The history is replaced before the form opens and announced after, so a listener that reads
    // both finds the same product. It starts without movements, and loadHistory() fills it in.
    m_history = reviewed ? std::optional(StockHistory{.productId = *reviewed}) : std::nullopt;
    m_form.open(std::move(entry));
    emit stockHistoryChanged();
    if (reviewed)
        loadHistory(*reviewed);
}

void ProductsSession::openBlank() {
    openEntry({}, false);
    showScanMessage(std::nullopt);
    m_form.clearError();
}

void ProductsSession::editExisting(const Product& product) {
    openEntry(entryOf(product), !product.unlimitedStock);
    showScanMessage(std::nullopt);
    m_form.clearError();
}

void ProductsSession::cancelForm() {
    m_form.close();
    m_history.reset();
    emit stockHistoryChanged();
    showScanMessage(std::nullopt);
    m_form.clearError();
}

// Form edits

void ProductsSession::editForm(const ProductForm& form) {
    if (!m_form.isOpen())
        return;
    // Only the form part is replaced; the entry's mode and its price inputs stay as they are.
    ProductEntry entry = *m_form.form();
    entry.form = form;
    m_form.edit(std::move(entry));
}

void ProductsSession::setPhoto(const QString& dataUrl) {
    if (!m_form.isOpen())
        return;
    ProductForm form = m_form.form()->form;
    form.imageUrl = dataUrl;
    editForm(form);
}

void ProductsSession::chooseMarkup(const std::optional<QString>& marginType) {
    if (!m_form.isOpen())
        return;
    ProductEntry entry = *m_form.form();
    entry.form.marginType = marginType;
    // The margin type must be in the form before the price is worked out, because
    // recalculatePrice() reads the entry afresh.
    m_form.edit(std::move(entry));
    recalculatePrice();
}

// The member pointer picks which price input receives the text, so cost, margin and selling price
// share one path.
void ProductsSession::editPrices(QString PriceInputs::*input, const QString& text, bool suggest) {
    if (!m_form.isOpen())
        return;
    ProductEntry entry = *m_form.form();
    entry.prices.*input = text;
    m_form.edit(std::move(entry));
    if (suggest)
        recalculatePrice();
}

void ProductsSession::editCost(const QString& text) {
    editPrices(&PriceInputs::cost, text, true);
}

void ProductsSession::editMargin(const QString& text) {
    editPrices(&PriceInputs::margin, text, true);
}

void ProductsSession::editSelling(const QString& text) {
    // No suggestion is asked for here, as it could overwrite the selling price just typed.
    editPrices(&PriceInputs::selling, text, false);
}

void ProductsSession::recalculatePrice() {
    if (!m_form.isOpen())
        return;
    ProductEntry entry = *m_form.form();
    // Without a suggestion, the selling price stays as it was.
    if (const auto price =
            suggestedSellingPrice(entry.form.marginType, entry.prices.cost, entry.prices.margin))
        entry.prices.selling = *price;
    m_form.edit(std::move(entry));
}

// Loading

void ProductsSession::refresh() {
    quietly(loadProducts());
}

void ProductsSession::loadCategories() {
    quietly(loadCategoryList());
}

void ProductsSession::loadVendors() {
    quietly(loadVendorList());
}

// Runs one background load, counted while it runs.
QCoro::Task<> ProductsSession::quietly(QCoro::Task<> load) {
    const QPointer self{this};
    // A counter rather than a flag lets loads overlap: with products and vendors both on their way
    // it is 2, and isLoading() stays true until the second one ends. Swallowing exceptions below
    // makes sure the count is taken back after a failure too.
    ++m_loadsRunning;
    try {
        co_await std::move(load);
    } catch (...) {
        // Background loads fail silently.
    }
    if (self)
        --m_loadsRunning;
}

QCoro::Task<> ProductsSession::loadProducts() {
    const QPointer self{this};
    // An exception passes through to quietly(), before m_products is touched, so the earlier
    // catalogue stays in use. The category and vendor loads below work the same way.
    SharedCatalogue catalogue = co_await fetchProductCatalogue(*m_state.api());
    if (!self)
        co_return;
    m_products = std::move(catalogue);
    emit productsChanged();
}

QCoro::Task<> ProductsSession::loadCategoryList() {
    const QPointer self{this};
    const Json answer = co_await m_state.api()->listCategories();
    if (!self)
        co_return;
    m_categories = recordsFrom<Category>(answer, "categories");
    emit choicesChanged();
}

QCoro::Task<> ProductsSession::loadVendorList() {
    const QPointer self{this};
    const Json answer = co_await m_state.api()->listVendors();
    if (!self)
        co_return;
    m_vendors = recordsFrom<Vendor>(answer, "vendors");
    emit choicesChanged();
}

// Scanning

void ProductsSession::lookUp(const QString& text) {
    findCode(text.trimmed());
}

// Lookups are not queued: each one that completes opens its own result.
QCoro::Task<> ProductsSession::findCode(QString code) {
    // The code is held by value, since the trimmed text passed by lookUp() is gone once this
    // coroutine first waits.
    const QPointer self{this};
    m_form.clearError();
    showScanMessage(std::nullopt);
    if (code.isEmpty())
        co_return;
    try {
        const Json answer = co_await m_state.api()->lookupBarcode(code);
        if (!self)
            co_return;
        if (isFound(answer)) {
            const Product product = Product::fromJson(memberOrNull(answer, "product"));
            openEntry(entryOf(product), !product.unlimitedStock);
            showScanMessage(QStringLiteral("Existing product found — review and update ") +
                            quoted(product.name) + QStringLiteral("."));
        } else {
            // The scanned code is carried into the new form. There is no stock to track yet, so no
            // history is opened.
            openEntry({ProductFormMode::create, ProductForm{.barcode = code}, PriceInputs{}},
                      false);
            showScanMessage(QStringLiteral("Barcode ") + quoted(code) +
                            QStringLiteral(" is new — fill in the details to add it."));
        }
    } catch (...) {
        // A failed lookup is not reported; the screen stays as it was.
    }
}

// Saving

void ProductsSession::save() {
    saveEntry();
}

QCoro::Task<> ProductsSession::saveEntry() {
    const QPointer self{this};
    const FormSession<ProductEntry>::Send send =
        [this](const ProductEntry& entry) -> QCoro::Task<> {
        // The body is built from the entry the form session passes in, and the pharmacy setting is
        // read at the moment of sending.
        const Json body = productSaveBody(entry.form, entry.prices, isPharmacy());
        ApiClient& api = *m_state.api();
        if (entry.mode == ProductFormMode::edit)
            co_await api.updateProduct(entry.form.productId.value_or(QString()), body);
        else
            co_await api.createProduct(body);
    };
    const bool done = co_await m_form.save(send);
    // Unless the save succeeded, the history and scan message are left alone.
    if (!self || !done)
        co_return;
    m_history.reset();
    emit stockHistoryChanged();
    showScanMessage(std::nullopt);
    // This goes out before the catalogue is loaded again, so the scan field does not wait for that
    // load.
    emit saved();
    co_await quietly(loadProducts());
}

// Deleting

void ProductsSession::remove(const Product& product) {
    removeProduct(product);
}

// The product is copied because the caller's reference may point into a catalogue that is replaced
// during the wait.
QCoro::Task<> ProductsSession::removeProduct(Product product) {
    const QPointer self{this};
    try {
        co_await m_state.api()->deleteProduct(product.id);
        if (!self)
            co_return;
        // Reached only when the delete succeeded; a failed reload is swallowed by quietly() and
        // keeps the old catalogue.
        co_await quietly(loadProducts());
    } catch (...) {
        // A failed delete is not reported; the list stays as it was.
    }
}

// Categories

void ProductsSession::addCategory(const QString& name) {
    createCategory(name);
}

QCoro::Task<> ProductsSession::createCategory(QString name) {
    const QPointer self{this};
    std::optional<QString> refusal;
    try {
        const Json answer = co_await m_state.api()->createCategory(name);
        if (!self)
            co_return;
        const Category category = Category::fromJson(memberOrNull(answer, "category"));
        // The new category is added locally from the answer, without another list request. The
        // sort covers the whole list, and being stable it puts the new one after others of the
        // same name.
        m_categories.append(category);
        // Plain character-code order: capitals before lower case.
        std::stable_sort(m_categories.begin(), m_categories.end(),
                         [](const Category& a, const Category& b) { return a.name < b.name; });
        // The choices are announced before the form selects the new id, so a screen already has
        // the entry when the form refers to it.
        emit choicesChanged();
        if (m_form.isOpen()) {
            ProductForm form = m_form.form()->form;
            form.categoryId = category.id;
            editForm(form);
        }
    } catch (const std::exception& error) {
        refusal = errorText(error);
    }
    // The failure may arrive after the session is gone, so the text is kept in a local and emitted
    // only if the session still exists.
    if (self && refusal)
        emit categoryRefused(*refusal);
}

// Stock

void ProductsSession::stockEntered(const QHash<QString, double>& stockAfter) {
    // The catalogue is loaded again whether or not a form is open, as the booked stocks may
    // concern other products.
    refresh();
    if (!m_form.isOpen() || m_form.form()->mode != ProductFormMode::edit)
        return;
    ProductEntry entry = *m_form.form();
    const QString id = entry.form.productId.value_or(QString());
    // With stocks for products A and B, a form reviewing C is left untouched.
    if (!stockAfter.contains(id))
        return;
    // Only the stock text changes in the copied entry, so other unsaved edits survive.
    entry.form.stockQty = shortestDecimalText(stockAfter.value(id));
    m_form.edit(std::move(entry));
    // A product with unlimited stock has no history here, so there is nothing to load again.
    if (m_history && m_history->productId == id)
        loadHistory(id);
}

QCoro::Task<> ProductsSession::loadHistory(QString productId) {
    const QPointer self{this};
    // Each load remembers its own number. If load 1 is still waiting when load 2 starts, the
    // counter is 2, and the answer to load 1 is dropped below however late it comes.
    const int load = ++m_historyLoads;
    std::optional<QList<StockMovement>> movements;
    std::optional<QString> error;
    try {
        const Json answer = co_await m_state.api()->productMovements(productId);
        movements = recordsFrom<StockMovement>(answer, "movements");
    } catch (const std::exception& failure) {
        error = QStringLiteral("Could not load the stock history. ") + errorText(failure);
    }
    // The form may have been closed or moved to another product during the wait; m_history is then
    // empty or holds a different id, and this answer no longer belongs on screen.
    if (!self || load != m_historyLoads || !m_history || m_history->productId != productId)
        co_return;
    // A history shown stays until the new one is in; a failed reload keeps it.
    if (movements)
        m_history->movements = std::move(movements);
    // The error shows only when there are no movements to show: a failed first load sets it, while
    // a failed reload keeps the earlier movements and clears it.
    m_history->error = m_history->movements ? std::nullopt : error;
    emit stockHistoryChanged();
}

} // namespace brisklane
