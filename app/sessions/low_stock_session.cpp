/*
 * Fills a product list from the service during construction, so the first changed() goes out
 * before a screen can connect.
 */
#include "sessions/low_stock_session.h"

#include "api/api_client.h"
#include "state/app_state.h"

namespace brisklane {

LowStockSession::LowStockSession(AppState& state, QObject* parent)
    : LoadedList("products", parent) {
    load(state.api()->lowStockProducts());
}

} // namespace brisklane
