/*
 * Assembles the selling page and connects it to its two sessions. What the cashier does goes into
 * the sell session or opens a dialog; the sessions' change signals come back and make the widgets
 * read the current state again. The find area and the cart panel exist once each and move between
 * a wide row and a narrow scrolling column. Dialogs run in coroutines that wait for the answer and
 * then check, through QPointer, what still exists. The constructor connects first, draws once, and
 * only then loads both sessions, so their results find the listeners in place.
 */
#include "screens/sell/sell_screen.h"

#include "components/await_dialog.h"
#include "components/confirm_dialog.h"
#include "components/page_header.h"
#include "components/text_style.h"
#include "components/wedge_scanner.h"
#include "models/business_settings.h"
#include "models/staff_roles.h"
#include "screens/sell/cart_panel.h"
#include "screens/sell/held_sales_dialog.h"
#include "screens/sell/hold_sale_dialog.h"
#include "screens/sell/not_found_banner.h"
#include "screens/sell/product_grid.h"
#include "screens/sell/sale_success_dialog.h"
#include "screens/sell/shift_bar.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int wideColumns = 4;
constexpr int narrowColumns = 2;
constexpr std::size_t cardLimit = 12;

QString countText(std::size_t count) {
    // One gives "1 item"; zero and the rest take the plural, as in "0 items".
    return QString::number(count) + QStringLiteral(" item") +
           (count == 1 ? QString() : QStringLiteral("s"));
}

