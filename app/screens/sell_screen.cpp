/*
 * Runs a sale at the till, from finding products to charging, holding or resuming the cart. The
 * search input filters the cards and also submits barcodes; a card tapped, a code known here and a
 * code the service knows all end in addToCart(). The service's products land in m_loaded, and
 * m_catalogue is worked out from it for the cards, the barcode search and resumed carts. Slots
 * start coroutines and return at once; after a wait these check a QPointer to the screen before
 * touching it again, because the screen may have been destroyed meanwhile.
 */
#include "screens/sell_screen.h"

#include "api/api_client.h"
#include "api/raw_answer.h"
#include "components/await_dialog.h"
#include "components/confirm_dialog.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "components/text_style.h"
#include "components/wedge_scanner.h"
#include "models/business_settings.h"
#include "models/record_list.h"
#include "models/staff_roles.h"
#include "screens/sell/cart_panel.h"
#include "screens/sell/held_sales_dialog.h"
#include "screens/sell/hold_sale_dialog.h"
#include "screens/sell/not_found_banner.h"
#include "screens/sell/product_grid.h"
#include "screens/sell/sale_success_dialog.h"
#include "services/catalogue_loader.h"
#include "services/checkout.h"
#include "services/kept_answers.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int wideColumns = 4;
constexpr int narrowColumns = 2;
// Also bounds the count above the cards, which is of the cards shown and not of all matches: 30
// matches read "12 items".
constexpr std::size_t cardLimit = 12;

// Only exactly one drops the plural: 0 gives "0 items", 1 gives "1 item".
QString countText(std::size_t count) {
    return QString::number(count) + QStringLiteral(" item") +
           (count == 1 ? QString() : QStringLiteral("s"));
}

// The content is resized to the viewport's width and there is no horizontal bar, so content whose
// minimum width is larger is cut off rather than scrolled to.
QScrollArea* plainScroll() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace

// Members are initialised in the order the class declares them, and that order matters:
// buildFindArea() uses the search input, banner, count and grid, and the cart panel refers to
// m_cart, so these must be declared first. The empty catalogue lets filtering and barcode lookup
// dereference m_catalogue before the first load has answered.
SellScreen::SellScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_loaded(std::make_shared<const ProductCatalogue>())
    , m_catalogue(m_loaded)
    , m_search(new QLineEdit)
    , m_banner(new NotFoundBanner)
    , m_count(styledLabel(QString(), TextStyle::muted))
    , m_grid(new ProductGrid)
    , m_cartPanel(new CartPanel(m_cart))
    , m_findArea(buildFindArea())
    , m_wideRow(new QWidget)
    , m_findScroll(plainScroll())
    , m_cartScroll(plainScroll())
    , m_narrowScroll(plainScroll())
    , m_narrowColumn(nullptr) {
    setObjectName(QStringLiteral("sellScreen"));
    setProperty("surfaceRole", "page");
    // A QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    m_cartScroll->setFixedWidth(cartWidth);
    m_findScroll->setObjectName(QStringLiteral("findScroll"));
    m_narrowScroll->setObjectName(QStringLiteral("narrowScroll"));
    auto* wideLayout = new QHBoxLayout(m_wideRow);
    wideLayout->setContentsMargins(0, 0, 0, 0);
    // The cards already keep half a gap at their right edge, so the two together put 20 pixels
    // between the cards and the cart.
    wideLayout->setSpacing(20 - ProductGrid::gap / 2);
    wideLayout->addWidget(m_findScroll, 1);
    wideLayout->addWidget(m_cartScroll, 0);

    auto* narrowContent = new QWidget;
    m_narrowColumn = new QVBoxLayout(narrowContent);
    m_narrowColumn->setContentsMargins(0, 0, 0, 0);
    m_narrowColumn->setSpacing(16);
    // applyLayout() inserts the find area at 0 and the cart at 1, ahead of this stretch, which
    // keeps both at the top when the column is taller than they are.
    m_narrowColumn->addStretch(1);
    m_narrowScroll->setWidget(narrowContent);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(20);
    layout->addWidget(new PageHeader(
        QStringLiteral("New sale"),
        QStringLiteral("Scan a barcode, search, or tap an item to add it to the cart.")));
    layout->addWidget(m_wideRow, 1);
    layout->addWidget(m_narrowScroll, 1);

    connect(m_search, &QLineEdit::textChanged, this, &SellScreen::refilter);
    connect(m_search, &QLineEdit::returnPressed, this,
            [this] { onBarcodeSubmit(m_search->text()); });
    connect(m_grid, &ProductGrid::productTapped, this, &SellScreen::addToCart);
    connect(m_banner, &NotFoundBanner::notifyClicked, this, &SellScreen::notifyAdmin);
    connect(m_cartPanel, &CartPanel::chargeClicked, this, &SellScreen::checkout);
    connect(m_cartPanel, &CartPanel::holdClicked, this, &SellScreen::holdCurrentSale);
    connect(m_cartPanel, &CartPanel::heldSalesClicked, this, &SellScreen::showHeldSalesDialog);
    connect(&m_state, &AppState::changed, this, &SellScreen::showSettings);
    // Sales sent or queued change the stock shown; once the service answers again, its lists.
    m_reload.setSingleShot(true);
    // start() on a running timer begins the pause anew, so a burst of outbox changes leads to one
    // load, a second after the last of them.
    m_reload.setInterval(reloadPause);
    connect(&m_reload, &QTimer::timeout, this, &SellScreen::load);
    connect(&m_state, &AppState::outboxChanged, this, [this] {
        // The waiting quantities are known on the till, so the stock is corrected at once, offline
        // too; only the reload needs the service.
        showStock();
        if (!m_state.isOffline())
            m_reload.start();
    });

    showSettings();
    refilter();
    // m_wide is still empty here, so this call always places the two halves, whichever layout
    // applies.
    applyLayout();
    // A code scanned while the search input has the focus arrives through its own Enter.
    connect(new WedgeScanner(m_search, this), &WedgeScanner::scanned, this,
            [this](const QString& code) {
                // Setting the text makes a scan look like typed input: the code stays readable
                // when nothing is found, and submitBarcode() clears it once a product is added.
                m_search->setText(code);
                onBarcodeSubmit(code);
            });
    load();
}

