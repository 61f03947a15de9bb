#pragma once

#include "screens/insights/insight_texts.h"

#include <QWidget>

namespace brisklane {

/// One product that runs low: its name, and at the right a warning badge of the stock left.
class LowStockLineRow : public QWidget {
    Q_OBJECT
public:
    explicit LowStockLineRow(const LowStockLine& product, QWidget* parent = nullptr);
};

} // namespace brisklane
