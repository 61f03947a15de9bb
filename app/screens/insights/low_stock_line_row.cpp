/*
 * Lays out one low-stock product as a name and a badge with the remaining quantity.
 */
#include "screens/insights/low_stock_line_row.h"

#include "components/app_badge.h"
#include "components/elided_label.h"

#include <QHBoxLayout>

namespace brisklane {

LowStockLineRow::LowStockLineRow(const LowStockLine& product, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("lowStockLineRow"));

    auto* name = new ElidedLabel(product.name);
    name->setObjectName(QStringLiteral("productName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* left = new AppBadge(product.stockQty.text + QStringLiteral(" left"), BadgeTone::warning);
    left->setObjectName(QStringLiteral("stockBadge"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 10, 18, 10);
    row->setSpacing(12);
    // The stretch gives the name all spare width, which keeps the badge at the right edge. The
    // side margins of 18 match the heading of TitledListCard.
    row->addWidget(name, 1);
    row->addWidget(left);
}

} // namespace brisklane