// Fills in the widgets the constructor has just created. The returned area has no parent yet;
// applyLayout() puts it in its place.
QWidget* SellScreen::buildFindArea() {
    m_search->setObjectName(QStringLiteral("searchInput"));
    m_search->setPlaceholderText(QStringLiteral("Scan barcode or search by name…"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(themedIcon(QStringLiteral("search"), &AppTokens::textMuted),
                        QLineEdit::LeadingPosition);
    m_count->setObjectName(QStringLiteral("itemCount"));

    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("findArea"));
    auto* layout = new QVBoxLayout(area);
    // The cards keep half a gap inside their cells: the other rows line up with the cards.
    const int half = ProductGrid::gap / 2;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const auto inset = [half](QWidget* widget) {
        auto* box = new QHBoxLayout;
        box->setContentsMargins(half, 0, half, 0);
        box->addWidget(widget);
        return box;
    };
    layout->addLayout(inset(m_search));
    layout->addLayout(inset(m_banner));
    layout->addLayout(inset(m_count));
    layout->addWidget(m_grid);
    layout->addStretch(1);
    return area;
}

bool SellScreen::isWideLayout() const {
    return width() >= wideLayoutWidth;
}

// Runs on every resize step, which is cheap because applyLayout() returns unless the width has
// crossed the limit.
void SellScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout();
}

// Moves the two halves between the row of two scroll areas and the one scrolling column.
void SellScreen::applyLayout() {
    // With the limit at 860, going from 900 to 870 changes nothing, while going from 870 to 850
    // moves both halves into the column.
    const bool wide = isWideLayout();
    if (m_wide == wide)
        return;
    m_wide = wide;
    m_grid->setColumns(wide ? wideColumns : narrowColumns);
    if (wide) {
        m_narrowColumn->removeWidget(m_findArea);
        m_narrowColumn->removeWidget(m_cartPanel);
        m_findScroll->setWidget(m_findArea);
        m_cartScroll->setWidget(m_cartPanel);
    } else {
        // takeWidget() gives up a half without deleting it. A scroll area owns the widget it holds
        // and deletes it when given another, so the halves must be taken out before they move.
        m_findScroll->takeWidget();
        m_cartScroll->takeWidget();
        m_narrowColumn->insertWidget(0, m_findArea);
        m_narrowColumn->insertWidget(1, m_cartPanel);
    }
    // Changing a widget's parent hides it, so both halves have to be shown again.
    m_findArea->show();
    m_cartPanel->show();
    m_wideRow->setVisible(wide);
    m_narrowScroll->setVisible(!wide);
}

