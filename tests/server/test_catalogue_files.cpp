// The catalogue in and out as spreadsheets: CSV files previewed and applied (whole or not at
// all), the export that imports back to the same catalogue, cells a spreadsheet would run as
// formulas, and the sales file, one row per sale line.

#include "core/csv_reader.h"
#include "db/database.h"
#include "sales_fixture.h"
#include "support/test_database.h"

#include <chrono>
#include <future>
#include <soci/soci.h>
#include <thread>

using namespace brisklane::testing;
using brisklane::server::CsvReader;

namespace {

// Registered while the program's globals are initialised, because googletest wants its
// environments before the tests run. It then owns the object, so nothing here deletes it. The
// sales file's date and time checks depend on it.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// A service with its first user signed in. The order of the fields matters: api refers to server,
// and owner is filled by calls through api, so each needs the one above it to exist already.
struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // Sends the file as the raw request body, with both choices in the query string. They are not
    // URL-encoded here, so pass plain words: mode is preview or apply, existing is update or skip.
    Answer import(const std::string& csv, const std::string& mode,
                  const std::string& existing = "update") {
        return api.postBytes("/api/products/import?mode=" + mode + "&existing=" + existing, csv,
                             owner);
    }
    Json products() { return api.get("/api/products", owner).body["products"]; }
    // Fetches the list anew on each call, so it shows the state after the latest import. A name
    // that is not found gives a null value, which makes the comparisons that follow fail.
    Json productNamed(const std::string& name) {
        for (const auto& product : products())
            if (product["name"] == name)
                return product;
        return Json();
    }
    std::string exported() {
        const auto answer = api.get("/api/products/export.csv", owner);
        // Has to be an EXPECT: googletest's ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_EQ(answer.status, 200) << answer.raw;
        return answer.raw;
    }
};

// Stops at the first read that is not a record, whether that is the end of the text or an error. A
// malformed file therefore shows up as missing rows, which the callers catch by comparing counts
// or contents. The header comes back as row 0.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    CsvReader reader(text);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cells;
    while (reader.next(cells) == CsvReader::Read::Record)
        rows.push_back(cells);
    return rows;
}

// (line, column) of each error, in order.
std::vector<std::pair<int, std::string>> errorPlaces(const Json& answer) {
    std::vector<std::pair<int, std::string>> places;
    // An error that belongs to no single column has a null column and becomes an empty string
    // here, as for an empty file: {1, ""}.
    for (const auto& e : answer["errors"])
        places.emplace_back(e["line"].get<int>(), e["column"].is_null() ? "" : e["column"]);
    return places;
}

// The product that is already there before an import. Rows with barcode 999 find it and count as
// an update or a skip; other rows are new.
std::string cola999() {
    return R"({"barcode": "999", "name": "Cola", "sellingPrice": 10, "stockQty": 3})";
}

} // namespace

