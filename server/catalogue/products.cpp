/*
 * Reads one business's products from the database and hands them out as rows, as JSON objects or
 * as whole JSON answers. Every full read goes through ProductQuery, which puts a condition after
 * one fixed column list, runs it when constructed and gives a row per call of next. Lookups take
 * the first row, the list answers append row after row to one text, and the page walk passes rows
 * to a callback. SOCI matches columns to variables by position, so the column list and the binding
 * order in ProductQuery must change together.
 */
#include "catalogue/products.h"

#include "core/json_text.h"
#include "core/refusal.h"

#include <soci/soci.h>
#include <vector>

namespace brisklane::server::catalogue {

using namespace std::string_view_literals;

namespace {

// Without the photo, a product's columns take a few hundred bytes; with it, up to a few hundred
// kilobytes.
enum class Photo { Read, Left };

// Both variants have the same columns in the same places: with Photo::Left a NULL stands where the
// photo would be, so one set of bindings serves both. The LEFT JOINs keep a product that has no
// category or vendor, with NULL for the name. The text ends in a space so that a condition can
// follow directly.
std::string productSelect(Photo photo) {
    return std::string("SELECT p.id, p.barcode, p.name, p.category_id, c.name, p.vendor_id, "
                       "v.name, p.cost_price, p.selling_price, p.margin_type, p.margin_value, "
                       "p.stock_qty, p.low_stock_threshold, p.unlimited_stock, p.expiry_date, "
                       "p.batch_number, p.prescription_only, ") +
           (photo == Photo::Read ? "p.image_url" : "NULL") +
           ", p.created_at, p.updated_at FROM products p "
           "LEFT JOIN categories c ON c.id = p.category_id "
           "LEFT JOIN vendors v ON v.id = p.vendor_id ";
}

// A text column that may be NULL, moved out of the statement's buffer after each fetch.
struct TextColumn {
    std::string value;
    soci::indicator indicator = soci::i_null;

    // Gives none for NULL, which keeps it apart from an empty text. The value is moved out, so
    // take it once per fetch.
    std::optional<std::string> take() {
        return indicator == soci::i_ok ? std::optional<std::string>(std::move(value))
                                       : std::nullopt;
    }
};

// A product query: the columns above, the condition and its text parameters in order.
class ProductQuery {
public:
    // The parameters bind by position, so their order must be the order in which the placeholders
    // appear in the condition; the names after the colons do not pair them up.
    ProductQuery(soci::session& sql, const std::string& condition,
                 std::vector<std::string> parameters, Photo photo = Photo::Read)
        : m_parameters(std::move(parameters))
        , m_statement(sql) {
        m_statement.alloc();
        m_statement.prepare(productSelect(photo) + condition);
        // SOCI keeps a reference to each parameter, not a copy: hence the loop by reference over
        // the member, which must not be resized afterwards.
        for (auto& parameter : m_parameters)
            m_statement.exchange(soci::use(parameter));
        // From here on the order is that of the columns in productSelect. SOCI throws when a NULL
        // arrives in a variable without an indicator, so columns that may be NULL go through bind
        // or carry their own.
        m_statement.exchange(soci::into(m_id));
        bind(m_barcode);
        m_statement.exchange(soci::into(m_name));
        bind(m_categoryId);
        bind(m_categoryName);
        bind(m_vendorId);
        bind(m_vendorName);
        m_statement.exchange(soci::into(m_costPrice));
        m_statement.exchange(soci::into(m_sellingPrice));
        bind(m_marginType);
        m_statement.exchange(soci::into(m_marginValue, m_marginValueIndicator));
        m_statement.exchange(soci::into(m_stockQty));
        m_statement.exchange(soci::into(m_lowStockThreshold));
        m_statement.exchange(soci::into(m_unlimitedStock));
        bind(m_expiryDate);
        bind(m_batchNumber);
        m_statement.exchange(soci::into(m_prescriptionOnly));
        bind(m_imageUrl);
        m_statement.exchange(soci::into(m_createdAt));
        m_statement.exchange(soci::into(m_updatedAt));
        m_statement.define_and_bind();
        // False runs the query without fetching, so the first call of next gets the first row
        // instead of skipping it.
        m_statement.execute(false);
    }