// Zero until the business settings are there, so totals then carry no tax.
double SellScreen::taxRate() const {
    const auto& settings = m_state.settings();
    return settings ? settings->taxRate : 0.0;
}

// Runs whenever the app state changes. The banner is included because what it offers depends on
// the signed-in user's role.
void SellScreen::showSettings() {
    m_cartPanel->setContext(currencySymbolOf(m_state.settings()), taxRate());
    m_grid->setCurrencySymbol(currencySymbolOf(m_state.settings()));
    showBanner();
}

// The pointers come from m_catalogue and are only good while that catalogue lives, which is why
// refilter() passes the shared catalogue to the grid along with them.
std::vector<const Product*> SellScreen::filtered() const {
    return m_catalogue->filtered(m_search->text(), cardLimit);
}

// The stock shown is the service's less what the sales waiting on this till took.
void SellScreen::showStock() {
    // Always starts from m_loaded, never from the previous result, so waiting sales are taken off
    // once: with 10 loaded and 3 waiting, a second call still shows 7.
    m_catalogue = lessTaken(m_loaded, m_state.quantitiesWaiting());
    refilter();
}

void SellScreen::refilter() {
    std::vector<const Product*> shown = filtered();
    m_count->setText(countText(shown.size()));
    m_grid->setProducts(m_catalogue, std::move(shown));
}

void SellScreen::showBanner() {
    const auto& user = m_state.user();
    m_banner->showCode(m_notFound, user && roles::canAddProducts(user->role), m_notified);
}

void SellScreen::setError(const std::optional<QString>& message) {
    m_error = message;
    m_cartPanel->setError(message);
}

void SellScreen::setBusy(bool busy) {
    m_busy = busy;
    m_cartPanel->setBusy(busy);
}

// Serves held sales as well as charged ones.
void SellScreen::clearCart() {
    m_cart.clearAfterSale();
    m_cartPanel->refresh();
}

// Loading

void SellScreen::load() {
    // A QCoro task starts at once and runs on after its returned object is dropped. The slots here
    // rely on that to start work without waiting for it.
    loadQuietly();
}

QCoro::Task<> SellScreen::loadQuietly() {
    try {
        co_await loadLists();
    } catch (...) {
        // A background load that fails leaves the screen as it was.
    }
}

// Products first: without them the printers and the held count are not asked for.
QCoro::Task<> SellScreen::loadLists() {
    const QPointer self{this};
    // A count rather than a flag, since loads can overlap: one started by the timer may still run
    // when a sale starts another, and isLoading() must stay true until both have ended.
    ++m_loadsRunning;
    // Counted down however the load ends, unless the screen went first.
    const auto finished = qScopeGuard([self] {
        if (self)
            --self->m_loadsRunning;
    });
    ApiClient& api = *m_state.api();
    // Has no try of its own: a failure here ends the whole load and reaches the caller, which
    // decides whether to show it.
    SharedCatalogue catalogue = co_await fetchKeptCatalogue(m_state);
    if (!self)
        co_return;
    m_loaded = std::move(catalogue);
    showStock();

    // From here each request has its own try, so one that fails keeps the earlier value and the
    // next is still made.
    try {
        const QByteArray answer = co_await fetchKept(m_state, QStringLiteral("printers"),
                                                     QStringLiteral("/api/printers"));
        if (!self)
            co_return;
        m_printers = recordsFrom<PrinterConfig>(answerObjectOf(answer), "printers");
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }

    try {
        // Kept for the receipts of sales made while the service is out of reach.
        co_await fetchSellingRules(m_state);
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }

    try {
        const Json answer = co_await api.listHeldSales();
        if (!self)
            co_return;
        const auto held = answer.find("heldSales");
        // An answer without a "heldSales" array leaves the count alone instead of setting it to
        // zero.
        if (held != answer.end() && held->is_array()) {
            m_heldCount = static_cast<int>(held->size());
            m_cartPanel->setHeldCount(m_heldCount);
        }
    } catch (const std::exception&) {
        // The count stays as it was.
    }
}