// Runs every file through preview and then apply on the same shop, so both must come to the same
// verdict, and only a file without errors may change the catalogue.
TEST(CatalogueFiles, EachFileIsPreviewedAndAppliedWithEveryErrorWhereASpreadsheetShowsIt) {
    // What a preview must report. The field rows counts the data rows read, bad ones included,
    // while create, update and skip stay 0 as soon as the file has any error. A fault in the
    // header stops the work before any row is read, so rows is 0 there too.
    struct Case {
        const char* label;
        std::string csv;
        const char* existing;
        int rows, create, update, skip;
        std::vector<std::pair<int, std::string>> errors;
    };
    // Lines are counted as a spreadsheet numbers its rows. A quoted line break does not start a
    // new one, so "Late" is on 4 although it is the fifth line of text. A blank line does count
    // without being a data row: the price -6 is on 7, yet rows is 6. A repeated barcode is
    // reported at its second use, and an unclosed quote at the row where it opens.
    const std::vector<Case> cases = {
        {"a byte-order mark and CRLF",
         "\xEF\xBB\xBFName,SELLINGPRICE\r\nTea,50\r\n",
         "update",
         1,
         1,
         0,
         0,
         {}},
        {"semicolons and decimal commas",
         "name;sellingPrice;category\nRice;12,50;Grains\n",
         "update",
         1,
         1,
         0,
         0,
         {}},
        {"quoted commas, quotes and line breaks",
         "name,sellingPrice,batchNumber\n\"Soap, large\",120,\"B1\nB2\"\n\"Say \"\"hi\"\"\",5,\n"
         "Late,abc,\n",
         "update",
         3,
         0,
         0,
         0,
         {{4, "sellingPrice"}}},
        {"a missing required column",
         "name,costPrice\nTea,5\n",
         "update",
         0,
         0,
         0,
         0,
         {{1, "sellingPrice"}}},
        {"an unknown column",
         "name,sellingPrice,colour\nTea,5,red\n",
         "update",
         0,
         0,
         0,
         0,
         {{1, "colour"}}},
        {"a bad price on line 7",
         "name,sellingPrice\nA,1\nB,2\n\nD,4\nE,5\nF,-6\nG,7\n",
         "update",
         6,
         0,
         0,
         0,
         {{7, "sellingPrice"}}},
        {"several bad cells of one row",
         "name,sellingPrice,stockQty,unlimitedStock,expiryDate\n,1,x,maybe,2025-02-30\n",
         "update",
         1,
         0,
         0,
         0,
         {{2, "stockQty"}, {2, "unlimitedStock"}, {2, "name"}, {2, "expiryDate"}}},
        {"a repeated barcode",
         "barcode,name,sellingPrice\n111,A,1\n222,B,2\n111,C,3\n",
         "update",
         3,
         0,
         0,
         0,
         {{4, "barcode"}}},
        {"an update",
         "barcode,name,sellingPrice\n999,Cola Big,12\n888,New,5\n",
         "update",
         2,
         1,
         1,
         0,
         {}},
        {"a skip",
         "barcode,name,sellingPrice\n999,Cola Big,12\n888,New,5\n",
         "skip",
         2,
         1,
         0,
         1,
         {}},
        {"an empty file", "", "update", 0, 0, 0, 0, {{1, ""}}},
        {"a quote that never ends",
         "name,sellingPrice\nTea,5\n\"Milk,6\n",
         "update",
         1,
         0,
         0,
         0,
         {{3, ""}}},
    };
    for (const auto& c : cases) {
        // A new shop for each case, since an applied file would otherwise leave products behind
        // that change the next case's counts.
        Shop shop;
        ASSERT_EQ(shop.api.send("POST", "/api/products", shop.owner, cola999()).status, 201);
        const auto preview = shop.import(c.csv, "preview", c.existing);
        ASSERT_EQ(preview.status, 200) << c.label << ": " << preview.raw;
        EXPECT_EQ(preview.body["rows"], c.rows) << c.label;
        EXPECT_EQ(preview.body["create"], c.create) << c.label;
        EXPECT_EQ(preview.body["update"], c.update) << c.label;
        EXPECT_EQ(preview.body["skip"], c.skip) << c.label;
        EXPECT_EQ(errorPlaces(preview.body), c.errors) << c.label << ": " << preview.raw;
        EXPECT_EQ(shop.products().size(), 1u) << c.label << ": a preview writes nothing";

        // The preview left the shop untouched, so the same file now meets the same catalogue.
        const auto applied = shop.import(c.csv, "apply", c.existing);
        if (c.errors.empty()) {
            EXPECT_EQ(applied.status, 200) << c.label << ": " << applied.raw;
            // Updated and skipped rows add no product. In the update case the shop goes from 1 to
            // 2: 888 is added and 999 is changed in place.
            EXPECT_EQ(shop.products().size(), 1u + c.create) << c.label;
        } else {
            EXPECT_EQ(applied.status, 400) << c.label << ": " << applied.raw;
            EXPECT_TRUE(applied.body["error"].is_string()) << c.label;
            // Applying repeats the preview's full error list, not just the first error, so a user
            // sees the same places either way.
            EXPECT_EQ(applied.body["errors"], preview.body["errors"]) << c.label;
            EXPECT_EQ(shop.products().size(), 1u) << c.label;
        }
    }
}

