#pragma once

#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::stock {

/// A product whose stock is not the sum of its movements.
struct StockMismatch {
    std::string productId;
    std::string name;
    double stock = 0;
    double movements = 0;
};

/// What comparing every counted product's stock with its movements found.
struct StockCheck {
    long long checked = 0; // products that matched before the first that did not
    std::optional<StockMismatch> mismatch;
};

/// Compares the stock of every product that keeps count of it, of every business, by name, with
/// the sum of its movements; stops at the first that differs.
StockCheck verifyStock(soci::session& sql);
/// The same on the database at DATABASE_URL `url`.
StockCheck verifyStock(const std::string& url);

} // namespace brisklane::server::stock
