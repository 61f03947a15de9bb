/*
 * Creates, updates and deletes single products and records barcodes that no product has. Create
 * and update share a path: the body is checked before a transaction opens, saveFields tests
 * category, vendor and barcode against the database and then writes, recordEditedStock books the
 * stock difference, and savedProduct logs the action and reads the product back for the answer.
 * Each public function does its writes in one WriteTransaction and commits last, so a refusal
 * thrown on the way leaves before the commit.
 */
#include "catalogue/product_form.h"
#include "catalogue/products.h"
#include "catalogue/vendors.h"
#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "stock/stock_movements.h"

#include <soci/soci.h>

namespace brisklane::server::catalogue {

namespace {

// A COUNT query gives a row even when nothing matches, so found is set either way. The tenant
// condition makes another business's category count as missing.
void requireCategory(soci::session& sql, const std::string& tenantId,
                     const std::optional<std::string>& id) {
    if (!id)
        return;
    int found = 0;
    sql << "SELECT COUNT(*) FROM categories WHERE id = :id AND tenant_id = :t", soci::use(*id),
        soci::use(tenantId), soci::into(found);
    if (found == 0)
        throw badInput("The chosen category (\"categoryId\") no longer exists.");
}

// A barcode names one product of the business; productId is the product being saved.
void requireFreeBarcode(soci::session& sql, const std::string& tenantId,
                        const std::optional<std::string>& barcode, const std::string& productId) {
    if (!barcode)
        return;
    // The key joins business and barcode, so the same barcode in two businesses gives two keys.
    // The call has to stand before the SELECT whose answer it covers.
    db::serializeChecks(sql, "barcode", tenantId + ":" + *barcode);
    std::string owner;
    // The id condition lets a product be saved again with the barcode it already has.
    sql << "SELECT name FROM products WHERE tenant_id = :t AND barcode = :b AND id <> :id",
        soci::use(tenantId), soci::use(*barcode), soci::use(productId), soci::into(owner);
    if (sql.got_data())
        throw Refusal(RefusalKind::Conflict,
                      "The barcode \"" + *barcode + "\" is already used by \"" + owner + "\".");
}

// Writes every form value of the product; creation inserts the bare row first, so that one
// statement holds the columns the form sets.
void storeFields(soci::session& sql, const std::string& id, const ProductFields& fields,
                 const std::string& now) {
    // These locals pair each optional text with the indicator that marks it as NULL. They must
    // live until the statement below has run, as soci::use keeps references.
    db::NullableText barcode(fields.barcode), categoryId(fields.categoryId),
        vendorId(fields.vendorId), marginType(fields.marginType), expiryDate(fields.expiryDate),
        batchNumber(fields.batchNumber), imageUrl(fields.imageUrl);
    // The 0 is only a filler: with no markup the indicator is i_null and NULL is stored, which
    // stays distinct from a markup of 0.
    double marginValue = fields.marginValue.value_or(0);
    soci::indicator marginValueIndicator = fields.marginValue ? soci::i_ok : soci::i_null;
    const int unlimitedStock = fields.unlimitedStock ? 1 : 0;
    const int prescriptionOnly = fields.prescriptionOnly ? 1 : 0;
    // The values bind by position, so their order must follow the placeholders in the text. The
    // WHERE has the id alone; a caller must first establish that the product belongs to the
    // actor's business, by inserting it or by finding its stock.
    sql << "UPDATE products SET barcode = :barcode, name = :name, category_id = :category, "
           "vendor_id = :vendor, cost_price = :cost, selling_price = :price, "
           "margin_type = :marginType, margin_value = :marginValue, stock_qty = :stock, "
           "low_stock_threshold = :threshold, unlimited_stock = :unlimited, "
           "expiry_date = :expiry, batch_number = :batch, prescription_only = :prescription, "
           "image_url = :image, updated_at = :now WHERE id = :id",
        soci::use(barcode.value, barcode.indicator), soci::use(fields.name),
        soci::use(categoryId.value, categoryId.indicator),
        soci::use(vendorId.value, vendorId.indicator), soci::use(fields.costPrice),
        soci::use(fields.sellingPrice), soci::use(marginType.value, marginType.indicator),
        soci::use(marginValue, marginValueIndicator), soci::use(fields.stockQty),
        soci::use(fields.lowStockThreshold), soci::use(unlimitedStock),
        soci::use(expiryDate.value, expiryDate.indicator),
        soci::use(batchNumber.value, batchNumber.indicator), soci::use(prescriptionOnly),
        soci::use(imageUrl.value, imageUrl.indicator), soci::use(now), soci::use(id);
}

// The checks that need the database, then the values.
void saveFields(soci::session& sql, const activity::Actor& actor, const std::string& id,
                const ProductFields& fields, const std::string& now) {
    // All three checks come before storeFields writes. On creation the bare row is already
    // inserted by then, and only leaving before the commit keeps it from staying.
    requireCategory(sql, actor.tenantId, fields.categoryId);
    requireVendor(sql, actor.tenantId, fields.vendorId);
    requireFreeBarcode(sql, actor.tenantId, fields.barcode, id);
    storeFields(sql, id, fields, now);
}

// The form sets the stock outright: what it changed is booked as an edit of the product.
void recordEditedStock(soci::session& sql, const activity::Actor& actor, const std::string& id,
                       double before, double after, const std::string& now) {
    // The difference is signed: stock edited from 12 to 9 books -3, and an unchanged stock books
    // nothing.
    if (after != before)
        stock::recordMovements(sql, {wire::stockMovements::edited, id, actor, now, std::nullopt},
                               {{id, after - before}});
}

// Runs after the values are stored and inside the same transaction, so the answer shows the row as
// just written.
Json savedProduct(soci::session& sql, const activity::Actor& actor, const std::string& id,
                  const char* action, const std::string& name) {
    activity::appendActivity(sql, actor, action, clipped(name, activity::kMetadataBytes));
    return readProduct(sql, actor.tenantId, id);
}

} // namespace

Json createProduct(db::Database& db, const activity::Actor& actor, const Json& body) {
    const ProductFields fields = checkedProductFields(body);
    const std::string id = newId();
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    *sql << "INSERT INTO products (id, tenant_id, name, created_at, updated_at) "
            "VALUES (:id, :t, :name, :now, :now2)",
        soci::use(id), soci::use(actor.tenantId), soci::use(fields.name), soci::use(now),
        soci::use(now);
    saveFields(*sql, actor, id, fields, now);
    // A new product starts from 0: an opening stock of 20 books +20, one of 0 books nothing.
    recordEditedStock(*sql, actor, id, 0, fields.stockQty, now);
    Json product = savedProduct(*sql, actor, id, "PRODUCT_CREATE", fields.name);
    tx.commit();
    return product;
}

Json updateProduct(db::Database& db, const activity::Actor& actor, const std::string& id,
                   const Json& body) {
    const ProductFields fields = checkedProductFields(body);
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    // Read before saveFields overwrites the stock, since the difference is needed afterwards. An
    // empty result means there is no such product, which differs from a stock of 0.
    const auto before = stock::LockedStock(*sql, actor.tenantId).of(id);
    if (!before)
        throw Refusal(RefusalKind::NotFound, "That product no longer exists.");
    saveFields(*sql, actor, id, fields, now);
    recordEditedStock(*sql, actor, id, *before, fields.stockQty, now);
    Json product = savedProduct(*sql, actor, id, "PRODUCT_UPDATE", fields.name);
    tx.commit();
    return product;
}

void deleteProduct(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    // Fetched before the DELETE because the name and cost price go into deleted_products and the
    // name into the activity entry.
    const auto product = findProduct(*sql, actor.tenantId, id);
    if (!product)
        throw Refusal(RefusalKind::NotFound, "That product no longer exists.");
    *sql << "DELETE FROM products WHERE id = :id", soci::use(id);
    // Kept so that a till that sold it offline meanwhile can still record that sale.
    const std::string now = isoNow();
    *sql << "INSERT INTO deleted_products (id, tenant_id, name, cost_price, deleted_at) "
            "VALUES (:id, :t, :name, :cost, :now)",
        soci::use(id), soci::use(actor.tenantId), soci::use(product->name),
        soci::use(product->costPrice), soci::use(now);
    activity::appendActivity(*sql, actor, "PRODUCT_DELETE",
                             clipped(product->name, activity::kMetadataBytes));
    tx.commit();
}

void reportMissingProduct(db::Database& db, const activity::Actor& actor,
                          const std::string& barcode) {
    // Trimming comes first so that a barcode of blanks is refused before a transaction is opened.
    const std::string code = trimmed(barcode);
    if (code.empty())
        throw badInput("Scan or type the barcode (\"barcode\") that no product has.");
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    activity::appendActivity(*sql, actor, "REPORT_MISSING_PRODUCT",
                             clipped(code, activity::kMetadataBytes));
    tx.commit();
}

} // namespace brisklane::server::catalogue
