/*
 * Imports a catalogue file in two steps: planImport reads the sheet and decides which rows create,
 * update or are skipped, and applyPlan writes that plan. A preview stops after the plan; a real
 * import plans inside its write transaction and goes on only if there are no errors, so the
 * planned writes happen together or not at all. applyPlan first turns category and vendor names
 * into ids, then runs two prepared statements over one shared ProductValues, and finally books the
 * stock changes and logs the import.
 */
#include "catalogue/product_import.h"

#include "catalogue/import_sheet.h"
#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/unique_violation.h"
#include "db/values.h"
#include "stock/stock_movements.h"

#include <algorithm>
#include <soci/soci.h>
#include <unordered_map>

namespace brisklane::server::catalogue {

namespace {

// What the file does to one product.
struct PlannedRow {
    // Points into the plan's own sheet.rows, so that vector must not grow or be replaced once rows
    // are planned. Moving the whole plan keeps the pointers good; a copy would still point at the
    // first plan's rows.
    const SheetRow* row = nullptr;
    std::optional<std::string> existingId; // the product it updates
};

struct ImportPlan {
    ImportSheet sheet;
    std::vector<PlannedRow> writes; // creates and updates
    int creates = 0, updates = 0, skips = 0;
};

// Only barcodes tie a row to an existing product. They are loaded with one query into a map, and
// each row is then looked up there.
ImportPlan planImport(soci::session& sql, const std::string& tenantId, std::string_view csv,
                      ExistingProducts existing) {
    ImportPlan plan{readImportSheet(csv), {}, 0, 0, 0};
    std::unordered_map<std::string, std::string> byBarcode;
    {
        std::string id, barcode;
        soci::statement st =
            (sql.prepare << "SELECT id, barcode FROM products WHERE tenant_id = :t "
                            "AND barcode IS NOT NULL",
             soci::use(tenantId), soci::into(id), soci::into(barcode));
        // Run without fetching, so that the loop's first fetch gets the first row.
        st.execute();
        while (st.fetch())
            byBarcode.emplace(barcode, id);
    }
    std::unordered_map<std::string, int> lineOfBarcode;
    for (const auto& row : plan.sheet.rows) {
        const auto& barcode = row.fields.barcode;
        if (barcode) {
            const auto [first, added] = lineOfBarcode.emplace(*barcode, row.line);
            if (!added) {
                plan.sheet.errors.push_back({row.line, "barcode",
                                             "The barcode \"" + *barcode + "\" is also on line " +
                                                 std::to_string(first->second) + "."});
                // A repeated barcode enters no count and no write; its error stops the whole
                // import anyway.
                continue;
            }
        }
        // A row without a barcode always becomes a new product, even if one of that name exists.
        const auto found = barcode ? byBarcode.find(*barcode) : byBarcode.end();
        if (found == byBarcode.end()) {
            plan.writes.push_back({&row, std::nullopt});
            ++plan.creates;
        } else if (existing == ExistingProducts::Update) {
            plan.writes.push_back({&row, found->second});
            ++plan.updates;
        } else {
            ++plan.skips;
        }
    }
    // Errors of repeated barcodes were added after those of the reading; sorting puts them in line
    // order, and being stable it keeps the order within a line.
    std::ranges::stable_sort(plan.sheet.errors, {}, &ImportError::line);
    return plan;
}

Json importAnswerOf(const ImportPlan& plan) {
    Json errors = Json::array();
    for (const auto& e : plan.sheet.errors)
        errors.push_back({{"line", e.line},
                          {"column", e.column ? Json(*e.column) : Json()},
                          {"error", e.error}});
    // With any error nothing is written, so the three counts show 0 while "rows" still tells how
    // many the file has.
    const bool failed = !plan.sheet.errors.empty();
    return {{"rows", plan.sheet.rowCount},
            {"create", failed ? 0 : plan.creates},
            {"update", failed ? 0 : plan.updates},
            {"skip", failed ? 0 : plan.skips},
            {"errors", std::move(errors)}};
}

// Names compare regardless of (ASCII) case, as the categories' own rule has it.
using NamedIds = std::unordered_map<std::string, std::string>;

// The id of each category or vendor the file names, made for those that do not exist yet;
// gives how many were made.
int resolveNames(soci::session& sql, const activity::Actor& actor, const ImportPlan& plan,
                 bool categories, NamedIds& ids) {
    // These variables serve both statements: the query fills id and name, and later the INSERT
    // reads them.
    std::string id, name;
    // Vendors whose names differ only in case share one key, and emplace keeps the first met; the
    // ORDER BY makes that the oldest one.
    soci::statement existing =
        categories ? (sql.prepare << "SELECT id, name_key FROM categories WHERE tenant_id = :t",
                      soci::use(actor.tenantId), soci::into(id), soci::into(name))
                   : (sql.prepare << "SELECT id, name FROM vendors WHERE tenant_id = :t "
                                     "ORDER BY created_at, id",
                      soci::use(actor.tenantId), soci::into(id), soci::into(name));
    existing.execute();
    while (existing.fetch())
        ids.emplace(asciiLower(name), id);

    const std::string now = isoNow();
    std::string key;
    soci::statement add =
        categories ? (sql.prepare << "INSERT INTO categories (id, tenant_id, name, name_key, "
                                     "created_at) VALUES (:id, :t, :name, :key, :now)",
                      soci::use(id), soci::use(actor.tenantId), soci::use(name), soci::use(key),
                      soci::use(now))
                   : (sql.prepare << "INSERT INTO vendors (id, tenant_id, name, created_at) "
                                     "VALUES (:id, :t, :name, :now)",
                      soci::use(id), soci::use(actor.tenantId), soci::use(name), soci::use(now));
    int made = 0;
    // Only planned writes are walked, so a name found just in skipped rows makes no category or
    // vendor.
    for (const auto& write : plan.writes) {
        const auto& named = categories ? write.row->category : write.row->vendor;
        // The test also sets key, which the category INSERT is bound to. Given a new "Vitamins"
        // and later "vitamins", the first makes the category and the second finds its id.
        if (!named || ids.contains(key = asciiLower(*named)))
            continue;
        if (categories)
            db::serializeChecks(sql, "category-name", actor.tenantId + ":" + key);
        id = newId();
        name = *named;
        add.execute(true);
        ids.emplace(key, id);
        ++made;
    }
    return made;
}

// The values of one product row, bound once to the statements that write them.
struct ProductValues {
    // The statements hold references to these members, so the object must stay in place while they
    // are used, and load assigns to the members instead of making new ones.
    std::string id, name, now, tenantId;
    db::NullableText barcode, categoryId, vendorId, expiryDate, batchNumber;
    double costPrice = 0, sellingPrice = 0, stockQty = 0, lowStockThreshold = 0;
    int unlimitedStock = 0, prescriptionOnly = 0;