// Applies three rows of which the last is bad, then the two good ones alone. The difference
// between the two runs shows that the bad row was what held the others back.
TEST(CatalogueFiles, AnAppliedFileWritesItsRowsAndOneThatFailsOnItsLastRowLeavesEverythingAsItWas) {
    Shop shop;
    ASSERT_EQ(shop.api.send("POST", "/api/products", shop.owner, cola999()).status, 201);
    const std::string head = "barcode,name,category,vendor,sellingPrice,stockQty\n";
    // The first row updates the cola, the second is new. The header is separated by commas, so the
    // semicolon in "Rice;Grains" is part of the name. "Drinks" and "drinks" differ in case on
    // purpose, and the second row has no vendor.
    const std::string rows = "999,Cola Big,Drinks,Acme,12,5\n888,Rice;Grains,drinks,,3.5,0\n";
    const Json before = shop.products();

    const auto failed = shop.import(head + rows + "777,Salt,,,-1,4\n", "apply");
    EXPECT_EQ(failed.status, 400) << failed.raw;
    EXPECT_EQ(failed.body["error"], "Nothing was imported: the file has 1 error.");
    EXPECT_EQ(errorPlaces(failed.body),
              (std::vector<std::pair<int, std::string>>{{4, "sellingPrice"}}));
    // Compares whole products, so even a changed updatedAt on the cola would be noticed.
    EXPECT_EQ(shop.products(), before);
    // Categories are made from the file's cells, so a refused file must not leave one behind
    // without products.
    EXPECT_TRUE(shop.api.get("/api/categories", shop.owner).body["categories"].empty());
    EXPECT_EQ(
        shop.api.get("/api/activity-log?action=PRODUCT_IMPORT", shop.owner).body["logs"].size(),
        0u);

    const auto applied = shop.import(head + rows, "apply");
    ASSERT_EQ(applied.status, 200) << applied.raw;
    const Json cola = shop.productNamed("Cola Big");
    EXPECT_EQ(cola["barcode"], "999");
    EXPECT_EQ(cola["sellingPrice"], 12);
    EXPECT_EQ(cola["stockQty"], 5);
    EXPECT_EQ(cola["category"]["name"], "Drinks");
    EXPECT_EQ(cola["vendor"]["name"], "Acme");
    // One category for "Drinks" and "drinks", as the categories' own rule has it.
    EXPECT_EQ(shop.productNamed("Rice;Grains")["categoryId"], cola["categoryId"]);
    EXPECT_EQ(shop.api.get("/api/categories", shop.owner).body["categories"].size(), 1u);
    const auto logs =
        shop.api.get("/api/activity-log?action=PRODUCT_IMPORT", shop.owner).body["logs"];
    ASSERT_EQ(logs.size(), 1u);
    // 888 is the created row and 999 the updated one. The two spellings of the category count as
    // one new category.
    EXPECT_EQ(logs[0]["metadata"],
              "2 rows: 1 created, 1 updated, 0 skipped; 1 new category, 1 new vendor");
}

