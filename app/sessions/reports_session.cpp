/*
 * Fetches the Z report and then the sales list, and publishes both together through changed().
 * Setting or clearing a date stores it, announces it and starts a load, so loads can overlap; a
 * number taken from a shared counter decides which one may write. Voiding a sale runs such a load
 * itself and lifts its flag only afterwards.
 */
#include "sessions/reports_session.h"

#include "api/api_client.h"
#include "models/iso_date.h"
#include "models/record_list.h"
#include "state/app_state.h"

namespace brisklane {

ReportsSession::ReportsSession(AppState& state, SaveBytes saveSales, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_salesExport(std::move(saveSales), {.saved = QStringLiteral("Sales saved to "),
                                           .failed = QStringLiteral("Export failed: ")}) {}

void ReportsSession::load() {
    loadReports();
}

QCoro::Task<> ReportsSession::loadReports() {
    const QPointer self{this};
    // With loads 1 and 2 under way the counter stands at 2, so load 1 fails the comparison below
    // and drops its answer, even if it arrives last.
    const int thisLoad = ++m_loadsStarted;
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
        // Both answers are parsed into locals first: if either parse throws, neither member has
        // been touched and the old pair stays.
        ZReport report = ZReport::fromJson(zAnswer);
        QList<SaleRecord> sales = recordsFrom<SaleRecord>(salesAnswer, "sales");
        m_zReport = std::move(report);
        m_sales = std::move(sales);
        emit changed();
    } catch (const std::exception&) {
        // A failed load leaves the tiles and the list as they were.
    }
}

void ReportsSession::setFromDate(const QDate& date) {
    m_from = date;
    emit changed();
    load();
}

void ReportsSession::setToDate(const QDate& date) {
    m_to = date;
    emit changed();
    load();
}

void ReportsSession::clearDates() {
    m_from.reset();
    m_to.reset();
    emit changed();
    load();
}

void ReportsSession::exportSales() {
    // The dates are captured as text here, so changing them later does not alter an export already
    // started.
    m_salesExport.start([this, from = isoDate(m_from), to = isoDate(m_to)] {
        return m_state.api()->exportSalesCsv(from, to);
    });
}

void ReportsSession::voidSale(const QString& saleId) {
    if (!m_voiding)
        sendVoid(saleId);
}

// Takes the id by value, because the coroutine can still be running after voidSale() and its
// caller's string are gone.
QCoro::Task<> ReportsSession::sendVoid(QString saleId) {
    const QPointer self{this};
    // Set before the first suspension, so a second voidSale() already finds it true.
    m_voiding = true;
    emit changed();
    try {
        co_await m_state.api()->voidSale(saleId);
        if (!self)
            co_return;
        co_await loadReports();
    } catch (const std::exception&) {
        // A refused void leaves the sale as it was; the screen shows no message.
    }
    if (!self)
        co_return;
    m_voiding = false;
    emit changed();
}

} // namespace brisklane