    void load(const ProductFields& f, const NamedIds& categories, const NamedIds& vendors,
              const SheetRow& row) {
        barcode = db::NullableText(f.barcode);
        name = f.name;
        // at throws for an unknown name, so resolveNames must have run on the same plan; it enters
        // names under the same lower-case key.
        categoryId = db::NullableText(
            row.category ? std::optional(categories.at(asciiLower(*row.category))) : std::nullopt);
        vendorId = db::NullableText(row.vendor ? std::optional(vendors.at(asciiLower(*row.vendor)))
                                               : std::nullopt);
        costPrice = f.costPrice;
        sellingPrice = f.sellingPrice;
        stockQty = f.stockQty;
        lowStockThreshold = f.lowStockThreshold;
        unlimitedStock = f.unlimitedStock ? 1 : 0;
        expiryDate = db::NullableText(f.expiryDate);
        batchNumber = db::NullableText(f.batchNumber);
        prescriptionOnly = f.prescriptionOnly ? 1 : 0;
    }
};

// The columns an update writes: those the file has, so that what it leaves out (and the
// photo and markup, which no file carries) stays as it was.
struct UpdatedColumn {
    ProductColumn column;
    const char* assignment;
};

// Order matters: prepareCreate binds by position in this order against its fixed INSERT text, so a
// new column needs its entry here, in that text and in bindColumn.
constexpr std::array kUpdatedColumns{
    UpdatedColumn{ProductColumn::Barcode, "barcode = :barcode"},
    UpdatedColumn{ProductColumn::Name, "name = :name"},
    UpdatedColumn{ProductColumn::Category, "category_id = :category"},
    UpdatedColumn{ProductColumn::Vendor, "vendor_id = :vendor"},
    UpdatedColumn{ProductColumn::CostPrice, "cost_price = :cost"},
    UpdatedColumn{ProductColumn::SellingPrice, "selling_price = :price"},
    UpdatedColumn{ProductColumn::StockQty, "stock_qty = :stock"},
    UpdatedColumn{ProductColumn::LowStockThreshold, "low_stock_threshold = :threshold"},
    UpdatedColumn{ProductColumn::UnlimitedStock, "unlimited_stock = :unlimited"},
    UpdatedColumn{ProductColumn::ExpiryDate, "expiry_date = :expiry"},
    UpdatedColumn{ProductColumn::BatchNumber, "batch_number = :batch"},
    UpdatedColumn{ProductColumn::PrescriptionOnly, "prescription_only = :prescription"},
};

// Binds the member by reference, a text that may be absent together with its NULL indicator. One
// column adds exactly one value, which keeps the positions in step.
void bindColumn(soci::statement& st, ProductValues& v, ProductColumn column) {
    switch (column) {
    case ProductColumn::Barcode:
        return st.exchange(soci::use(v.barcode.value, v.barcode.indicator));
    case ProductColumn::Name:
        return st.exchange(soci::use(v.name));
    case ProductColumn::Category:
        return st.exchange(soci::use(v.categoryId.value, v.categoryId.indicator));
    case ProductColumn::Vendor:
        return st.exchange(soci::use(v.vendorId.value, v.vendorId.indicator));
    case ProductColumn::CostPrice:
        return st.exchange(soci::use(v.costPrice));
    case ProductColumn::SellingPrice:
        return st.exchange(soci::use(v.sellingPrice));
    case ProductColumn::StockQty:
        return st.exchange(soci::use(v.stockQty));
    case ProductColumn::LowStockThreshold:
        return st.exchange(soci::use(v.lowStockThreshold));
    case ProductColumn::UnlimitedStock:
        return st.exchange(soci::use(v.unlimitedStock));
    case ProductColumn::ExpiryDate:
        return st.exchange(soci::use(v.expiryDate.value, v.expiryDate.indicator));
    case ProductColumn::BatchNumber:
        return st.exchange(soci::use(v.batchNumber.value, v.batchNumber.indicator));
    case ProductColumn::PrescriptionOnly:
        return st.exchange(soci::use(v.prescriptionOnly));
    }
}

// Every column of a new product, in kUpdatedColumns' order, then its id, business and times.
void prepareCreate(soci::statement& st, ProductValues& v) {
    st.alloc();
    st.prepare("INSERT INTO products (barcode, name, category_id, vendor_id, cost_price, "
               "selling_price, stock_qty, low_stock_threshold, unlimited_stock, expiry_date, "
               "batch_number, prescription_only, id, tenant_id, created_at, updated_at) VALUES "
               "(:barcode, :name, :category, :vendor, :cost, :price, :stock, :threshold, "
               ":unlimited, :expiry, :batch, :prescription, :id, :t, :now, :now2)");
    for (const auto& updated : kUpdatedColumns)
        bindColumn(st, v, updated.column);
    st.exchange(soci::use(v.id));
    st.exchange(soci::use(v.tenantId));
    // Two placeholders, :now and :now2, take the same time, and each needs a value of its own.
    st.exchange(soci::use(v.now));
    st.exchange(soci::use(v.now));
    st.define_and_bind();
}

// A file with name, sellingPrice and stockQty gives "UPDATE products SET name = :name,
// selling_price = :price, stock_qty = :stock, updated_at = :now WHERE ...". Since updated_at
// always follows, the comma after each column is right.
void prepareUpdate(soci::statement& st, ProductValues& v, const ImportSheet& sheet) {
    std::string text = "UPDATE products SET ";
    for (const auto& updated : kUpdatedColumns)
        if (sheet.has(updated.column))
            text += std::string(updated.assignment) + ", ";
    text += "updated_at = :now WHERE id = :id AND tenant_id = :t";
    st.alloc();
    st.prepare(text);
    // The same test in the same order as when building the text; otherwise values would land in
    // other columns.
    for (const auto& updated : kUpdatedColumns)
        if (sheet.has(updated.column))
            bindColumn(st, v, updated.column);
    st.exchange(soci::use(v.now));
    st.exchange(soci::use(v.id));
    st.exchange(soci::use(v.tenantId));
    st.define_and_bind();
}

// "120 rows: 100 created, 15 updated, 5 skipped; 2 new categories, 1 new vendor"
std::string importActivityText(const ImportPlan& plan, int categories, int vendors) {
    const auto counted = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return counted(plan.sheet.rowCount, "row", "rows") + ": " + std::to_string(plan.creates) +
           " created, " + std::to_string(plan.updates) + " updated, " + std::to_string(plan.skips) +
           " skipped; " + counted(categories, "new category", "new categories") + ", " +
           counted(vendors, "new vendor", "new vendors");
}

void applyPlan(soci::session& sql, const activity::Actor& actor, const ImportPlan& plan) {
    NamedIds categories, vendors;
    // The ids must be known before a product is loaded, and the counts are kept for the activity
    // text.
    const int newCategories = resolveNames(sql, actor, plan, true, categories);
    const int newVendors = resolveNames(sql, actor, plan, false, vendors);

    ProductValues values;
    values.tenantId = actor.tenantId;
    values.now = isoNow();
    // Declared after values, so they are destroyed before the variables they refer to.
    soci::statement create(sql), update(sql);
    prepareCreate(create, values);
    prepareUpdate(update, values, plan.sheet);
    stock::LockedStock locked(sql, actor.tenantId);
    // Without a stockQty column the row's quantity is just a default and the UPDATE leaves the
    // stock alone, so no change may be booked from it.
    const bool setsStock = plan.sheet.has(ProductColumn::StockQty);
    std::vector<stock::StockChange> changes;
    for (const auto& write : plan.writes) {
        values.load(write.row->fields, categories, vendors, *write.row);
        if (!write.existingId) {
            values.id = newId();
            create.execute(true);
            if (values.stockQty != 0)
                changes.push_back({values.id, values.stockQty});
            continue;
        }
        values.id = *write.existingId;
        // Taken before the UPDATE: a stock of 12 in the database and 30 in the file books +18.
        const double before = setsStock ? locked.of(values.id).value_or(0) : 0;
        update.execute(true);
        if (setsStock && values.stockQty != before)
            changes.push_back({values.id, values.stockQty - before});
    }
    // One call books the changes of the whole file, after the products they name have been
    // written.
    stock::recordMovements(
        sql, {wire::stockMovements::imported, std::nullopt, actor, values.now, std::nullopt},
        changes);
    activity::appendActivity(sql, actor, "PRODUCT_IMPORT",
                             importActivityText(plan, newCategories, newVendors));
}

} // namespace

Json importProducts(db::Database& db, const activity::Actor& actor, std::string_view csv,
                    ImportMode mode, ExistingProducts existing) {
    if (mode == ImportMode::Preview) {
        auto sql = db.lease();
        // Nothing is written here; the planning is the same as for the import, so the answer has
        // the same form, errors included.
        return importAnswerOf(planImport(*sql, actor.tenantId, csv, existing));
    }
    try {
        db::WriteTransaction tx(db);
        // Planned anew in the transaction rather than taken from a preview, whose view of the
        // barcodes may be out of date.
        const ImportPlan plan = planImport(*tx, actor.tenantId, csv, existing);
        Json answer = importAnswerOf(plan);
        if (!plan.sheet.errors.empty()) {
            const std::size_t count = plan.sheet.errors.size();
            // The refusal carries the full answer, so the errors by line go along with the
            // sentence.
            throw Refusal(RefusalKind::BadInput,
                          "Nothing was imported: the file has " + std::to_string(count) +
                              (count == 1 ? " error." : " errors."),
                          std::move(answer));
        }
        applyPlan(*tx, actor, plan);
        tx.commit();
        return answer;
    } catch (const soci::soci_error& error) {
        // A product with one of the file's barcodes (or a category or vendor of one of its
        // names) was added elsewhere after the file was checked; the transaction is gone.
        if (!db::isUniqueViolation(error))
            throw;
        throw Refusal(RefusalKind::Conflict,
                      "Nothing was imported: the catalogue changed while the file was imported. "
                      "Check the file again.");
    }
}

} // namespace brisklane::server::catalogue
