#pragma once

#include "models/sale_record.h"
#include "models/z_report.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;
class DateFilterCard;
class SalesList;
class ZReportTiles;

/// "Reports": today's Z report as four tiles, a date filter, and the recorded sales in that
/// range; each sale opens its breakdown, and every user but the front desk can void one.
class ReportsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportsScreen(AppState& state, QWidget* parent = nullptr);

    /// None until the first Z report has loaded.
    const std::optional<ZReport>& zReport() const { return m_zReport; }
    const QList<SaleRecord>& sales() const { return m_sales; }
    const std::optional<QDate>& fromDate() const { return m_from; }
    const std::optional<QDate>& toDate() const { return m_to; }

    ZReportTiles* tiles() const { return m_tiles; }
    DateFilterCard* dateFilter() const { return m_filter; }
    SalesList* salesList() const { return m_list; }

public slots:
    void pickFromDate();
    void pickToDate();
    void clearDates();
    void openDetail(const brisklane::SaleRecord& sale);
    /// Asks first; on yes voids the sale and loads again.
    void voidSale(const brisklane::SaleRecord& sale);

private:
    void rebuild();
    bool canVoid() const;

    QCoro::Task<> load();
    QCoro::Task<> pickDate(bool from);
    QCoro::Task<> confirmAndVoid(QString saleId);

    AppState& m_state;
    std::optional<ZReport> m_zReport;
    QList<SaleRecord> m_sales;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    /// Counts the loads started, so that only the latest one shows its answer.
    int m_loadsStarted = 0;

    ZReportTiles* m_tiles;
    DateFilterCard* m_filter;
    SalesList* m_list;
};

} // namespace brisklane
