#pragma once

#include "models/insight_figures.h"
#include "sessions/export_run.h"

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
    const std::optional<QString>& status() const { return m_export.said(); }
    bool isExporting() const { return m_export.isRunning(); }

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

    AppState& m_state;
    ExportRun m_export;
    std::optional<InsightsOverview> m_overview;
    std::optional<ProductInsights> m_products;
};

} // namespace brisklane
