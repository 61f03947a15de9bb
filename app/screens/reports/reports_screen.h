#pragma once

#include "models/sale_record.h"

#include <QWidget>

class QLabel;
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;
class DateFilterCard;
class ReportsSession;
class SalesList;
class ZReportTiles;

/// "Reports": today's Z report as tiles, a date filter, and the recorded sales in that range;
/// each sale opens its breakdown, and every user but the front desk can void one. The sale lines
/// of the chosen dates can be saved as CSV.
class ReportsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportsScreen(AppState& state, QWidget* parent = nullptr);

    ReportsSession* session() const { return m_session; }
    ZReportTiles* tiles() const { return m_tiles; }
    DateFilterCard* dateFilter() const { return m_filter; }
    SalesList* salesList() const { return m_list; }

public slots:
    void pickFromDate();
    void pickToDate();
    void clearDates();
    /// The sale's breakdown; a user who may change sales can print its receipt again there and
    /// take goods back.
    void openDetail(const brisklane::SaleRecord& sale);
    /// "Return items" for the sale; the screen loads again once a return is recorded.
    void openReturn(const brisklane::SaleRecord& sale);
    /// Asks first; on yes voids the sale and loads again.
    void voidSale(const brisklane::SaleRecord& sale);

private:
    void rebuild();
    void showExport();
    bool canVoid() const;

    QCoro::Task<> pickDate(bool from);
    QCoro::Task<> confirmAndVoid(QString saleId);

    AppState& m_state;
    ReportsSession* m_session;

    ZReportTiles* m_tiles;
    DateFilterCard* m_filter;
    /// What the last sales export said.
    QLabel* m_exportStatus;
    SalesList* m_list;
};

} // namespace brisklane