// Forces the moment between the import's look at the catalogue and its insert, by letting another
// session hold the same barcode in an open transaction. The steps must keep their order: insert
// without commit, start the import, wait until it blocks, commit.
TEST(CatalogueFiles, AProductAddedElsewhereWhileAFileIsAppliedRefusesTheWholeFile) {
    if (!testsUsePostgresql())
        GTEST_SKIP() << "SQLite has one writer, so nothing is added while a file is applied";
    Shop shop;
    // Another writer adds a product with the file's barcode and keeps its transaction open.
    const auto other = brisklane::server::db::openSession(shop.server.databaseUrl());
    // While this is open, PostgreSQL does not show the row to the import, which therefore takes
    // 555 for a new product, yet the import's own insert of 555 has to wait for the outcome.
    // Without a commit the row is rolled back when this object goes.
    soci::transaction held(*other);
    *other << "INSERT INTO products (id, tenant_id, barcode, name, cost_price, selling_price, "
              "stock_qty, unlimited_stock, created_at, updated_at) VALUES ('elsewhere', "
              "(SELECT id FROM tenants), '555', 'Beans elsewhere', 0, 1, 0, 0, "
              "'2027-01-01T00:00:00.000Z', '2027-01-01T00:00:00.000Z')";
    // The request does not return while its insert waits, so it needs a thread of its own. The
    // async policy matters: a deferred call would start only at get(), after the commit, and never
    // meet the open transaction.
    auto applied = std::async(std::launch::async, [&shop] {
        return shop.import("barcode,name,sellingPrice,stockQty\n555,Beans,2,4\n111,Rice,3,1\n",
                           "apply");
    });
    // Once the file's insert waits for that row, the other writer commits.
    const auto watcher = brisklane::server::db::openSession(shop.server.databaseUrl());
    // Counted from a third session outside any transaction, because PostgreSQL keeps its activity
    // view unchanged within one and repeated queries would see the same picture.
    int waiting = 0;
    // Looks up to 400 times at 50 ms, so about 20 seconds at most, and goes on as soon as the
    // insert is seen waiting.
    for (int i = 0; i < 400 && waiting == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        *watcher << "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                    "query LIKE 'INSERT INTO products%'",
            soci::into(waiting);
    }
    // Committing earlier would let the import find the row and simply update it, and the conflict
    // would go untested.
    ASSERT_EQ(waiting, 1);
    // The barcode is now taken for good, so the waiting insert fails, and the service answers that
    // as a conflict instead of a server error.
    held.commit();

    const auto answer = applied.get();
    EXPECT_EQ(answer.status, 409) << answer.raw;
    EXPECT_EQ(answer.body["error"], "Nothing was imported: the catalogue changed while the file "
                                    "was imported. Check the file again.");
    const Json products = shop.products();
    // Rice has a barcode nobody else used, but it belongs to the refused file and must be missing
    // as well.
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]["name"], "Beans elsewhere");
    EXPECT_EQ(
        shop.api.get("/api/activity-log?action=PRODUCT_IMPORT", shop.owner).body["logs"].size(),
        0u);
    // Checked again, the file now updates the product added meanwhile.
    const auto again = shop.import("barcode,name,sellingPrice,stockQty\n555,Beans,2,4\n", "apply");
    EXPECT_EQ(again.status, 200) << again.raw;
    // This time the import sees the committed row before it writes, so 555 is an update and no
    // insert collides.
    EXPECT_EQ(again.body["update"], 1);
}

