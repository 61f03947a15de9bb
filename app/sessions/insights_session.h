#pragma once

#include "models/insight_figures.h"
#include "sessions/file_export.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// What the insights screen shows: the overview and the product lists, loaded once, and the
/// service's PDF report saved where the user says, once at a time, with what the last export said.
class InsightsSession : public QObject {
    Q_OBJECT
public:
    /// `saveReport` asks where the report goes and writes it there.
    InsightsSession(AppState& state, SaveBytes saveReport, QObject* parent = nullptr);

    const std::optional<InsightsOverview>& overview() const { return m_overview; }
    const std::optional<ProductInsights>& products() const { return m_products; }
    const std::optional<QString>& status() const { return m_status; }
    bool isExporting() const { return m_exporting; }

public slots:
    /// A failed load leaves nothing to show; nothing is asked again.
    void load();
    void exportPdf();

signals:
    /// Both answers came, in one go.
    void loaded();
    void exportChanged();

private:
    QCoro::Task<> loadFigures();
    QCoro::Task<> exportReport();

    AppState& m_state;
    SaveBytes m_saveReport;
    std::optional<InsightsOverview> m_overview;
    std::optional<ProductInsights> m_products;
    std::optional<QString> m_status;
    bool m_exporting = false;
};

} // namespace brisklane
