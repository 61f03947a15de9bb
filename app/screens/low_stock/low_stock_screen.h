#pragma once

#include "sessions/low_stock_session.h"

#include <QWidget>

namespace brisklane {

class AppState;
class LowStockList;

/// "Low stock overview": the products the service reports at or below their low-stock
/// threshold, read-only, loaded once when the screen opens. Shows its LowStockSession.
class LowStockScreen : public QWidget {
    Q_OBJECT
public:
    explicit LowStockScreen(AppState& state, QWidget* parent = nullptr);

    const LowStockSession& session() const { return m_session; }
    LowStockList* productList() const { return m_list; }

private:
    LowStockSession m_session;
    LowStockList* m_list;
};

} // namespace brisklane
