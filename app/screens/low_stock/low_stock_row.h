#pragma once

#include "models/product.h"

#include <QWidget>

namespace brisklane {

/// The product's barcode or "no barcode", then " · ", then its category or "uncategorized".
QString lowStockDetails(const Product& product);

/// One product that runs low: its name and details on the left; "threshold" with its low-stock
/// threshold and a warning badge of the stock left on the right, both rounded to whole numbers.
class LowStockRow : public QWidget {
    Q_OBJECT
public:
    explicit LowStockRow(const Product& product, QWidget* parent = nullptr);
};

} // namespace brisklane
