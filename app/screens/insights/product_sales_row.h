#pragma once

#include "screens/insights/insight_texts.h"

#include <QWidget>

namespace brisklane {

/// One product of a sales list: its name over when it last sold, and at the right how many sold,
/// in the accent for the best sellers and in the secondary text colour for the slow movers.
class ProductSalesRow : public QWidget {
    Q_OBJECT
public:
    enum class Emphasis { accent, muted };

    ProductSalesRow(const ProductSales& product, Emphasis emphasis, QWidget* parent = nullptr);
};

} // namespace brisklane
