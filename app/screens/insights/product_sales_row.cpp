/*
 * Lays out one product of a sales list, with two lines of text at the left and the quantity sold
 * at the right.
 */
#include "screens/insights/product_sales_row.h"

#include "components/elided_label.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

ProductSalesRow::ProductSalesRow(const ProductSales& product, Emphasis emphasis, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("productSalesRow"));

    auto* name = new ElidedLabel(product.name);
    name->setObjectName(QStringLiteral("productName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    // lastSoldText() also covers a product without a sale, so the second line is present in each
    // row and the rows keep the same structure.
    auto* lastSold = new ElidedLabel(lastSoldText(product.lastSoldAt));
    lastSold->setObjectName(QStringLiteral("lastSold"));
    lastSold->setProperty("textStyle", TextStyle::muted);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(name);
    texts->addWidget(lastSold);

    // Starts out muted; the style sheet below sets a colour for the accent case only, so otherwise
    // the muted colour remains.
    auto* sold = styledLabel(product.qtySold.text + QStringLiteral(" sold"), TextStyle::muted);
    sold->setObjectName(QStringLiteral("qtySold"));
    // The accent through the palette the theme sets, so it follows a change of theme.
    sold->setStyleSheet(emphasis == Emphasis::accent
                            ? QStringLiteral("color: palette(highlight); font-weight: 600;")
                            : QStringLiteral("font-weight: 600;"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 10, 18, 10);
    row->setSpacing(12);
    // The texts take the spare width and push the quantity to the right edge.
    row->addLayout(texts, 1);
    row->addWidget(sold);
}

} // namespace brisklane
