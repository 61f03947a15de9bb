#include "sales/cart_products.h"

#include "core/refusal.h"

#include <optional>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// A product deleted from the business's catalogue, with what a sale line copies of it; none when
// the business never had it.
std::optional<CartProduct> deletedProduct(soci::session& sql, const std::string& tenantId,
                                          const std::string& id) {
    CartProduct gone;
    gone.inCatalogue = false;
    sql << "SELECT name, cost_price FROM deleted_products WHERE id = :id AND tenant_id = :t",
        soci::use(id), soci::use(tenantId), soci::into(gone.name), soci::into(gone.costPrice);
    if (!sql.got_data())
        return std::nullopt;
    return gone;
}

} // namespace

std::vector<CartProduct> readCartProducts(soci::session& sql, const std::string& tenantId,
                                          const std::vector<CartLine>& lines, ProductsSold sold) {
    std::string id;
    CartProduct row;
    soci::statement st =
        (sql.prepare << "SELECT name, selling_price, cost_price, stock_qty, unlimited_stock, "
                        "prescription_only FROM products WHERE id = :id AND tenant_id = :t",
         soci::use(id), soci::use(tenantId), soci::into(row.name), soci::into(row.sellingPrice),
         soci::into(row.costPrice), soci::into(row.stockQty), soci::into(row.unlimitedStock),
         soci::into(row.prescriptionOnly));
    std::vector<CartProduct> products;
    products.reserve(lines.size());
    for (const auto& line : lines) {
        id = line.productId;
        if (st.execute(true)) {
            products.push_back(row);
            continue;
        }
        if (sold == ProductsSold::InCatalogue)
            throw badInput("A product in the cart is no longer in the catalogue. Remove it and "
                           "try again.");
        const auto gone = deletedProduct(sql, tenantId, id);
        if (!gone)
            throw badInput("A product in this sale was never in the catalogue, so the sale "
                           "cannot be recorded.");
        products.push_back(*gone);
    }
    return products;
}

} // namespace brisklane::server::sales
