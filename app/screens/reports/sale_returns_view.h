#pragma once

#include "models/sale_return.h"

#include <QList>
#include <QWidget>

namespace brisklane {

/// A sale's returns under its breakdown, oldest first: each with its time, the lines that came
/// back with their refunds, the refund and its method, the reason (and note) and who took it.
class SaleReturnsView : public QWidget {
    Q_OBJECT
public:
    SaleReturnsView(const QList<SaleReturn>& returns, const QString& currencySymbol,
                    QWidget* parent = nullptr);
};

} // namespace brisklane
