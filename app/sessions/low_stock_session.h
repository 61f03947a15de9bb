#pragma once

#include "models/product.h"
#include "sessions/loaded_list.h"

namespace brisklane {

class AppState;

/// The low stock screen's state: the products the service reports at or below their low-stock
/// threshold, loaded once when it starts.
class LowStockSession : public LoadedList<Product> {
public:
    explicit LowStockSession(AppState& state, QObject* parent = nullptr);
};

} // namespace brisklane