QScrollArea* plainScroll() {
    auto* scroll = new QScrollArea;
    // The content follows the viewport's width, which is why the horizontal scroll bar can be
    // switched off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace

// Members are initialised in the order the class declares them, and some depend on that: the shift
// session's callback and the cart panel use m_session, and buildFindArea() uses the search field,
// banner, count label and grid. Keep those ahead when members are added or moved.
SellScreen::SellScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(state)
    , m_shift(state, [this] { return m_session.defaultPrinter(); })
    , m_shiftBar(new ShiftBar(m_shift))
    , m_search(new QLineEdit)
    , m_banner(new NotFoundBanner)
    , m_count(styledLabel(QString(), TextStyle::muted))
    , m_grid(new ProductGrid)
    , m_cartPanel(new CartPanel(m_session.cart()))
    , m_findArea(buildFindArea())
    , m_wideRow(new QWidget)
    , m_findScroll(plainScroll())
    , m_cartScroll(plainScroll())
    , m_narrowScroll(plainScroll())
    , m_narrowColumn(nullptr) {
    setObjectName(QStringLiteral("sellScreen"));
    setProperty("surfaceRole", "page");
    setAttribute(Qt::WA_StyledBackground);

    m_cartScroll->setFixedWidth(cartWidth);
    m_findScroll->setObjectName(QStringLiteral("findScroll"));
    m_narrowScroll->setObjectName(QStringLiteral("narrowScroll"));
    auto* wideLayout = new QHBoxLayout(m_wideRow);
    wideLayout->setContentsMargins(0, 0, 0, 0);
    // The cards already keep half a gap inside their cells, so that half is taken off to leave 20
    // pixels visible between cards and cart.
    wideLayout->setSpacing(20 - ProductGrid::gap / 2);
    wideLayout->addWidget(m_findScroll, 1);
    wideLayout->addWidget(m_cartScroll, 0);

    auto* narrowContent = new QWidget;
    m_narrowColumn = new QVBoxLayout(narrowContent);
    m_narrowColumn->setContentsMargins(0, 0, 0, 0);
    m_narrowColumn->setSpacing(16);
    // The stretch goes in first; applyLayout() later inserts the two panels at 0 and 1, above it,
    // so spare height collects at the bottom.
    m_narrowColumn->addStretch(1);
    m_narrowScroll->setWidget(narrowContent);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(20);
    layout->addWidget(new PageHeader(
        QStringLiteral("New sale"),
        QStringLiteral("Scan a barcode, search, or tap an item to add it to the cart."),
        m_shiftBar));
    // The wide row and the narrow scroll area both sit in the layout; applyLayout() keeps one of
    // them visible.
    layout->addWidget(m_wideRow, 1);
    layout->addWidget(m_narrowScroll, 1);

    connect(m_search, &QLineEdit::textChanged, this, &SellScreen::refilter);
    // Enter submits whatever the field holds as a barcode, even if it was typed as a name search.
    connect(m_search, &QLineEdit::returnPressed, this,
            [this] { m_session.submitBarcode(m_search->text()); });
    connect(m_grid, &ProductGrid::productTapped, &m_session, &SellSession::addToCart);
    connect(m_banner, &NotFoundBanner::notifyClicked, &m_session, &SellSession::notifyAdmin);
    connect(m_cartPanel, &CartPanel::chargeClicked, &m_session, &SellSession::charge);
    connect(m_cartPanel, &CartPanel::holdClicked, this, &SellScreen::holdCurrentSale);
    connect(m_cartPanel, &CartPanel::heldSalesClicked, this, &SellScreen::showHeldSalesDialog);
    connect(&m_state, &AppState::changed, this, &SellScreen::showSettings);
    connect(m_shiftBar, &ShiftBar::openClicked, this, &SellScreen::openShift);
    connect(m_shiftBar, &ShiftBar::cashClicked, this, &SellScreen::moveShiftCash);
    connect(m_shiftBar, &ShiftBar::closeClicked, this, &SellScreen::closeShift);
    connect(&m_shift, &ShiftSession::changed, this,
            [this] { m_shiftBar->showShift(currencySymbolOf(m_state.settings())); });

    connect(&m_session, &SellSession::catalogueChanged, this, &SellScreen::refilter);
    connect(&m_session, &SellSession::cartChanged, m_cartPanel, &CartPanel::refresh);
    connect(&m_session, &SellSession::bannerChanged, this, &SellScreen::showBanner);
    connect(&m_session, &SellSession::busyChanged, this,
            [this] { m_cartPanel->setBusy(m_session.isBusy()); });
    connect(&m_session, &SellSession::errorChanged, this,
            [this] { m_cartPanel->setError(m_session.error()); });
    connect(&m_session, &SellSession::heldCountChanged, this,
            [this] { m_cartPanel->setHeldCount(m_session.heldCount()); });
    // Clearing the field changes its text, which runs refilter() and brings back the unfiltered
    // cards.
    connect(&m_session, &SellSession::codeAdded, m_search, &QLineEdit::clear);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being held.
    connect(&m_session, &SellSession::saleCharged, this,
            [this](const Json& receipt) { showReceipt(receipt); });
    connect(&m_session, &SellSession::heldSalesListed, this,
            [this](const QList<HeldSale>& held) { chooseHeldSale(held); });
    connect(&m_session, &SellSession::printerSetupOffered, this,
            [this](const std::vector<SystemPrinter>& found) { offerPrinterSetup(found); });
    connect(&m_session, &SellSession::printerSetUpAutomatically, this,
            &SellScreen::announcePrinter);

    showSettings();
    refilter();
    applyLayout();
    // A code scanned while the search input has the focus arrives through its own Enter.
    connect(new WedgeScanner(m_search, this), &WedgeScanner::scanned, this,
            [this](const QString& code) {
                // The code also goes into the field, so the cards filter by it; it stays there
                // until codeAdded clears it.
                m_search->setText(code);
                m_session.submitBarcode(code);
            });
    m_session.load();
    m_shift.load();
}

// Called from the initialiser list, so it may use only members declared before m_findArea.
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
    // Wraps a widget in a row with half a gap on each side. The grid is added without it because
    // its cells have that space already.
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

void SellScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs on every resize, but returns at once unless the width has crossed the limit: 860 is
    // wide, 859 is narrow.
    applyLayout();
}

// Moves the two halves between the row of two scroll areas and the one scrolling column.
void SellScreen::applyLayout() {
    const bool wide = isWideLayout();
    // m_wide starts empty and an empty optional equals neither true nor false, so the first call
    // always places the panels.
    if (m_wide == wide)
        return;
    m_wide = wide;
    m_grid->setColumns(wide ? wideColumns : narrowColumns);
    if (wide) {
        // On the first call the panels are not in the column yet; removeWidget() then has nothing
        // to do.
        m_narrowColumn->removeWidget(m_findArea);
        m_narrowColumn->removeWidget(m_cartPanel);
        m_findScroll->setWidget(m_findArea);
        m_cartScroll->setWidget(m_cartPanel);
    } else {
        // A scroll area owns its widget. takeWidget() gives it up without deleting it, so it has
        // to come before the panels move into the column.
        m_findScroll->takeWidget();
        m_cartScroll->takeWidget();
        m_narrowColumn->insertWidget(0, m_findArea);
        m_narrowColumn->insertWidget(1, m_cartPanel);
    }
    // Qt hides a widget when its parent changes, so both panels must be shown again after the
    // move.
    m_findArea->show();
    m_cartPanel->show();
    m_wideRow->setVisible(wide);
    m_narrowScroll->setVisible(!wide);
}

