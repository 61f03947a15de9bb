/*
 * Stacks a heading, an empty-state label and the view of rows in one card, and passes the view's
 * clicks on as its own signals. Each showSales call replaces the whole content: the count in the
 * heading, which of label and view is visible, and the rows. The card keeps no copy of the sales,
 * and the view decides what a click means.
 */
#include "screens/reports/sales_list.h"

#include "components/text_style.h"
#include "screens/reports/sales_list_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

SalesList::SalesList(QWidget* parent)
    : QFrame(parent)
    , m_heading(styledLabel(QString(), TextStyle::heading))
    , m_empty(styledLabel(QStringLiteral("No sales in this range."), TextStyle::muted))
    , m_view(new SalesListView) {
    setObjectName(QStringLiteral("salesList"));
    setProperty("card", true);
    m_heading->setObjectName(QStringLiteral("salesHeading"));
    m_heading->setContentsMargins(18, 0, 18, 0);
    m_empty->setObjectName(QStringLiteral("noSalesLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(20, 20, 20, 24);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 16, 1, 4);
    layout->setSpacing(8);
    layout->addWidget(m_heading);
    layout->addWidget(m_empty);
    layout->addWidget(m_view);

    connect(m_view, &SalesListView::opened, this, &SalesList::opened);
    connect(m_view, &SalesListView::voidClicked, this, &SalesList::voidClicked);
    // Starts in the empty state: the heading reads "Sales (0)", the label shows and the view is
    // hidden.
    showSales({}, QString(), false);
}

void SalesList::showSales(const QList<SaleRecord>& sales, const QString& currencySymbol,
                          bool canVoid) {
    m_heading->setText(QStringLiteral("Sales (") + QString::number(sales.size()) +
                       QStringLiteral(")"));
    // Exactly one of the label and the view is visible at a time.
    m_empty->setVisible(sales.isEmpty());
    m_view->setVisible(!sales.isEmpty());
    m_view->showSales(sales, currencySymbol, canVoid);
}

void SalesList::setVoidsEnabled(bool enabled) {
    m_view->setVoidsEnabled(enabled);
}

QString SalesList::heading() const {
    return m_heading->text();
}

} // namespace brisklane
