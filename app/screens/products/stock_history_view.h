#pragma once

#include "models/stock_movement.h"

#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;

namespace brisklane {

/// "Stock history" in the product form: the product's stock movements newest first, each with
/// its local date and time, its kind in words, the change with its sign, the stock after it, and
/// who made it (with the note when there is one), in a list that scrolls beyond about six rows.
/// Says so while they load, when they could not be loaded and when there are none.
class StockHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit StockHistoryView(QWidget* parent = nullptr);

    /// Shows the history; the rows are made again only when it changed.
    void showHistory(const StockHistory& history);

private:
    QWidget* buildRows(const QList<StockMovement>& movements) const;

    std::optional<StockHistory> m_shown;
    QLabel* m_status;
    QScrollArea* m_rows;
};

} // namespace brisklane
