#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace brisklane::server::catalogue {

/// One product as stored, with the names of its category and vendor when it has them.
struct ProductRow {
    std::string id;
    std::optional<std::string> barcode;
    std::string name;
    std::optional<std::string> categoryId;
    std::optional<std::string> categoryName;
    std::optional<std::string> vendorId;
    std::optional<std::string> vendorName;
    double costPrice = 0;
    double sellingPrice = 0;
    std::optional<std::string> marginType; // "PERCENT" or "FLAT"
    std::optional<double> marginValue;
    double stockQty = 0;
    double lowStockThreshold = 0;
    bool unlimitedStock = false;
    std::optional<std::string> expiryDate;
    std::optional<std::string> batchNumber;
    bool prescriptionOnly = false;
    std::optional<std::string> imageUrl;
    std::string createdAt;
    std::string updatedAt;
};

/// Appends the product object of the wire to a JSON text; every product answer is written here.
void appendProductJson(std::string& out, const ProductRow& product);
/// The product object of the wire.
Json productJson(const ProductRow& product);

/// The business's product with this id, or none.
std::optional<ProductRow> findProduct(soci::session& sql, const std::string& tenantId,
                                      const std::string& id);
/// The business's product with this id as a product object; an unknown id is refused with
/// NotFound.
Json readProduct(soci::session& sql, const std::string& tenantId, const std::string& id);
/// The business's product with exactly this barcode, or none.
std::optional<ProductRow> findProductByBarcode(soci::session& sql, const std::string& tenantId,
                                               const std::string& barcode);

/// Appends the whole answer {"products": [...]} as JSON text, the products ordered by name
/// regardless of case. Written straight from the rows: a business may keep tens of thousands of
/// products.
void appendProductListJson(std::string& out, soci::session& sql, const std::string& tenantId);
/// Gives `visit` up to `limit` of the business's products whose ids come after `afterId` (all of
/// them from the empty text), by id, without their photos; gives how many. For walks through a
/// whole catalogue, a page at a time.
std::size_t readProductPage(soci::session& sql, const std::string& tenantId,
                            const std::string& afterId, std::size_t limit,
                            const std::function<void(const ProductRow&)>& visit);
/// What makes a product (alias p) low on stock: it keeps count of its stock and is at or below its
/// low-stock threshold.
inline constexpr const char* kLowStockCondition =
    "p.unlimited_stock = 0 AND p.stock_qty <= p.low_stock_threshold";

/// Appends the whole answer {"products": [...]} of the products low on stock: lowest stock first,
/// then by name.
void appendLowStockListJson(std::string& out, soci::session& sql, const std::string& tenantId);

/// Checks the products form body and adds the product; a wrong member is refused with BadInput
/// naming it, a barcode that another product has with Conflict. Gives the product object.
Json createProduct(db::Database& db, const activity::Actor& actor, const Json& body);
/// Replaces the business's product with the form body, checked as for a new one; an unknown id
/// is refused with NotFound. Gives the product object.
Json updateProduct(db::Database& db, const activity::Actor& actor, const std::string& id,
                   const Json& body);
/// Removes the business's product, keeping its name and cost for the sales still to come from
/// tills that were offline; past sales keep its name. An unknown id is refused with NotFound.
void deleteProduct(db::Database& db, const activity::Actor& actor, const std::string& id);

/// Records that a cashier scanned a barcode that no product has (REPORT_MISSING_PRODUCT); a
/// blank code is refused with BadInput.
void reportMissingProduct(db::Database& db, const activity::Actor& actor,
                          const std::string& barcode);

} // namespace brisklane::server::catalogue
