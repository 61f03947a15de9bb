#pragma once

#include "screens/insights/insight_texts.h"

class QWidget;

namespace brisklane {

/// The three stat cards, side by side while they fit: sales, profit and transactions of today
/// against yesterday, amounts in `currencySymbol`.
QWidget* buildOverview(const InsightsOverview& overview, const QString& currencySymbol);

/// The best sellers and the slow movers, two lists equally wide side by side while they fit.
QWidget* buildProductLists(const ProductInsights& products);

/// The "Low stock" card.
QWidget* buildLowStock(const QList<LowStockLine>& lowStock);

} // namespace brisklane
