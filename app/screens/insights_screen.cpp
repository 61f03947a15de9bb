/*
 * Lays out the insights page, loads its figures once and saves the PDF report on request. The
 * constructor builds the header and status line, then starts load(), which passes both answers to
 * showFigures(). Exporting runs apart from loading: exportPdf() guards exportReport(), which
 * changes m_exporting and m_status and calls showExport() to redraw the button and status line
 * from them. Both coroutines can resume after the widget is gone, so each checks a QPointer after
 * a wait before it touches members again.
 */
#include "screens/insights_screen.h"

#include "api/api_client.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "components/saved_file.h"
#include "components/scroll_page.h"
#include "components/text_style.h"
#include "models/business_settings.h"
#include "screens/insights/insight_sections.h"
#include "screens/insights/report_file.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

InsightsScreen::InsightsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_column(makeScrollPage(this))
    , m_export(new QPushButton(themedIcon(QStringLiteral("pdf"), &AppTokens::text), QString()))
    , m_statusLabel(styledLabel(QString(), TextStyle::muted)) {
    setObjectName(QStringLiteral("insightsScreen"));

    m_export->setObjectName(QStringLiteral("exportPdfButton"));
    m_export->setCursor(Qt::PointingHandCursor);
    connect(m_export, &QPushButton::clicked, this, &InsightsScreen::exportPdf);
    m_statusLabel->setObjectName(QStringLiteral("exportStatus"));
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_column->addWidget(new PageHeader(
        QStringLiteral("Sales & insights"),
        QStringLiteral("How the business is doing today, and where to focus next."), m_export));
    m_column->addWidget(m_statusLabel);
    m_column->addStretch(1);

    showExport();
    load();
}

// Derives the button and the status line from m_exporting and m_status alone, so call it after
// changing either. Without a status the label is hidden instead of leaving an empty row.
void InsightsScreen::showExport() {
    m_export->setEnabled(!m_exporting);
    m_export->setText(m_exporting ? QStringLiteral("Exporting…") : QStringLiteral("Export PDF"));
    m_statusLabel->setText(m_status.value_or(QString()));
    m_statusLabel->setVisible(m_status.has_value());
}

QCoro::Task<> InsightsScreen::load() {
    const QPointer self{this};
    try {
        const Json overview = co_await m_state.api()->analyticsOverview();
        if (!self)
            co_return;
        // Asked for only after the first answer has arrived. If either call throws, neither answer
        // is shown.
        const Json products = co_await m_state.api()->analyticsProducts();
        if (!self)
            co_return;
        showFigures(InsightsOverview::fromJson(overview), ProductInsights::fromJson(products));
    } catch (const std::exception&) {
        // A failed load leaves only the header; nothing is asked again until the screen reopens.
    }
}

void InsightsScreen::showFigures(InsightsOverview overview, ProductInsights products) {
    m_overview = std::move(overview);
    m_products = std::move(products);
    // Before the stretch that keeps the cards at the top.
    const int at = m_column->count() - 1;
    // Every insert uses the same index and pushes the earlier cards down, so they are added bottom
    // first. With a header, status line and stretch, at is 2 and the final order is overview,
    // product lists, low stock.
    m_column->insertWidget(at, buildLowStock(m_products->lowStock));
    m_column->insertWidget(at, buildProductLists(*m_products));
    m_column->insertWidget(at, buildOverview(*m_overview, currencySymbolOf(m_state.settings())));
}

// The slot can be called without the button, so the disabled button alone would not stop a second
// export.
void InsightsScreen::exportPdf() {
    if (!m_exporting)
        exportReport();
}

QCoro::Task<> InsightsScreen::exportReport() {
    const QPointer self{this};
    // Set before the first wait, so a second call to exportPdf() already finds the flag raised.
    m_exporting = true;
    m_status.reset();
    showExport();
    try {
        const SaveRequest request = reportSaveRequest(QDate::currentDate());
        const std::optional<QString> path =
            co_await saveDownload(this, m_state.api()->analyticsExportPdf(), request);
        if (!self)
            co_return;
        // When no path comes back and nothing was thrown, m_status stays empty and the line stays
        // hidden.
        if (path)
            m_status = QStringLiteral("Saved to ") + *path;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_status = QStringLiteral("Could not export: ") + errorText(error);
    }
    // Reached after success, failure and a missing path alike, so the button is enabled again each
    // time.
    m_exporting = false;
    showExport();
}

} // namespace brisklane
