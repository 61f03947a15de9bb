#pragma once

#include "models/sale_record.h"
#include "models/z_report.h"
#include "sessions/export_run.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// What the reports screen shows: today's Z report and the sales recorded between the chosen
/// dates (either end open), loaded again whenever the dates change or a sale is voided; and the
/// sale lines of those dates exported as CSV.
class ReportsSession : public QObject {
    Q_OBJECT
public:
    /// `saveSales` asks where the sales file goes and writes it there.
    ReportsSession(AppState& state, SaveBytes saveSales, QObject* parent = nullptr);

    /// None until the first Z report has loaded.
    const std::optional<ZReport>& zReport() const { return m_zReport; }
    const QList<SaleRecord>& sales() const { return m_sales; }
    const std::optional<QDate>& fromDate() const { return m_from; }
    const std::optional<QDate>& toDate() const { return m_to; }
    /// While a void is on its way; no other is offered meanwhile.
    bool isVoiding() const { return m_voiding; }
    ExportRun& salesExport() { return m_salesExport; }

public slots:
    void load();
    void setFromDate(const QDate& date);
    void setToDate(const QDate& date);
    void clearDates();
    /// Voids the sale (the user was asked first) and loads again; a refusal changes nothing.
    void voidSale(const QString& saleId);
    /// The sale lines between the chosen dates, saved where the user says.
    void exportSales();

signals:
    void changed();

private:
    QCoro::Task<> loadReports();
    QCoro::Task<> sendVoid(QString saleId);

    AppState& m_state;
    std::optional<ZReport> m_zReport;
    QList<SaleRecord> m_sales;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    bool m_voiding = false;
    ExportRun m_salesExport;
    /// Counts the loads started, so that only the latest one shows its answer.
    int m_loadsStarted = 0;
};

} // namespace brisklane
