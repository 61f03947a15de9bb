#include "sessions/insights_session.h"

#include "api/api_client.h"
#include "state/app_state.h"

namespace brisklane {

InsightsSession::InsightsSession(AppState& state, SaveBytes saveReport, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_saveReport(std::move(saveReport)) {}

void InsightsSession::load() {
    loadFigures();
}

QCoro::Task<> InsightsSession::loadFigures() {
    const QPointer self{this};
    try {
        const Json overview = co_await m_state.api()->analyticsOverview();
        if (!self)
            co_return;
        const Json products = co_await m_state.api()->analyticsProducts();
        if (!self)
            co_return;
        InsightsOverview readOverview = InsightsOverview::fromJson(overview);
        ProductInsights readProducts = ProductInsights::fromJson(products);
        m_overview = std::move(readOverview);
        m_products = std::move(readProducts);
        emit loaded();
    } catch (const std::exception&) {
        // A failed load leaves nothing to show.
    }
}

void InsightsSession::exportPdf() {
    if (!m_exporting)
        exportReport();
}

QCoro::Task<> InsightsSession::exportReport() {
    const QPointer self{this};
    m_exporting = true;
    m_status.reset();
    emit exportChanged();
    const ExportTexts texts{.saved = QStringLiteral("Saved to "),
                            .failed = QStringLiteral("Could not export: ")};
    const std::optional<QString> said =
        co_await exportFile(m_state.api()->analyticsExportPdf(), m_saveReport, texts);
    if (!self)
        co_return;
    m_status = said;
    m_exporting = false;
    emit exportChanged();
}

} // namespace brisklane
