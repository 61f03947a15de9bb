#pragma once

#include "screens/insights/insight_figures.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brisklane {

class AppState;

/// "Sales & insights": today against yesterday, the best and slowest sellers and what runs low
/// over the last 30 days, all as the service computes them, and the same analysis saved as the
/// service's PDF report. Loaded once when the screen opens.
class InsightsScreen : public QWidget {
    Q_OBJECT
public:
    explicit InsightsScreen(AppState& state, QWidget* parent = nullptr);

    const std::optional<InsightsOverview>& overview() const { return m_overview; }
    const std::optional<ProductInsights>& products() const { return m_products; }
    const std::optional<QString>& status() const { return m_status; }
    bool isExporting() const { return m_exporting; }

public slots:
    /// Fetches the report, asks where to save it and writes it there.
    void exportPdf();

private:
    QCoro::Task<> load();
    /// Keeps both answers and shows them, in one go.
    void showFigures(InsightsOverview overview, ProductInsights products);
    QCoro::Task<> exportReport();
    void showExport();

    AppState& m_state;
    std::optional<InsightsOverview> m_overview;
    std::optional<ProductInsights> m_products;
    std::optional<QString> m_status;
    bool m_exporting = false;

    QVBoxLayout* m_column;
    QPushButton* m_export;
    QLabel* m_statusLabel;
};

} // namespace brisklane