// Exports a catalogue of awkward texts, imports the file into an empty shop and compares both the
// products and a second export. A guard added on the way out but not removed on the way in would
// show in either comparison.
TEST(CatalogueFiles, AnExportImportsBackToTheSameCatalogueAndKeepsFormulasAsText) {
    Shop shop;
    const Json category =
        shop.api.post("/api/categories", {{"name", "Snacks"}}, shop.owner).body["category"];
    // The vendor's name starts like a formula too, so guarding has to cover more than the
    // product's own texts.
    const Json vendor =
        shop.api.post("/api/vendors", {{"name", "=Acme"}}, shop.owner).body["vendor"];
    // The first product fills many columns and has a comma, quotes and a line break in its name.
    // The next ones start with characters a spreadsheet takes for a formula: =, @, - and +. One
    // starts with an apostrophe, the guard itself, and the last needs UTF-8.
    const std::vector<Json> bodies = {
        {{"barcode", "4006381333931"},
         {"name", "Crisps, salted \"XL\"\nparty"},
         {"categoryId", category["id"]},
         {"vendorId", vendor["id"]},
         {"costPrice", 0.1},
         {"sellingPrice", 150000},
         {"stockQty", -2},
         {"lowStockThreshold", 5},
         {"expiryDate", "2025-03-31T00:00:00.000"},
         {"batchNumber", "B-7"},
         {"prescriptionOnly", true}},
        {{"name", "=1+2"}, {"sellingPrice", 1}, {"unlimitedStock", true}},
        {{"name", "@SUM(A1)"}, {"sellingPrice", 2.75}},
        {{"name", "-5 off"}, {"barcode", "+44"}, {"sellingPrice", 3}},
        {{"name", "'quoted"}, {"sellingPrice", 4}},
        {{"name", "Ça coûte ₦"}, {"sellingPrice", 5}},
    };
    for (const auto& body : bodies)
        ASSERT_EQ(shop.api.post("/api/products", body, shop.owner).status, 201) << body.dump();

    const std::string csv = shop.exported();
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: joined to "barcode", \xBF would swallow the b and the a.
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF"
                                "barcode,name,category,vendor,costPrice,"
                                "sellingPrice,stockQty,lowStockThreshold,unlimitedStock,"
                                "expiryDate,batchNumber,prescriptionOnly\r\n"))
        << csv;
    // A text that starts like a formula gets an apostrophe in front. One that already starts with
    // an apostrophe gets a second, so that the import can take away exactly one and still return
    // 'quoted with its own.
    for (const char* guarded :
         {",'=1+2,", ",'@SUM(A1),", "'+44,'-5 off,", ",''quoted,", ",'=Acme,"})
        EXPECT_NE(csv.find(guarded), std::string::npos) << guarded << " in " << csv;
    // The stock of -2 starts with a minus but carries no apostrophe: it is a number, and guarding
    // it would turn it into text. The price stays 150000, without grouping or exponent.
    EXPECT_NE(csv.find(",0.1,150000,-2,5,false,2025-03-31T00:00:00.000,B-7,true\r\n"),
              std::string::npos)
        << csv;

    // Into an empty catalogue it makes the same one, which exports the same rows.
    Shop other;
    const auto copied = other.import(csv, "apply");
    ASSERT_EQ(copied.status, 200) << copied.raw;
    EXPECT_EQ(copied.body["create"], 6);
    // Removes what each shop makes for itself, the ids and times, and leaves the content. The
    // parameter is a copy, so the caller's list is not changed.
    const auto comparable = [](Json products) {
        for (auto& p : products)
            for (const char* key : {"id", "categoryId", "vendorId", "createdAt", "updatedAt"})
                p.erase(key);
        return products;
    };
    EXPECT_EQ(comparable(other.products()), comparable(shop.products()));
    auto rows = csvRows(csv), copiedRows = csvRows(other.exported());
    // Sorted so that the comparison is about the rows and not their order. The header row is
    // sorted along with the rest in both lists.
    std::ranges::sort(rows);
    std::ranges::sort(copiedRows);
    EXPECT_EQ(copiedRows, rows);

    // Into the same catalogue, the products it finds by barcode are updated to what they are.
    const auto again = shop.import(csv, "preview", "update");
    // Two of the six products have a barcode, 4006381333931 and +44. The other four cannot be
    // matched and would be added again, which is why this is a preview and not applied.
    EXPECT_EQ(again.body["update"], 2) << again.raw;
}

