/*
 * Finds the products a cart names and lines them up with the cart's lines. findCartProducts reads
 * the distinct ids from the catalogue into a map; cartProductsFrom then walks the lines, copying
 * from that map and turning to deleted_products for the rest where the caller allows it.
 * readCartProducts does both in one call. Each query is limited to the tenant, so another
 * business's product counts as not found.
 */
#include "sales/cart_products.h"

#include "core/refusal.h"
#include "db/placeholders.h"
#include "db/prepared_statement.h"

#include <algorithm>
#include <map>
#include <optional>
#include <soci/soci.h>
#include <span>

namespace brisklane::server::sales {

namespace {

// A product deleted from the business's catalogue, with what a sale line copies of it; none when
// the business never had it.
std::optional<CartProduct> deletedProduct(soci::session& sql, const std::string& tenantId,
                                          const std::string& id) {
    CartProduct gone;
    // Only the name and cost price are read below; the selling price, stock and flags keep their
    // defaults, so a caller must not take a price from such a product.
    gone.inCatalogue = false;
    db::PreparedStatement st(
        sql, "SELECT name, cost_price FROM deleted_products WHERE id = :id AND tenant_id = :t");
    st, soci::use(id), soci::use(tenantId), soci::into(gone.name), soci::into(gone.costPrice);
    if (!st.execute())
        return std::nullopt;
    return gone;
}

} // namespace

std::vector<std::string> cartProductIds(const std::vector<CartLine>& lines) {
    std::vector<std::string> ids;
    for (const auto& line : lines)
        ids.push_back(line.productId);
    // unique removes only equal neighbours, so the sort must come first: B, A, B becomes A, B.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<CartProduct> cartProductsFrom(soci::session& sql, const std::string& tenantId,
                                          const std::vector<CartLine>& lines, ProductsSold sold,
                                          const FoundProducts& found) {
    // The result has one entry per line, at the same index; a product on two lines is copied
    // twice.
    std::vector<CartProduct> products;
    products.reserve(lines.size());
    for (const auto& line : lines) {
        if (const auto product = found.find(line.productId); product != found.end()) {
            products.push_back(product->second);
            continue;
        }
        if (sold == ProductsSold::InCatalogue)
            throw badInput("A product in the cart is no longer in the catalogue. Remove it and "
                           "try again.");
        const auto gone = deletedProduct(sql, tenantId, line.productId);
        if (!gone)
            throw badInput("A product in this sale was never in the catalogue, so the sale "
                           "cannot be recorded.");
        products.push_back(*gone);
    }
    return products;
}

FoundProducts findCartProducts(soci::session& sql, const std::string& tenantId,
                               const std::vector<CartLine>& lines) {
    const auto ids = cartProductIds(lines);
    FoundProducts found;
    const std::span<const std::string> all(ids);
    // Splits the ids so that no IN list exceeds the limit: were it 500, 1200 ids would take lists
    // of 500, 500 and 200. An empty cart runs no query.
    for (std::size_t from = 0; from < all.size(); from += db::kParametersPerStatement) {
        const auto some =
            all.subspan(from, std::min(db::kParametersPerStatement, all.size() - from));
        std::string id;
        CartProduct row;
        db::PreparedStatement st(sql, "SELECT id, name, selling_price, cost_price, stock_qty, "
                                      "unlimited_stock, prescription_only FROM products WHERE "
                                      "tenant_id = :t AND id IN " +
                                          db::placeholderList(some.size()));
        // Values bind in the order of the placeholders, so the tenant goes before the ids.
        st, soci::use(tenantId);
        for (const auto& each : some)
            st, soci::use(each);
        st, soci::into(id), soci::into(row.name), soci::into(row.sellingPrice),
            soci::into(row.costPrice), soci::into(row.stockQty), soci::into(row.unlimitedStock),
            soci::into(row.prescriptionOnly);
        // Each fetch overwrites the same id and row, so both are copied into the map before the
        // next.
        for (bool more = st.execute(); more; more = st.fetch())
            found.emplace(id, row);
    }
    return found;
}

std::vector<CartProduct> readCartProducts(soci::session& sql, const std::string& tenantId,
                                          const std::vector<CartLine>& lines, ProductsSold sold) {
    return cartProductsFrom(sql, tenantId, lines, sold, findCartProducts(sql, tenantId, lines));
}

} // namespace brisklane::server::sales