// Barcodes

void SellScreen::onBarcodeSubmit(const QString& text) {
    submitBarcode(text.trimmed());
}

// Looks in the till's own catalogue first and asks the service only for a code it lacks. The
// search input is cleared only when a product was added. A blank code returns before the resets
// below, so Enter on an empty input leaves the banner and any error in place.
QCoro::Task<> SellScreen::submitBarcode(QString code) {
    if (code.isEmpty())
        co_return;
    const QPointer self{this};
    m_notFound.reset();
    m_notified = false;
    setError(std::nullopt);
    showBanner();

    if (const Product* local = m_catalogue->findByBarcode(code)) {
        addToCart(*local);
        m_search->clear();
        co_return;
    }
    // Offline the products kept last are all the till has.
    if (m_state.isOffline()) {
        m_notFound = code;
        showBanner();
        co_return;
    }
    try {
        const Json answer = co_await m_state.api()->lookupBarcode(code);
        if (!self)
            co_return;
        const auto found = answer.find("found");
        // Anything but a boolean true counts as not found. A true answer without a "product"
        // throws from at() and ends in the catch below, with nothing added.
        if (found != answer.end() && found->is_boolean() && found->get<bool>()) {
            addToCart(Product::fromJson(answer.at("product")));
            m_search->clear();
        } else {
            m_notFound = code;
            showBanner();
        }
    } catch (...) {
        // Any other failure ends the submission quietly; the code stays in the search input.
    }
}

void SellScreen::notifyAdmin() {
    if (m_notFound)
        reportMissing(*m_notFound);
}

// Takes the code by value, because m_notFound may be reset by the next scan while the request is
// still running.
QCoro::Task<> SellScreen::reportMissing(QString code) {
    const QPointer self{this};
    try {
        co_await m_state.api()->reportMissingProduct(code);
        if (!self)
            co_return;
        m_notified = true;
        showBanner();
    } catch (...) {
        // The button stays, so the cashier can try again.
    }
}

// Whatever way the product came, adding it ends the search for a missing code, so the banner's
// state is reset first.
void SellScreen::addToCart(const Product& product) {
    m_notFound.reset();
    m_notified = false;
    showBanner();
    m_cart.add(product);
    m_cartPanel->refresh();
}

// Checkout

void SellScreen::checkout() {
    // chargeCart() runs up to its first wait before it returns and sets m_busy before that, so a
    // second click cannot start another charge.
    if (!m_busy)
        chargeCart();
}

QCoro::Task<> SellScreen::chargeCart() {
    const QPointer self{this};
    setError(std::nullopt);
    // Checked before the screen turns busy, so a refused cart stays editable and needs no clean-up
    // on this path.
    if (const auto refusal = m_cart.checkoutError(taxRate())) {
        setError(refusal);
        co_return;
    }
    setBusy(true);
    try {
        const QString key = m_cart.chargeKey();
        const ChargedSale sale = co_await chargeSale(m_state, m_cart, key);
        if (!self)
            co_return;
        // Printing runs beside the receipt dialog; the sale never waits for the printer.
        printReceiptIfPossible(sale.receipt);
        // The sale is recorded or kept: the next customer's scans start a new cart while the
        // receipt is still on screen.
        clearCart();
        // The screen stays busy until the receipt is closed and any reload is done: the new cart
        // can be filled meanwhile, but checkout() and holdCurrentSale() ignore it.
        co_await receiptClosed(sale.receipt);
        if (!self)
            co_return;
        // A queued sale has not reached the service, so its lists would not reflect it yet;
        // showStock() takes the waiting quantities off instead.
        if (!sale.queued)
            co_await loadLists();
    } catch (const std::exception& error) {
        // A charge that throws never reaches clearCart(), so the cart is kept for another try.
        if (self)
            setError(errorText(error));
    }
    if (self)
        setBusy(false);
}

