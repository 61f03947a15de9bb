#pragma once

#include "db/fwd.h"
#include "sales/cart_body.h"

#include <map>
#include <string>
#include <vector>

namespace brisklane::server::sales {

/// A product of the cart as the sale copies it.
struct CartProduct {
    std::string name;
    double sellingPrice = 0;
    double costPrice = 0;
    double stockQty = 0;
    int unlimitedStock = 0;
    int prescriptionOnly = 0;
    bool inCatalogue = true; // false: deleted since the till loaded it, with no stock to take
};

/// Which products a cart may name: only those in the catalogue, or also those deleted from it
/// (an offline sale may have sold one before the till heard of the deletion).
enum class ProductsSold { InCatalogue, InCatalogueOrDeleted };

/// The cart's products found in the catalogue, by id.
using FoundProducts = std::map<std::string, CartProduct>;

/// The cart's distinct product ids in id order, the order their rows are locked in.
std::vector<std::string> cartProductIds(const std::vector<CartLine>& lines);

/// The cart's products found in the catalogue, read in one query.
FoundProducts findCartProducts(soci::session& sql, const std::string& tenantId,
                               const std::vector<CartLine>& lines);

/// The cart's products in cart order from those found; the rest are refused, or read from the
/// deleted products, as `sold` says.
std::vector<CartProduct> cartProductsFrom(soci::session& sql, const std::string& tenantId,
                                          const std::vector<CartLine>& lines, ProductsSold sold,
                                          const FoundProducts& found);

/// The cart's products in cart order, with today's prices, read in one query. A
/// product the cart may not name is refused with BadInput.
std::vector<CartProduct> readCartProducts(soci::session& sql, const std::string& tenantId,
                                          const std::vector<CartLine>& lines, ProductsSold sold);

} // namespace brisklane::server::sales