    /// Fills the row with the next product; false after the last.
    bool next(ProductRow& row) {
        if (!m_statement.fetch())
            return false;
        // Every member of the row is set below, so a caller can pass the same ProductRow again
        // without leftovers from the product before. The moved texts are filled anew by the next
        // fetch.
        row.id = std::move(m_id);
        row.barcode = m_barcode.take();
        row.name = std::move(m_name);
        row.categoryId = m_categoryId.take();
        row.categoryName = m_categoryName.take();
        row.vendorId = m_vendorId.take();
        row.vendorName = m_vendorName.take();
        row.costPrice = m_costPrice;
        row.sellingPrice = m_sellingPrice;
        row.marginType = m_marginType.take();
        row.marginValue = m_marginValueIndicator == soci::i_ok
                              ? std::optional<double>(m_marginValue)
                              : std::nullopt;
        row.stockQty = m_stockQty;
        row.lowStockThreshold = m_lowStockThreshold;
        row.unlimitedStock = m_unlimitedStock != 0;
        row.expiryDate = m_expiryDate.take();
        row.batchNumber = m_batchNumber.take();
        row.prescriptionOnly = m_prescriptionOnly != 0;
        row.imageUrl = m_imageUrl.take();
        row.createdAt = std::move(m_createdAt);
        row.updatedAt = std::move(m_updatedAt);
        return true;
    }

private:
    void bind(TextColumn& column) {
        m_statement.exchange(soci::into(column.value, column.indicator));
    }

