/*
 * Loads two sets of insight figures one after the other and publishes them together, and leaves
 * the PDF report to an ExportRun. The run holds the export's state, and its changed() is passed on
 * as exportChanged(), so a screen needs to listen to this session only.
 */
#include "sessions/insights_session.h"

#include "api/api_client.h"
#include "state/app_state.h"

namespace brisklane {

InsightsSession::InsightsSession(AppState& state, SaveBytes saveReport, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_export(std::move(saveReport), {.saved = QStringLiteral("Saved to "),
                                       .failed = QStringLiteral("Could not export: ")}) {
    connect(&m_export, &ExportRun::changed, this, &InsightsSession::exportChanged);
}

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
        // Both answers are read into locals first: if either cannot be read, both members keep
        // what they held and loaded() is not emitted.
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
    m_export.start([this] { return m_state.api()->analyticsExportPdf(); });
}

} // namespace brisklane
