#include "screens/insights/insights_screen.h"

#include "components/page_header.h"
#include "components/saved_file.h"
#include "components/scroll_page.h"
#include "components/text_style.h"
#include "models/business_settings.h"
#include "screens/insights/insight_sections.h"
#include "screens/insights/report_file.h"
#include "sessions/insights_session.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

InsightsScreen::InsightsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(new InsightsSession(
          state,
          [self = QPointer(this)](QByteArray bytes) {
              return saveBytes(self, std::move(bytes), reportSaveRequest(QDate::currentDate()));
          },
          this))
    , m_column(makeScrollPage(this))
    , m_export(new QPushButton(themedIcon(QStringLiteral("pdf"), &AppTokens::text), QString()))
    , m_statusLabel(styledLabel(QString(), TextStyle::muted)) {
    setObjectName(QStringLiteral("insightsScreen"));

    m_export->setObjectName(QStringLiteral("exportPdfButton"));
    m_export->setCursor(Qt::PointingHandCursor);
    connect(m_export, &QPushButton::clicked, m_session, &InsightsSession::exportPdf);
    m_statusLabel->setObjectName(QStringLiteral("exportStatus"));
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_column->addWidget(new PageHeader(
        QStringLiteral("Sales & insights"),
        QStringLiteral("How the business is doing today, and where to focus next."), m_export));
    m_column->addWidget(m_statusLabel);
    m_column->addStretch(1);

    connect(m_session, &InsightsSession::loaded, this, &InsightsScreen::showFigures);
    connect(m_session, &InsightsSession::exportChanged, this, &InsightsScreen::showExport);
    showExport();
    m_session->load();
}

void InsightsScreen::showExport() {
    const bool exporting = m_session->isExporting();
    m_export->setEnabled(!exporting);
    m_export->setText(exporting ? QStringLiteral("Exporting…") : QStringLiteral("Export PDF"));
    m_statusLabel->setText(m_session->status().value_or(QString()));
    m_statusLabel->setVisible(m_session->status().has_value());
}

void InsightsScreen::showFigures() {
    const ProductInsights& products = *m_session->products();
    // Before the stretch that keeps the cards at the top.
    const int at = m_column->count() - 1;
    m_column->insertWidget(at, buildLowStock(products.lowStock));
    m_column->insertWidget(at, buildProductLists(products));
    m_column->insertWidget(
        at, buildOverview(*m_session->overview(), currencySymbolOf(m_state.settings())));
}

} // namespace brisklane
