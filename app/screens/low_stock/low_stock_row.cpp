/*
 * Lays out a product as two stacked lines of text, a threshold and a stock badge, all filled once
 * in the constructor, so a changed product needs a new row.
 */
#include "screens/low_stock/low_stock_row.h"

#include "components/app_badge.h"
#include "components/elided_label.h"
#include "components/text_style.h"
#include "components/whole_number.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

// A fallback stands in just for a value that is absent; an empty string that is present stays
// empty. Barcode 4006 without a category gives "4006 · uncategorized".
QString lowStockDetails(const Product& product) {
    return product.barcode.value_or(QStringLiteral("no barcode")) + QStringLiteral(" · ") +
           product.categoryName.value_or(QStringLiteral("uncategorized"));
}

LowStockRow::LowStockRow(const Product& product, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("lowStockRow"));

    auto* name = new ElidedLabel(product.name);
    name->setObjectName(QStringLiteral("productName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* details = new ElidedLabel(lowStockDetails(product));
    details->setObjectName(QStringLiteral("productDetails"));
    details->setProperty("textStyle", TextStyle::muted);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(name);
    texts->addWidget(details);

    auto* threshold =
        styledLabel(QStringLiteral("threshold ") + wholeNumberText(product.lowStockThreshold),
                    TextStyle::muted);
    threshold->setObjectName(QStringLiteral("thresholdLabel"));
    auto* left = new AppBadge(wholeNumberText(product.stockQty) + QStringLiteral(" left"),
                              BadgeTone::warning);
    left->setObjectName(QStringLiteral("stockBadge"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(12);
    // Stretch 1 gives the spare width to the texts, so the threshold and the badge stay at the
    // right edge.
    row->addLayout(texts, 1);
    row->addWidget(threshold);
    row->addWidget(left);
}

} // namespace brisklane