// Makes one sale with a discount, tax and a partial return, and a second that is voided, then
// checks how each shows in the export.
TEST(CatalogueFiles, TheSalesFileHasARowPerLineWithItsSharesOfDiscountAndVat) {
    Shop shop;
    ASSERT_EQ(shop.api.put("/api/settings", {{"taxRate", 7.5}}, shop.owner).status, 200);
    const std::string a = addProduct(shop.server, {.name = "Cola", .sellingPrice = 100});
    const std::string b = addProduct(shop.server, {.name = "=Bread", .sellingPrice = 33.33});
    // Set in the database directly, and before the sale, so that the sale line has a barcode to
    // show.
    runSql(shop.server, "UPDATE products SET barcode = '123' WHERE id = '" + a + "'");
    // Two colas at 100 and one bread at 33.33 come to 233.33. The lines differ in size, so the
    // discount of 10 has to be divided unevenly.
    Json body = cartBody({{a, 2}, {b, 1}});
    body["discountAmount"] = 10;
    const auto sold = shop.api.post("/api/sales", body, shop.owner);
    ASSERT_EQ(sold.status, 201) << sold.raw;
    const Json receipt = sold.body["receipt"];
    const std::string saleId = receipt["id"];
    // Returns one of the two colas. The sale keeps its COMPLETED status, and the cola's row shows
    // a refunded quantity of 1 while the bread's shows 0.
    ASSERT_EQ(shop.api
                  .post("/api/sales/" + saleId + "/returns",
                        {{"items", {{{"productId", a}, {"quantity", 1}, {"restock", true}}}},
                         {"reason", "DAMAGED"},
                         {"note", nullptr},
                         {"refundMethod", "CASH"}},
                        shop.owner)
                  .status,
              201);
    Json cash = cartBody({{b, 3}}, "CASH");
    // Three breads cost 99.99 before tax, so 200 in cash covers the sale with tax as well.
    cash["amountTendered"] = 200;
    const auto second = shop.api.post("/api/sales", cash, shop.owner);
    ASSERT_EQ(second.status, 201) << second.raw;
    const std::string secondId = second.body["receipt"]["id"];
    ASSERT_EQ(shop.api.post("/api/sales/" + secondId + "/void", Json::object(), shop.owner).status,
              200);

    const auto answer = shop.api.get("/api/sales/export.csv", shop.owner);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    const auto rows = csvRows(answer.raw);
    // The header, two rows for the first sale and one for the second. The rows below are addressed
    // by position, so the older sale has to come first.
    ASSERT_EQ(rows.size(), 4u) << answer.raw;
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"date", "time", "saleId", "till", "cashier", "product",
                                        "barcode", "quantity", "unitPrice", "lineTotal", "discount",
                                        "vat", "paymentMethod", "status", "refundedQuantity"}));
    const auto& cola = rows[1];
    EXPECT_EQ(cola[2], saleId);
    EXPECT_EQ(cola[3], "till-654321");
    EXPECT_EQ(cola[4], "Ada Owner");
    EXPECT_EQ(cola[5], "Cola");
    EXPECT_EQ(cola[6], "123");
    EXPECT_EQ(cola[14], "1");
    EXPECT_EQ(rows[2][5], "'=Bread");
    EXPECT_EQ(rows[2][14], "0");
    // The written shares must add up to the discount exactly, so no cent may be lost or gained in
    // dividing it.
    EXPECT_EQ(std::stod(cola[10]) + std::stod(rows[2][10]), 10);
    // The tolerance covers adding two parsed doubles, not a difference of a cent.
    EXPECT_NEAR(std::stod(cola[11]) + std::stod(rows[2][11]), receipt["taxAmount"].get<double>(),
                1e-9);
    EXPECT_EQ(cola[13], "COMPLETED");
    // A voided sale stays in the file and is marked, not left out.
    EXPECT_EQ(rows[3][13], "VOIDED");
    EXPECT_EQ(rows[3][12], "CASH");
    // The sale's local date and time (UTC+1 here).
    const std::string local = receipt["createdAt"];
    // Cuts the timestamp by position: in 2026-05-04T09:30:15.000 the first 10 characters are the
    // date, and the 8 from position 11 are the time.
    EXPECT_EQ(cola[0], local.substr(0, 10));
    EXPECT_EQ(cola[1], local.substr(11, 8));

    // A period without sales still gives the header row, so the file remains readable as a table.
    EXPECT_EQ(
        csvRows(shop.api.get("/api/sales/export.csv?from=2001-01-01&to=2001-01-02", shop.owner).raw)
            .size(),
        1u);
    EXPECT_EQ(shop.api.get("/api/sales/export.csv?from=yesterday", shop.owner).status, 400);
}

TEST(CatalogueFiles, AFileBeyondTheUsualBodyLimitIsReadFromASignedInCaller) {
    Shop shop;
    const std::string large = "name,sellingPrice\nTea,1," + std::string(40u << 20, 'x') + "\n";
    const auto preview = shop.import(large, "preview");
    // Prints just the start of the answer, in case a failure brings back a very long one.
    ASSERT_EQ(preview.status, 200) << preview.raw.substr(0, 200);
    EXPECT_EQ(errorPlaces(preview.body), (std::vector<std::pair<int, std::string>>{{2, ""}}));
    // The same body without a token must be refused for the missing sign-in, so the larger limit
    // is of no use to a stranger.
    EXPECT_EQ(shop.api.postBytes("/api/products/import?mode=preview&existing=update", large).status,
              401);
}