    // The statement refers to these members by address. Declared before the statement, the
    // parameters exist before it and outlive it.
    std::vector<std::string> m_parameters;
    soci::statement m_statement;
    std::string m_id, m_name, m_createdAt, m_updatedAt;
    TextColumn m_barcode, m_categoryId, m_categoryName, m_vendorId, m_vendorName, m_marginType,
        m_expiryDate, m_batchNumber, m_imageUrl;
    double m_costPrice = 0, m_sellingPrice = 0, m_marginValue = 0, m_stockQty = 0,
           m_lowStockThreshold = 0;
    soci::indicator m_marginValueIndicator = soci::i_null;
    int m_unlimitedStock = 0, m_prescriptionOnly = 0;
};

// Takes the query by reference, as appendProductsAnswer does, so that it stays where it was built:
// a moved ProductQuery would have a statement still pointing at the old object's members. Only one
// row is fetched, even if more match.
std::optional<ProductRow> firstProduct(ProductQuery&& query) {
    ProductRow row;
    if (!query.next(row))
        return std::nullopt;
    return row;
}

// {"name": …} for a linked category or vendor, or null.
void appendNamed(std::string& out, const std::optional<std::string>& name) {
    if (!name) {
        out += "null"sv;
        return;
    }
    out += "{\"name\":"sv;
    appendJsonString(out, *name);
    out += '}';
}

// {"products": [...]} with the query's rows in its order.
void appendProductsAnswer(std::string& out, ProductQuery&& query) {
    out += "{\"products\":[";
    ProductRow row;
    // A comma goes before each row but the first, so no rows give {"products":[]}.
    bool first = true;
    while (query.next(row)) {
        if (!first)
            out += ',';
        first = false;
        appendProductJson(out, row);
    }
    out += "]}";
}

} // namespace

// Each literal after the first brings its own leading comma, so a member added here must do the
// same. productJson parses this text, so a slip in the punctuation breaks single answers as well
// as lists.
void appendProductJson(std::string& out, const ProductRow& product) {
    out += "{\"id\":"sv;
    appendJsonString(out, product.id);
    out += ",\"barcode\":"sv;
    appendJsonStringOrNull(out, product.barcode);
    out += ",\"name\":"sv;
    appendJsonString(out, product.name);
    out += ",\"categoryId\":"sv;
    appendJsonStringOrNull(out, product.categoryId);
    out += ",\"category\":"sv;
    appendNamed(out, product.categoryName);
    out += ",\"vendorId\":"sv;
    appendJsonStringOrNull(out, product.vendorId);
    out += ",\"vendor\":"sv;
    appendNamed(out, product.vendorName);
    out += ",\"costPrice\":"sv;
    appendJsonNumber(out, product.costPrice);
    out += ",\"sellingPrice\":"sv;
    appendJsonNumber(out, product.sellingPrice);
    out += ",\"marginType\":"sv;
    appendJsonStringOrNull(out, product.marginType);
    out += ",\"marginValue\":"sv;
    appendJsonNumberOrNull(out, product.marginValue);
    out += ",\"stockQty\":"sv;
    appendJsonNumber(out, product.stockQty);
    out += ",\"lowStockThreshold\":"sv;
    appendJsonNumber(out, product.lowStockThreshold);
    out += ",\"unlimitedStock\":"sv;
    appendJsonBool(out, product.unlimitedStock);
    out += ",\"expiryDate\":"sv;
    appendJsonStringOrNull(out, product.expiryDate);
    out += ",\"batchNumber\":"sv;
    appendJsonStringOrNull(out, product.batchNumber);
    out += ",\"prescriptionOnly\":"sv;
    appendJsonBool(out, product.prescriptionOnly);
    // Also null for a row read with Photo::Left, whether or not the product has a photo.
    out += ",\"imageUrl\":"sv;
    appendJsonStringOrNull(out, product.imageUrl);
    out += ",\"createdAt\":"sv;
    appendJsonString(out, product.createdAt);
    out += ",\"updatedAt\":"sv;
    appendJsonString(out, product.updatedAt);
    out += '}';
}

// Parses the text written above instead of building the object separately, so both forms have the
// same members. That costs a parse of the whole product, photo included, which suits single
// products rather than lists.
Json productJson(const ProductRow& product) {
    std::string text;
    appendProductJson(text, product);
    return Json::parse(text);
}

std::optional<ProductRow> findProduct(soci::session& sql, const std::string& tenantId,
                                      const std::string& id) {
    return firstProduct(ProductQuery(sql, "WHERE p.tenant_id = :t AND p.id = :id", {tenantId, id}));
}

Json readProduct(soci::session& sql, const std::string& tenantId, const std::string& id) {
    // The lookup is limited to the business, so another business's product is refused just like an
    // unknown id.
    const auto product = findProduct(sql, tenantId, id);
    if (!product)
        throw Refusal(RefusalKind::NotFound, "That product no longer exists.");
    return productJson(*product);
}

// A product without a barcode never matches, since NULL equals nothing in SQL.
std::optional<ProductRow> findProductByBarcode(soci::session& sql, const std::string& tenantId,
                                               const std::string& barcode) {
    return firstProduct(
        ProductQuery(sql, "WHERE p.tenant_id = :t AND p.barcode = :b", {tenantId, barcode}));
}

void appendProductListJson(std::string& out, soci::session& sql, const std::string& tenantId) {
    // Room for the usual product up front: growing a text of megabytes step by step costs
    // more than writing it.
    constexpr std::size_t kBytesPerProduct = 512;
    // The count only sizes the buffer, so it need not agree with the rows read afterwards. For
    // 1,000 products it reserves 512,064 bytes beyond what the text already holds; photos can take
    // more, and the text then grows as usual.
    std::size_t count = 0;
    sql << "SELECT COUNT(*) FROM products WHERE tenant_id = :t", soci::use(tenantId),
        soci::into(count);
    out.reserve(out.size() + 64 + count * kBytesPerProduct);
    appendProductsAnswer(out, ProductQuery(sql,
                                           "WHERE p.tenant_id = :t ORDER BY LOWER(p.name), "
                                           "p.name, p.id",
                                           {tenantId}));
}

// Pages by id rather than by offset: pass the last visited id as the next afterId. With 1,200
// products and a limit of 500 the calls give 500, 500 and 200, and a count below the limit means
// the end is reached.
std::size_t readProductPage(soci::session& sql, const std::string& tenantId,
                            const std::string& afterId, std::size_t limit,
                            const std::function<void(const ProductRow&)>& visit) {
    ProductQuery query(sql,
                       "WHERE p.tenant_id = :t AND p.id > :after ORDER BY p.id LIMIT " +
                           std::to_string(limit),
                       {tenantId, afterId}, Photo::Left);
    ProductRow row;
    std::size_t count = 0;
    while (query.next(row)) {
        // The same row is refilled after each visit, so a visitor must copy what it wants to keep.
        visit(row);
        ++count;
    }
    return count;
}

// The shared condition names the alias p, which productSelect provides. A product with stock 5 and
// threshold 5 is listed, one with stock 6 is not, and one with unlimited stock never is.
void appendLowStockListJson(std::string& out, soci::session& sql, const std::string& tenantId) {
    appendProductsAnswer(out, ProductQuery(sql,
                                           std::string("WHERE p.tenant_id = :t AND ") +
                                               kLowStockCondition +
                                               " ORDER BY p.stock_qty, LOWER(p.name), p.name, p.id",
                                           {tenantId}));
}

} // namespace brisklane::server::catalogue