void SellScreen::showReceipt(const Json& receipt) {
    receiptClosed(receipt);
}

// Finishes when the receipt dialog closes. m_receiptDialog lets the printer set-up wait for that
// same dialog. The dialog is a child of the screen and may be destroyed with it, hence the check
// before deleteLater().
QCoro::Task<> SellScreen::receiptClosed(Json receipt) {
    const QPointer dialog = new SaleSuccessDialog(std::move(receipt), this);
    m_receiptDialog = dialog.data();
    co_await awaitDialog(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

// Held sales

void SellScreen::holdCurrentSale() {
    if (!m_busy && !m_cart.isEmpty())
        holdCart();
}

QCoro::Task<> SellScreen::holdCart() {
    const QPointer self{this};
    const QPointer dialog = new HoldSaleDialog(this);
    const int result = co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    // Deletion waits for the event loop, and note() is read below before the request suspends, so
    // the dialog is still there to answer.
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return;
    try {
        co_await m_state.api()->holdSale(m_cart.holdBody(dialog->note()));
        if (!self)
            co_return;
        // Reached only once the service has accepted the held sale; if that fails the cart stays
        // on screen.
        clearCart();
        co_await loadLists();
    } catch (const std::exception& error) {
        if (self)
            setError(errorText(error));
    }
}

void SellScreen::showHeldSalesDialog() {
    pickHeldSale();
}

// Asks the service for the list afresh, as m_heldCount holds only a number. The dialog's outcome
// is read from its two choices; a dialog closed without either changes nothing.
QCoro::Task<> SellScreen::pickHeldSale() {
    const QPointer self{this};
    QList<HeldSale> held;
    try {
        held = recordsFrom<HeldSale>(co_await m_state.api()->listHeldSales(), "heldSales");
    } catch (const std::exception& error) {
        if (self)
            setError(errorText(error));
        co_return;
    }
    if (!self)
        co_return;
    const QPointer dialog = new HeldSalesDialog(held, currencySymbolOf(m_state.settings()), this);
    co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    dialog->deleteLater();
    if (const auto chosen = dialog->resumeChoice())
        resumeHeldSale(*chosen);
    else if (const auto id = dialog->discardChoice())
        discardHeldSale(*id);
}

void SellScreen::resumeHeldSale(const HeldSale& held) {
    resumeInto(held);
}

// Owns its copy of the held sale, since the caller's goes away as soon as this coroutine first
// waits, for example on the question about replacing the cart.
QCoro::Task<> SellScreen::resumeInto(HeldSale held) {
    const QPointer self{this};
    if (!m_cart.isEmpty()) {
        const bool replace = co_await confirmAction(
            this, QStringLiteral("Replace current cart?"),
            QStringLiteral("There's already a cart on screen. Resuming this held sale will "
                           "replace it — hold the current cart first if you need it."),
            QStringLiteral("Cancel"), QStringLiteral("Replace"));
        if (!self || !replace)
            co_return;
    }
    // Matched against the catalogue as it is now, after the question was answered. With one
    // product gone, skipped is 1 and the message tells of it while the rest is in the cart; with
    // 0, any earlier error is cleared.
    const int skipped = m_cart.resume(held, *m_catalogue);
    m_cartPanel->refresh();
    setError(skipped >= 1 ? std::optional<QString>(
                                QString::number(skipped) +
                                QStringLiteral(" item(s) from this held sale are no longer "
                                               "available and were left out."))
                          : std::nullopt);
}

void SellScreen::discardHeldSale(const QString& id) {
    discard(id);
}

QCoro::Task<> SellScreen::discard(QString id) {
    const QPointer self{this};
    try {
        co_await m_state.api()->discardHeldSale(id);
        if (!self)
            co_return;
        // Brings the held count up to date.
        co_await loadLists();
    } catch (const std::exception& error) {
        if (self)
            setError(errorText(error));
    }
}

} // namespace brisklane