void SellScreen::showSettings() {
    m_cartPanel->setContext(currencySymbolOf(m_state.settings()), m_session.taxRate());
    m_grid->setCurrencySymbol(currencySymbolOf(m_state.settings()));
    m_shiftBar->showShift(currencySymbolOf(m_state.settings()));
    // The banner depends on the signed-in user's role, which can change along with the app state.
    showBanner();
}

// The cards shown: at most 12 products matching the search input.
void SellScreen::refilter() {
    const SharedCatalogue& catalogue = m_session.sharedCatalogue();
    std::vector<const Product*> shown = catalogue->filtered(m_search->text(), cardLimit);
    // Counts the cards shown, not all matches: 40 matches read "12 items". It has to come before
    // the list is moved into the grid.
    m_count->setText(countText(shown.size()));
    m_grid->setProducts(catalogue, std::move(shown));
}

void SellScreen::showBanner() {
    const auto& user = m_state.user();
    // Without a signed-in user the role is not looked at and the second argument is false.
    m_banner->showCode(m_session.notFoundBarcode(), user && roles::canAddProducts(user->role),
                       m_session.isNotified());
}

// The receipt of a sale, with what becomes of its print as the session learns it.
QCoro::Task<> SellScreen::showReceipt(Json receipt) {
    // The receipt is taken by value because the coroutine goes on after the signal's reference has
    // ended. The dialog is a child of the screen and can be destroyed with it during the wait,
    // hence both pointers.
    const QPointer self{this};
    const QPointer dialog = new SaleSuccessDialog(std::move(receipt), this);
    // Remembered so that the printer offer can wait until this receipt has closed.
    m_receiptDialog = dialog.data();
    // Shows the state reached so far; the connection below only brings later changes. It is bound
    // to the dialog and ends with it.
    dialog->showPrint(m_session.receiptPrint());
    connect(&m_session, &SellSession::receiptPrintChanged, dialog.data(),
            [this, dialog] { dialog->showPrint(m_session.receiptPrint()); });
    co_await awaitDialog(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // Checked apart from the dialog: the session must hear that the receipt is closed even if the
    // dialog is already gone.
    if (self)
        m_session.receiptClosed();
}

// Held sales

void SellScreen::holdCurrentSale() {
    if (m_session.canHold())
        holdCart();
}

QCoro::Task<> SellScreen::holdCart() {
    const QPointer self{this};
    const QPointer dialog = new HoldSaleDialog(this);
    const int result = co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    // Deletion waits for the event loop, so the note can still be read below.
    dialog->deleteLater();
    if (result == QDialog::Accepted)
        m_session.hold(dialog->note());
}

void SellScreen::showHeldSalesDialog() {
    m_session.listHeldSales();
}

QCoro::Task<> SellScreen::chooseHeldSale(QList<HeldSale> held) {
    const QPointer self{this};
    const QPointer dialog = new HeldSalesDialog(held, currencySymbolOf(m_state.settings()), this);
    co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    dialog->deleteLater();
    // A resume choice goes before a discard; closing the dialog with neither leaves the held sales
    // as they are.
    if (const auto chosen = dialog->resumeChoice())
        resumeHeldSale(*chosen);
    else if (const auto id = dialog->discardChoice())
        m_session.discard(*id);
}

void SellScreen::resumeHeldSale(const HeldSale& held) {
    confirmResume(held);
}

// Takes a copy, since the caller's held sale may be gone by the time the cashier answers.
QCoro::Task<> SellScreen::confirmResume(HeldSale held) {
    const QPointer self{this};
    // With an empty cart there is nothing to lose, so the sale resumes without a question.
    if (!m_session.cart().isEmpty()) {
        const bool replace = co_await confirmAction(
            this, QStringLiteral("Replace current cart?"),
            QStringLiteral("There's already a cart on screen. Resuming this held sale will "
                           "replace it — hold the current cart first if you need it."),
            QStringLiteral("Cancel"), QStringLiteral("Replace"));
        // Cancel leaves both the cart and the held sale untouched.
        if (!self || !replace)
            co_return;
    }
    m_session.resume(held);
}

} // namespace brisklane
