/*
 * Keeps the loaded report, the sales and the chosen dates, and redraws its widgets from them.
 * Picking or clearing a date, or voiding a sale, starts load(), which fetches both answers, stores
 * them and calls rebuild(). A change of the app state calls rebuild() alone, without a new
 * request. The requests and dialogs are coroutines that can outlive the screen, so each one checks
 * a QPointer after a wait before it touches a member.
 */
#include "screens/reports_screen.h"

#include "api/api_client.h"
#include "components/confirm_dialog.h"
#include "components/date_picker.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "models/business_settings.h"
#include "models/iso_date.h"
#include "models/record_list.h"
#include "screens/reports/date_filter_card.h"
#include "screens/reports/sale_detail_dialog.h"
#include "screens/reports/sales_list.h"
#include "screens/reports/z_report_tiles.h"
#include "state/app_state.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace brisklane {

namespace {

const QDate earliestDate(2020, 1, 1);

// Now plus a day, so that a range can end tomorrow.
QDate latestDate() {
    return QDateTime::currentDateTime().addSecs(24 * 60 * 60).date();
}

} // namespace

ReportsScreen::ReportsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_tiles(new ZReportTiles)
    , m_filter(new DateFilterCard)
    , m_list(new SalesList) {
    setObjectName(QStringLiteral("reportsScreen"));

    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(new PageHeader(
        QStringLiteral("Reports"),
        QStringLiteral("Reconciliation and recent sales — tap a sale to see the full breakdown.")));
    column->addWidget(m_tiles);
    column->addWidget(m_filter);
    column->addWidget(m_list);
    column->addStretch(1);

    connect(m_filter, &DateFilterCard::fromClicked, this, &ReportsScreen::pickFromDate);
    connect(m_filter, &DateFilterCard::toClicked, this, &ReportsScreen::pickToDate);
    connect(m_filter, &DateFilterCard::clearClicked, this, &ReportsScreen::clearDates);
    connect(m_list, &SalesList::opened, this, &ReportsScreen::openDetail);
    connect(m_list, &SalesList::voidClicked, this, &ReportsScreen::voidSale);
    // The rows take the theme's colours, the currency and the role when they are made.
    connect(&m_state, &AppState::changed, this, &ReportsScreen::rebuild);

    // Draws the empty state at once, with the tiles hidden, because load() fills the screen only
    // after its answers arrive.
    rebuild();
    load();
}

void ReportsScreen::rebuild() {
    // The tiles stay hidden until a first report exists, so no blank figures show.
    m_tiles->setVisible(m_zReport.has_value());
    if (m_zReport)
        m_tiles->showReport(*m_zReport, currencySymbolOf(m_state.settings()));
    m_filter->showDates(m_from, m_to);
    m_list->showSales(m_sales, currencySymbolOf(m_state.settings()), canVoid());
}

bool ReportsScreen::canVoid() const {
    const auto& user = m_state.user();
    // With no user signed in the result is false, so the rows offer no "Void".
    return user && user->role != QLatin1String("FRONT_DESK");
}

QCoro::Task<> ReportsScreen::load() {
    const QPointer self{this};
    // Each load takes its own number: if load 2 starts while load 1 waits for its sales, load 1
    // sees 1 != 2 and drops its answers.
    const int thisLoad = ++m_loadsStarted;
    // The dates are read before the first wait, so a date picked meanwhile cannot change this
    // request.
    const QString from = isoDate(m_from);
    const QString to = isoDate(m_to);
    try {
        const Json zAnswer = co_await m_state.api()->zReport();
        if (!self)
            co_return;
        const Json salesAnswer = co_await m_state.api()->listSales(from, to);
        // A later load, for other dates, has the last word.
        if (!self || thisLoad != m_loadsStarted)
            co_return;
        // Both answers are converted before either member is assigned, so an exception in the
        // second conversion cannot leave a new report beside old sales.
        ZReport report = ZReport::fromJson(zAnswer);
        QList<SaleRecord> sales = recordsFrom<SaleRecord>(salesAnswer, "sales");
        m_zReport = std::move(report);
        m_sales = std::move(sales);
        rebuild();
    } catch (const std::exception&) {
        // A failed load leaves the tiles and the list as they were.
    }
}

void ReportsScreen::pickFromDate() {
    pickDate(true);
}

void ReportsScreen::pickToDate() {
    pickDate(false);
}

QCoro::Task<> ReportsScreen::pickDate(bool from) {
    const QPointer self{this};
    // The picker opens on the date already chosen for this end of the range, or on today.
    const QDate initial = (from ? m_from : m_to).value_or(QDate::currentDate());
    const std::optional<QDate> picked =
        co_await askForDate(this, initial, earliestDate, latestDate());
    if (!self || !picked)
        co_return;
    (from ? m_from : m_to) = picked;
    // The filter shows the new date right away and keeps it even if the load fails.
    m_filter->showDates(m_from, m_to);
    co_await load();
}

void ReportsScreen::clearDates() {
    m_from.reset();
    m_to.reset();
    m_filter->showDates(m_from, m_to);
    load();
}

void ReportsScreen::openDetail(const SaleRecord& sale) {
    auto* dialog = new SaleDetailDialog(sale, currencySymbolOf(m_state.settings()), this);
    // The dialog deletes itself when closed; open() returns at once, so nothing here could delete
    // it later.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ReportsScreen::voidSale(const SaleRecord& sale) {
    confirmAndVoid(sale.id);
}

// Takes the id by value: the sale behind voidSale's reference may be gone by the time the user
// answers.
QCoro::Task<> ReportsScreen::confirmAndVoid(QString saleId) {
    const QPointer self{this};
    try {
        const bool confirmed = co_await confirmAction(
            this, QStringLiteral("Void this sale?"), QStringLiteral("Stock will be restored."),
            QStringLiteral("Cancel"), QStringLiteral("Void"));
        if (!self || !confirmed)
            co_return;
        // Disabled from the confirmation until the reload ends, so no second void can be started
        // from the list meanwhile.
        m_list->setVoidsEnabled(false);
        co_await m_state.api()->voidSale(saleId);
        if (!self)
            co_return;
        co_await load();
    } catch (const std::exception&) {
        // A refused void leaves the sale as it was; the screen shows no message.
    }
    // Reached after a success and after a caught failure alike, so the buttons do not stay
    // disabled; the screen may be gone by then.
    if (self)
        m_list->setVoidsEnabled(true);
}

} // namespace brisklane
