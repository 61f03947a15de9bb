// Products: the list, barcode look-up, the form's create/update/delete with its checks, photos,
// the low-stock list, vendors, and the missing-product report.

#include "core/data_url.h"
#include "hostile_numbers.h"
#include "service_fixture.h"
#include "support/test_pictures.h"

#include <atomic>
#include <random>
#include <thread>
#include <vector>
#include <vips/vips8>

using namespace brisklane::testing;

namespace {

using brisklane::server::makeDataUrl;
using brisklane::server::parseDataUrl;
using vips::VImage;

// A picture of one colour, with a half-transparent alpha channel when asked.
VImage picture(int width, int height, bool alpha) {
    // The function-local static runs VIPS_INIT on the first call only, and every later call checks
    // the remembered result. VIPS_INIT returns 0 on success, hence the comparison.
    static const bool started = VIPS_INIT("server_test_products") == 0;
    EXPECT_TRUE(started);
    // One value per band. The optional fourth is alpha: 128 out of 255 is about half transparent.
    std::vector<double> colour{200, 120, 40};
    if (alpha)
        colour.push_back(128);
    // black() only supplies the size. new_from_image then gives each pixel one band per entry of
    // colour, so three entries make RGB and four make RGBA. The copy changes the interpretation
    // tag and leaves the pixels alone, so the image is treated as sRGB.
    return VImage::black(width, height)
        .new_from_image(colour)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// A picked file as the till sends it.
std::string photoUrl(int width, int height, bool alpha = false, const char* suffix = ".png") {
    // The suffix picks the file format and the media type together, so label and bytes agree for
    // ".png" and ".jpg". Any other suffix would be labelled JPEG. Wrapping ".png" in a std::string
    // compares the text; two plain pointers would compare addresses.
    return makeDataUrl(suffix == std::string(".png") ? "image/png" : "image/jpeg",
                       pictureFile(picture(width, height, alpha), suffix));
}

// The picture a stored data URL holds.
VImage storedPicture(const Json& imageUrl) {
    const auto url = parseDataUrl(imageUrl.get<std::string>());
    // EXPECT is used because ASSERT needs a function that returns void. Execution therefore goes
    // on after a failure, and the conditional below keeps an empty result from being dereferenced.
    EXPECT_TRUE(url);
    return VImage::new_from_buffer(url ? url->bytes : std::string(), "");
}

// Bytes that are no picture at all, however the data URL labels them.
std::string randomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 generator(7);
    std::string bytes(count, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// A small JPEG whose frame header claims 60000 × 60000 pixels: the shape of a decompression bomb.
std::string bombUrl() {
    // Starts from a valid 8 × 8 file and changes only the claimed size, so the header is the one
    // thing wrong with it.
    std::string jpeg = pictureFile(picture(8, 8, false), ".jpg");
    // Baseline frame header: marker, length (2), precision (1), height (2), width (2).
    const auto frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    // The marker, length and precision take 2 + 2 + 1 = 5 bytes, so the height starts at frame + 5
    // and the width two bytes later, at frame + 7.
    for (std::size_t at : {frame + 5, frame + 7}) {
        // JPEG stores these fields high byte first: 0xEA60 is 234 × 256 + 96 = 60000.
        jpeg[at] = static_cast<char>(0xEA);
        jpeg[at + 1] = static_cast<char>(0x60);
    }
    // The file stays as short as before while claiming 3.6 billion pixels.
    return makeDataUrl("image/jpeg", jpeg);
}

// Fixture for all tests here. GoogleTest builds a new one for each test, so each starts with its
// own server and a signed-in owner. The members are initialised in the order they are declared,
// and each needs the one before it: the server first, then the client that talks to it, then the
// account made through that client. Keep that order.
class Products : public ::testing::Test {
protected:
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // Posts a product as the owner and returns it as the server answered. A status other than 201
    // is recorded as a failure with the raw answer, but the test runs on, because a function that
    // returns a value cannot use ASSERT.
    Json create(const Json& body) {
        const auto answer = api.post("/api/products", body, owner);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["product"];
    }

    // Counts rows straight in the database rather than through the API, so a refused request that
    // had stored something anyway would still show up.
    int productCount() {
        const auto sql = brisklane::server::db::openSession(server.databaseUrl());
        int count = 0;
        *sql << "SELECT COUNT(*) FROM products", soci::into(count);
        return count;
    }

    // The newest activity entry's {action, metadata}.
    std::pair<std::string, std::string> lastActivity() {
        // Reads the log through the API, so a test must call this before its next logged action
        // pushes the entry off the top. Metadata that is not a string comes back as an empty
        // string.
        const auto entry = api.get("/api/activity-log", owner).body["logs"][0];
        const auto& metadata = entry["metadata"];
        return {entry["action"], metadata.is_string() ? metadata.get<std::string>() : ""};
    }

    // Creates a product with just the members the low-stock rule depends on and returns its id.
    std::string addProduct(const std::string& name, double stock, double threshold,
                           bool unlimited = false) {
        return create({{"name", name},
                       {"stockQty", stock},
                       {"lowStockThreshold", threshold},
                       {"unlimitedStock", unlimited}})["id"];
    }

    std::string addVendor(const std::string& name) {
        // Selecting from tenants fills in the tenant's id without the test having to know it. The
        // name is pasted into the SQL and also forms the id ("Acme" becomes "v-Acme"), so it must
        // hold no single quote, and each name can be used once per test.
        runSql(server, "INSERT INTO vendors (id, tenant_id, name, created_at) SELECT 'v-" + name +
                           "', id, '" + name + "', '2026-01-01T00:00:00.000Z' FROM tenants");
        return "v-" + name;
    }
};

// A valid body that sets every member the form can send. The create test expects each value back
// unchanged, so they are already in stored form: prices whole to the cent and a photo small enough
// to be kept as sent. The prices and the markup are independent: 25 percent on 200 would give 250,
// yet 250.5 must come back. Other tests spoil one member at a time.
Json fullBody() {
    return Json{{"barcode", "5901234123457"},
                {"name", "Paracetamol 500mg"},
                {"categoryId", nullptr},
                {"vendorId", nullptr},
                {"costPrice", 200},
                {"sellingPrice", 250.5},
                {"marginType", "PERCENT"},
                {"marginValue", 25},
                {"stockQty", 12},
                {"lowStockThreshold", 5},
                {"unlimitedStock", false},
                {"expiryDate", "2025-03-31T00:00:00.000"},
                {"batchNumber", "B-77"},
                {"prescriptionOnly", true},
                {"imageUrl", photoUrl(40, 30)}};
}

} // namespace

// The names are created as banana, Cherry, Apple and expected as Apple, banana, Cherry. That is
// neither the order of creation nor byte order, which would put "Cherry" before "banana", so the
// sort has to ignore case.
TEST_F(Products, ListIsOrderedByNameWithTheCategoryAndVendorNames) {
    const std::string fruit =
        api.post("/api/categories", {{"name", "Fruit"}}, owner).body["category"]["id"];
    const std::string acme = addVendor("Acme");
    const Json banana = create(
        {{"name", "banana"}, {"categoryId", fruit}, {"vendorId", acme}, {"sellingPrice", 3}});
    // Quotes, backslashes, control characters and UTF-8 travel intact in the written list.
    const Json odd = create({{"name", "Cherry \"dark\" \\ ₦\t\x01"}, {"barcode", "  "}});
    const Json apple = create({{"name", "Apple"}, {"costPrice", 0.1}, {"sellingPrice", 0.3}});

    const auto answer = api.get("/api/products", owner);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    const auto& list = answer.body["products"];
    ASSERT_EQ(list.size(), 3u);
    // Whole objects are compared, so the list must give each product exactly as the create answer
    // did, joined names included.
    EXPECT_EQ(list[0], apple);
    EXPECT_EQ(list[1], banana);
    EXPECT_EQ(list[2], odd);

    EXPECT_EQ(banana["category"], Json({{"name", "Fruit"}}));
    EXPECT_EQ(banana["vendor"], Json({{"name", "Acme"}}));
    EXPECT_EQ(banana["categoryId"], fruit);
    EXPECT_TRUE(apple["category"].is_null());
    EXPECT_TRUE(apple["vendor"].is_null());
    // 0.3 has no exact binary form. Plain equality holds only if the price survives storage and
    // the written text as the same double.
    EXPECT_EQ(apple["sellingPrice"].get<double>(), 0.3);
    EXPECT_EQ(odd["name"], "Cherry \"dark\" \\ ₦\t\x01");
    // The blank barcode sent above is stored as none, not as two spaces.
    EXPECT_TRUE(odd["barcode"].is_null());

    // Checks the order in which the members are written as well as their names. The expected order
    // is not alphabetical, so this depends on Json keeping members in the order it read them.
    std::vector<std::string> keys;
    for (const auto& member : list[0].items())
        keys.push_back(member.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id",
                                              "barcode",
                                              "name",
                                              "categoryId",
                                              "category",
                                              "vendorId",
                                              "vendor",
                                              "costPrice",
                                              "sellingPrice",
                                              "marginType",
                                              "marginValue",
                                              "stockQty",
                                              "lowStockThreshold",
                                              "unlimitedStock",
                                              "expiryDate",
                                              "batchNumber",
                                              "prescriptionOnly",
                                              "imageUrl",
                                              "createdAt",
                                              "updatedAt"}));

    // A category that goes leaves its products in place, uncategorised.
    ASSERT_EQ(api.del("/api/categories/" + fruit, owner).status, 200);
    // Index 1 is still banana, since the sort goes by product name and losing the category does
    // not move it.
    const auto after = api.get("/api/products", owner).body["products"][1];
    EXPECT_TRUE(after["categoryId"].is_null());
    EXPECT_TRUE(after["category"].is_null());
}

// Several clients fetch the same long list at the same time, and each answer must match, byte for
// byte, one fetched beforehand with nothing else running. Mixed or cut answers would differ from
// it.
TEST_F(Products, TillsListingAtOnceEachGetTheWholeList) {
    // Enough products that the answers are written and sent side by side.
    constexpr int kProducts = 1000;
    // The recursive query counts from 1 to 1000 and inserts all rows in one statement, with ids p1
    // to p1000, which is far quicker than a thousand requests. Columns not listed take their
    // defaults.
    runSql(server, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(kProducts) +
                       ") INSERT INTO products (id, tenant_id, name, created_at, updated_at) "
                       "SELECT 'p' || i, (SELECT id FROM tenants), 'Product ' || i, "
                       "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z' FROM n");
    // Fetched before the threads start. The size check makes sure the reference itself is
    // complete, or all answers could agree on a short list.
    const auto expected = api.get("/api/products", owner);
    ASSERT_EQ(expected.body["products"].size(), static_cast<std::size_t>(kProducts));

    // Shared by the four threads, which may add to it at the same moment, so it has to be atomic.
    // The main thread judges it once, after the joins.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> tills;
    for (int t = 0; t < 4; ++t)
        tills.emplace_back([&] {
            // Each thread has its own client, so that only the server is shared between them. The
            // session and the expected answer are only read.
            Api till(server);
            for (int i = 0; i < 5; ++i)
                if (till.get("/api/products", owner).raw != expected.raw)
                    ++wrong;
        });
    // The threads hold references to this function's locals, so they must all end before it
    // returns.
    for (auto& till : tills)
        till.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(Products, BarcodeLookupFindsExactCodesIncludingSlashesAndSpaces) {
    const Json plain = create({{"name", "Tea"}, {"barcode", "123456"}});
    const Json slashed = create({{"name", "Coffee"}, {"barcode", "AB/12 X"}});

    const auto found = api.get("/api/products/barcode/123456", owner);
    ASSERT_EQ(found.status, 200) << found.raw;
    EXPECT_EQ(found.body, Json({{"found", true}, {"product", plain}}));
    // %2F and %20 stand for the slash and the space. An encoded slash must count as part of the
    // code, not as another step in the path.
    const auto encoded = api.get("/api/products/barcode/AB%2F12%20X", owner);
    ASSERT_EQ(encoded.status, 200) << encoded.raw;
    EXPECT_EQ(encoded.body["product"], slashed);

    // A code one digit short, one with a digit too many, and the first part of "AB/12 X": a prefix
    // or substring match would find a product for some of these.
    for (const char* unknown : {"12345", "1234567", "AB%2F12"}) {
        const auto missing = api.get(std::string("/api/products/barcode/") + unknown, owner);
        EXPECT_EQ(missing.status, 404) << unknown;
        EXPECT_EQ(missing.body, Json({{"error", "No product has this barcode."}})) << unknown;
    }
}

TEST_F(Products, CreateUpdateAndDeleteAreStoredAndLogged) {
    const Json product = create(fullBody());
    // Kept in a named variable because items() refers to the object it is called on, and a
    // temporary would be gone while the loop still ran. Only members that were sent are compared;
    // the id and the timestamps are the server's own.
    Json expected = fullBody();
    for (const auto& member : expected.items())
        EXPECT_EQ(product[member.key()], member.value()) << member.key();
    EXPECT_EQ(lastActivity(),
              std::make_pair(std::string("PRODUCT_CREATE"), std::string("Paracetamol 500mg")));
    const std::string id = product["id"];

    // Absent members take their defaults; the same barcode stays with its product.
    const auto updated = api.put("/api/products/" + id,
                                 {{"name", " Paracetamol "}, {"barcode", "5901234123457"}}, owner);
    ASSERT_EQ(updated.status, 200) << updated.raw;
    const auto& saved = updated.body["product"];
    // An update replaces the whole product and does not merge: the price falls from 250.5 to 0,
    // and the margin type and photo are cleared because the body left them out. The id and
    // creation time stay.
    EXPECT_EQ(saved["id"], id);
    EXPECT_EQ(saved["name"], "Paracetamol");
    EXPECT_EQ(saved["sellingPrice"], 0);
    EXPECT_TRUE(saved["marginType"].is_null());
    EXPECT_TRUE(saved["imageUrl"].is_null());
    EXPECT_EQ(saved["prescriptionOnly"], false);
    EXPECT_EQ(saved["createdAt"], product["createdAt"]);
    EXPECT_EQ(api.get("/api/products", owner).body["products"], Json::array({saved}));
    EXPECT_EQ(lastActivity(),
              std::make_pair(std::string("PRODUCT_UPDATE"), std::string("Paracetamol")));

    const auto deleted = api.del("/api/products/" + id, owner);
    EXPECT_EQ(deleted.body, Json({{"ok", true}}));
    // The log entry still names the product although its row is gone, so the name has to be read
    // before the delete.
    EXPECT_EQ(lastActivity(),
              std::make_pair(std::string("PRODUCT_DELETE"), std::string("Paracetamol")));
    EXPECT_EQ(productCount(), 0);
    // The list's text buffer is reused: a shorter list after a longer one holds nothing stale.
    EXPECT_EQ(api.get("/api/products", owner).body, Json({{"products", Json::array()}}));
    EXPECT_EQ(api.del("/api/products/" + id, owner).status, 404);
    // Updating a deleted id must not bring the product back under that id, which the count below
    // confirms.
    const auto gone = api.put("/api/products/" + id, {{"name", "Back"}}, owner);
    EXPECT_EQ(gone.status, 404);
    EXPECT_TRUE(gone.body["error"].is_string());
    EXPECT_EQ(productCount(), 0);
}

TEST_F(Products, ABarcodeBelongsToOneProductOnCreateAndOnUpdate) {
    create({{"name", "Tea"}, {"barcode", "777"}});
    const std::string coffee = create({{"name", "Coffee"}, {"barcode", "888"}})["id"];
    // Products without a barcode (absent, null or blank) never clash.
    create({{"name", "Loose sugar"}});
    create({{"name", "Loose salt"}, {"barcode", ""}});

    // The code is trimmed before it is compared, so " 777 " clashes with the stored "777", and the
    // message quotes the trimmed form.
    const auto again =
        api.post("/api/products", {{"name", "Green tea"}, {"barcode", " 777 "}}, owner);
    EXPECT_EQ(again.status, 409);
    EXPECT_NE(again.body.value("error", "").find("\"777\""), std::string::npos) << again.raw;
    const auto moved =
        api.put("/api/products/" + coffee, {{"name", "Coffee"}, {"barcode", "777"}}, owner);
    EXPECT_EQ(moved.status, 409);
    EXPECT_NE(moved.body.value("error", "").find("\"777\""), std::string::npos) << moved.raw;

    // Tea, Coffee and the two loose products. Coffee must still be found under 888, which shows
    // that the refused update changed nothing.
    EXPECT_EQ(productCount(), 4);
    EXPECT_EQ(api.get("/api/products/barcode/888", owner).body["product"]["name"], "Coffee");
}

TEST_F(Products, AWrongBodyIsRefusedWithASentenceNamingTheMemberAndStoresNothing) {
    const std::string existing = create({{"name", "Kept"}, {"sellingPrice", 9}})["id"];
    struct Case {
        Json change; // applied over a valid body; null removes the member
        std::string named;
    };
    // Most entries break a type or a range. Others are well formed but still wrong: 30 February,
    // an unknown category id, the hour 24:00. The photo entries separate the label from the bytes:
    // a real PNG labelled as text, noise labelled as PNG, and an SVG. The PNG cut to 60 bytes
    // still has its signature and header, which take 33 bytes, but lacks its pixel data.
    const std::vector<Case> cases = {
        {{{"name", nullptr}}, "name"},
        {{{"name", "   "}}, "name"},
        {{{"name", 5}}, "name"},
        {{{"costPrice", "10"}}, "costPrice"},
        {{{"costPrice", -0.01}}, "costPrice"},
        {{{"sellingPrice", -1}}, "sellingPrice"},
        {{{"sellingPrice", Json(nullptr)}}, "sellingPrice"},
        {{{"stockQty", "many"}}, "stockQty"},
        {{{"lowStockThreshold", true}}, "lowStockThreshold"},
        {{{"lowStockThreshold", -1}}, "lowStockThreshold"},
        {{{"marginType", "PERCENTAGE"}}, "marginType"},
        {{{"marginType", 1}}, "marginType"},
        {{{"marginValue", "25"}}, "marginValue"},
        {{{"unlimitedStock", "yes"}}, "unlimitedStock"},
        {{{"prescriptionOnly", 1}}, "prescriptionOnly"},
        {{{"categoryId", "no-such-category"}}, "categoryId"},
        {{{"categoryId", 7}}, "categoryId"},
        {{{"vendorId", "no-such-vendor"}}, "vendorId"},
        {{{"barcode", 123}}, "barcode"},
        {{{"expiryDate", "31/12/2025"}}, "expiryDate"},
        {{{"expiryDate", "2025-02-30"}}, "expiryDate"},
        {{{"batchNumber", false}}, "batchNumber"},
        {{{"imageUrl", Json::array()}}, "imageUrl"},
        {{{"imageUrl", "https://shop.test/tea.png"}}, "imageUrl"},
        {{{"imageUrl", "data:image/png;base64,not base64!"}}, "imageUrl"},
        {{{"imageUrl", makeDataUrl("text/plain", pictureFile(picture(8, 8, false), ".png"))}},
         "imageUrl"},
        {{{"imageUrl", makeDataUrl("image/png", randomBytes(2000))}}, "imageUrl"},
        {{{"imageUrl",
           makeDataUrl("image/png", pictureFile(picture(300, 200, false), ".png").substr(0, 60))}},
         "imageUrl"},
        {{{"imageUrl", makeDataUrl("image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg' "
                                                    "width='10' height='10'/>")}},
         "imageUrl"},
        {{{"imageUrl", bombUrl()}}, "imageUrl"},
        {{{"expiryDate", "2025-12-31T24:00"}}, "expiryDate"},
        {{{"expiryDate", "2025-12-31Tnoon"}}, "expiryDate"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh valid body, so a refusal can only come from the one change
        // under test.
        Json body = fullBody();
        body["barcode"] = "999";
        for (const auto& member : c.change.items()) {
            // A null "name" stands for a missing name; other nulls are sent as they are.
            if (member.key() == "name" && member.value().is_null())
                body.erase("name");
            else
                body[member.key()] = member.value();
        }
        // Both routes must apply the same checks. The PUT goes to the product created above, so
        // its values show afterwards whether a refused update got through.
        for (const auto& [method, path] :
             {std::pair<std::string, std::string>{"POST", "/api/products"},
              {"PUT", "/api/products/" + existing}}) {
            const auto answer = api.send(method, path, owner, body.dump());
            EXPECT_EQ(answer.status, 400) << method << " " << c.change << ": " << answer.raw;
            // The member's name is looked for in its quotes, so the same word used elsewhere in
            // the sentence does not count.
            EXPECT_NE(answer.body.value("error", "").find("\"" + c.named + "\""), std::string::npos)
                << method << " " << c.change << ": " << answer.raw;
        }
    }
    // An array and a bare string are valid JSON but not objects; the middle one breaks off and
    // cannot be parsed.
    for (const std::string raw : {"[]", "{\"name\": ", "\"Tea\""})
        EXPECT_EQ(api.send("POST", "/api/products", owner, raw).status, 400) << raw;

    // The count shows that no POST stored a product, and the unchanged name and price show that no
    // PUT altered the existing one.
    EXPECT_EQ(productCount(), 1);
    const auto kept = api.get("/api/products", owner).body["products"][0];
    EXPECT_EQ(kept["name"], "Kept");
    EXPECT_EQ(kept["sellingPrice"], 9);
}

TEST_F(Products, ANumberBeyondItsBoundIsRefusedNamingItAndStoresNothing) {
    const std::string existing = create({{"name", "Kept"}, {"sellingPrice", 9}})["id"];
    struct Case {
        std::string key, label, number;
        std::string refusal; // after the member's name; empty when the body cannot be read
    };
    std::vector<Case> cases;
    // Runs every hostile amount against both prices. A null refusal marks a number that makes the
    // whole body unreadable; it becomes an empty string here, as a std::string cannot be built
    // from a null pointer.
    for (const char* key : {"costPrice", "sellingPrice"})
        for (const auto& n : hostileAmounts())
            cases.push_back(
                {key, key == std::string("costPrice") ? "The cost price" : "The selling price",
                 n.text, n.refusal ? n.refusal : ""});
    // 1e308 still fits a double and is refused by the bound, while 1e309 overflows one, so the
    // body as a whole cannot be read. The long integers lie just 1 beyond their bounds of 1e12 and
    // 1e9. Stock may be negative, so only its size is refused; the alert threshold must not go
    // below zero.
    const std::vector<Case> others = {
        {"marginValue", "The markup", "1e308", "is too large."},
        {"marginValue", "The markup", "-1000000000001", "is too large."},
        {"marginValue", "The markup", "1e309", ""},
        {"stockQty", "The stock quantity", "1000000001", "is too large."},
        {"stockQty", "The stock quantity", "-1000000001", "is too large."},
        {"stockQty", "The stock quantity", "-1e309", ""},
        {"lowStockThreshold", "The low-stock alert", "1e308", "is too large."},
        {"lowStockThreshold", "The low-stock alert", "-0.01", "must be 0 or more."},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    for (const auto& c : cases)
        for (const auto& [method, path] :
             {std::pair<std::string, std::string>{"POST", "/api/products"},
              {"PUT", "/api/products/" + existing}}) {
            // The number is passed on as text, since a value such as 1e309 could not be put into
            // the body as a double.
            const auto answer =
                api.send(method, path, owner, withNumber(fullBody(), "/" + c.key, c.number));
            EXPECT_EQ(answer.status, 400) << method << " " << c.key << " " << c.number;
            // Compared in full, for example: The markup ("marginValue") is too large.
            const std::string error =
                c.refusal.empty() ? kUnreadableBody : c.label + " (\"" + c.key + "\") " + c.refusal;
            EXPECT_EQ(answer.body, Json({{"error", error}})) << method << " " << c.key;
        }
    EXPECT_EQ(productCount(), 1);
    EXPECT_EQ(api.get("/api/products", owner).body["products"][0]["sellingPrice"], 9);

    // The bounds themselves are kept; prices to the cent, a count short of zero as it is.
    Json body = fullBody();
    // Each value sits exactly on its bound or tests the rounding. 0.125 is exact in binary, so it
    // is a true tie between 0.12 and 0.13, and 0.13 shows that the half goes up. A negative markup
    // is allowed.
    body["sellingPrice"] = 1e12;
    body["costPrice"] = 0.125;
    body["stockQty"] = -1e9;
    body["lowStockThreshold"] = 1e9;
    body["marginValue"] = -5;
    const Json kept = create(body);
    EXPECT_EQ(kept["sellingPrice"], 1e12);
    EXPECT_EQ(kept["costPrice"], 0.13);
    EXPECT_EQ(kept["stockQty"], -1e9);
    EXPECT_EQ(kept["lowStockThreshold"], 1e9);
    EXPECT_EQ(kept["marginValue"], -5);
}

TEST_F(Products, OnlyASuperAdminDeletes) {
    const std::string id = create({{"name", "Tea"}})["id"];
    const auto admin = addAccount(server, "ADMIN", "admin@shop.test");
    EXPECT_EQ(api.del("/api/products/" + id, admin).status, 403);
    // The refusal has to come before the delete takes effect, so the product must still be there.
    EXPECT_EQ(productCount(), 1);
}

TEST_F(Products, AMissingProductReportIsLoggedWithItsCode) {
    const auto cashier = addAccount(server, "FRONT_DESK", "till@shop.test");
    const auto answer =
        api.post("/api/products/report-missing", {{"barcode", " 4006381333931 "}}, cashier);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    EXPECT_EQ(answer.body, Json({{"ok", true}}));
    // The cashier reports and the owner reads the log. The actor's name must therefore be the
    // reporter's, and the code appears without its surrounding spaces.
    const auto entry = api.get("/api/activity-log", owner).body["logs"][0];
    EXPECT_EQ(entry["action"], "REPORT_MISSING_PRODUCT");
    EXPECT_EQ(entry["metadata"], "4006381333931");
    EXPECT_EQ(entry["actorName"], "FRONT_DESK person");

    // A code too long for a log line is clipped; a blank or absent one is refused.
    api.post("/api/products/report-missing", {{"barcode", std::string(5000, '7')}}, cashier);
    EXPECT_LE(
        api.get("/api/activity-log", owner).body["logs"][0]["metadata"].get<std::string>().size(),
        200u);
    // A blank code, a code that is a number, and no code at all.
    for (const Json& body : {Json{{"barcode", "  "}}, Json{{"barcode", 5}}, Json::object()}) {
        const auto refused = api.post("/api/products/report-missing", body, cashier);
        EXPECT_EQ(refused.status, 400) << body;
        EXPECT_TRUE(refused.body["error"].is_string()) << body;
    }
}

TEST_F(Products, ExpiryDatesTakeADateOrAnIsoDateTime) {
    // Each form must come back exactly as it was sent, with its offset, its space or its missing
    // time, and not converted to one format. 29 February is accepted because 2024 is a leap year.
    for (const char* date : {"2025-12-31", "2025-12-31T23:59:59.999Z", "2025-12-31 08:00",
                             "2025-12-31T08:00:00+01:00", "2024-02-29"}) {
        const auto answer =
            api.post("/api/products", {{"name", "Syrup"}, {"expiryDate", date}}, owner);
        EXPECT_EQ(answer.status, 201) << date << ": " << answer.raw;
        EXPECT_EQ(answer.body["product"]["expiryDate"], date);
    }
}

TEST_F(Products, ALargePhotoIsStoredAt512PixelsOnItsLongerSide) {
    // A camera's photo: no transparency, so it is kept as a JPEG.
    const Json photo = create({{"name", "Tea"}, {"imageUrl", photoUrl(4000, 3000, false, ".jpg")}});
    ASSERT_TRUE(photo["imageUrl"].is_string());
    EXPECT_TRUE(photo["imageUrl"].get<std::string>().starts_with("data:image/jpeg;base64,"));
    const VImage stored = storedPicture(photo["imageUrl"]);
    // The longer side goes from 4000 to 512, a factor of 0.128, and 3000 × 0.128 = 384 keeps the
    // proportions.
    EXPECT_EQ(stored.width(), 512);
    EXPECT_EQ(stored.height(), 384);
    // The list must show the shrunk picture the create answer gave, not the one that was uploaded.
    EXPECT_EQ(api.get("/api/products", owner).body["products"][0]["imageUrl"], photo["imageUrl"]);

    // A tall picture with transparency stays PNG and keeps its alpha channel; so does an update.
    const auto updated =
        api.put("/api/products/" + photo["id"].get<std::string>(),
                {{"name", "Tea"}, {"imageUrl", photoUrl(1200, 1600, true)}}, owner);
    ASSERT_EQ(updated.status, 200) << updated.raw;
    const Json& imageUrl = updated.body["product"]["imageUrl"];
    EXPECT_TRUE(imageUrl.get<std::string>().starts_with("data:image/png;base64,"));
    const VImage clear = storedPicture(imageUrl);
    // Here the height is the longer side: 512 / 1600 = 0.32, and 1200 × 0.32 = 384.
    EXPECT_EQ(clear.width(), 384);
    EXPECT_EQ(clear.height(), 512);
    EXPECT_TRUE(clear.has_alpha());
}

TEST_F(Products, APhotoThatIsNoPictureIsRefusedAndAHugeOneBeforeItIsDecoded) {
    const auto noise = api.post(
        "/api/products",
        {{"name", "Tea"}, {"imageUrl", makeDataUrl("image/png", randomBytes(4096))}}, owner);
    EXPECT_EQ(noise.status, 400);
    EXPECT_EQ(noise.body,
              Json({{"error", "The product photo (\"imageUrl\") must be a JPEG, PNG, WebP or GIF "
                              "picture."}}));
    // The two messages tell the refusals apart. The file holds data for only 8 × 8 pixels, so "too
    // large" has to come from the size claimed in the header, before any pixels are decoded.
    const auto bomb = api.post("/api/products", {{"name", "Tea"}, {"imageUrl", bombUrl()}}, owner);
    EXPECT_EQ(bomb.status, 400);
    EXPECT_NE(bomb.body.value("error", "").find("too large"), std::string::npos) << bomb.raw;
    EXPECT_EQ(productCount(), 0);
}

TEST_F(Products, APhotoCutShortIsRefusedHoweverManyThreadsDecodeIt) {
    // Has to come before the first photo is sent, so that all the decoding below runs with this
    // setting.
    decodeOnManyThreads();
    const Json unreadable = {
        {"error", "The product photo (\"imageUrl\") must be a JPEG, PNG, WebP or GIF picture."}};
    const std::vector<std::pair<const char*, const char*>> kinds{
        {".png", "image/png"}, {".jpg", "image/jpeg"}, {".webp", "image/webp"}};
    // A small photo is kept as sent once every pixel decodes; a large one is shrunk first.
    for (const int width : {300, 900}) {
        for (const auto& [suffix, mediaType] : kinds) {
            // Multiplying first matters in integer arithmetic: 300 * 2 / 3 is 200, whereas 2 / 3
            // on its own would be 0.
            const std::string file = noisyPictureFile(width, width * 2 / 3, suffix);
            for (const auto& [cut, bytes] : truncatedCopies(file)) {
                const auto answer =
                    api.post("/api/products",
                             {{"name", "Tea"}, {"imageUrl", makeDataUrl(mediaType, bytes)}}, owner);
                EXPECT_EQ(answer.status, 400)
                    << width << suffix << ", " << cut << ": " << answer.raw;
                EXPECT_EQ(answer.body, unreadable) << width << suffix << ", " << cut;
            }
            // The complete file must be accepted, which proves that the cut was the reason for the
            // refusals above.
            create({{"name", "Tea"}, {"imageUrl", makeDataUrl(mediaType, file)}});
        }
    }
    // Two widths times three formats: only the complete files were stored.
    EXPECT_EQ(productCount(), 6);
}

TEST_F(Products, LowStockListsCountedProductsAtOrBelowTheirThresholdLowestFirst) {
    // "Above" is left out because 6 is more than 5, and "unlimited" because its stock is not
    // counted, though it stands at 0. "At threshold" is in, as 5 equals 5, and so is a product
    // with 0 left and a threshold of 0. Apples and beans both have 2 left, so the name decides
    // between them, ignoring case.
    addProduct("Above", 6, 5);
    addProduct("At threshold", 5, 5);
    addProduct("unlimited", 0, 5, true);
    addProduct("beans", 2, 5);
    addProduct("Apples", 2, 3);
    addProduct("Oversold", -1, 0);
    addProduct("No alert, none left", 0, 0);

    const auto answer = api.get("/api/products/low-stock", owner);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    std::vector<std::string> names;
    for (const auto& product : answer.body["products"])
        names.push_back(product["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Oversold", "No alert, none left", "Apples", "beans",
                                               "At threshold"}));
    // Whole product objects, as the products list gives them.
    EXPECT_EQ(answer.body["products"][0], api.get("/api/products", owner).body["products"][5]);
}

TEST_F(Products, VendorsAreListedByNameAndGoingUnlinksTheirProducts) {
    const auto created = api.post("/api/vendors",
                                  {{"name", "  Zeta Supplies "},
                                   {"contactName", "Bola"},
                                   {"phone", "0803 000 0000"},
                                   {"email", nullptr},
                                   {"address", " 2 Marina "}},
                                  owner);
    ASSERT_EQ(created.status, 201) << created.raw;
    const Json zeta = created.body["vendor"];
    const std::string zetaId = zeta["id"];
    // The name is trimmed, but the address keeps its spaces as typed.
    EXPECT_EQ(zeta, Json({{"id", zetaId},
                          {"name", "Zeta Supplies"},
                          {"contactName", "Bola"},
                          {"phone", "0803 000 0000"},
                          {"email", nullptr},
                          {"address", " 2 Marina "}}));
    EXPECT_EQ(lastActivity(),
              std::make_pair(std::string("VENDOR_CREATE"), std::string("Zeta Supplies")));
    const Json acme = api.post("/api/vendors", {{"name", "acme"}}, owner).body["vendor"];
    EXPECT_TRUE(acme["address"].is_null());
    // "acme" comes before "Zeta Supplies" only if case is ignored, since capital letters sort
    // first in byte order.
    EXPECT_EQ(api.get("/api/vendors", owner).body, Json({{"vendors", Json::array({acme, zeta})}}));

    const std::string tea = create({{"name", "Tea"}, {"vendorId", zetaId}})["id"];
    const std::string soap = create({{"name", "Soap"}, {"vendorId", acme["id"]}})["id"];
    const auto deleted = api.del("/api/vendors/" + zetaId, owner);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(lastActivity(),
              std::make_pair(std::string("VENDOR_DELETE"), std::string("Zeta Supplies")));
    EXPECT_EQ(api.get("/api/vendors", owner).body, Json({{"vendors", Json::array({acme})}}));
    // By name, Soap is at index 0 and Tea at index 1. Tea loses its vendor but stays in the list,
    // and Soap keeps acme, so the delete touches only the products linked to the vendor that went.
    const auto products = api.get("/api/products", owner).body["products"];
    EXPECT_EQ(products[1]["id"], tea);
    EXPECT_TRUE(products[1]["vendorId"].is_null());
    EXPECT_TRUE(products[1]["vendor"].is_null());
    EXPECT_EQ(products[0]["id"], soap);
    EXPECT_EQ(products[0]["vendor"], Json({{"name", "acme"}}));

    const auto again = api.del("/api/vendors/" + zetaId, owner);
    EXPECT_EQ(again.status, 404);
    EXPECT_EQ(again.body, Json({{"error", "That vendor no longer exists."}}));
}

TEST_F(Products, AWrongVendorBodyIsRefusedNamingTheMemberAndStoresNothing) {
    // From the fourth case on the name is valid, so the error has to name the other member. An
    // absent, a blank and a numeric name are all refused under "name".
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json::object(), "name"},
        {{{"name", "   "}}, "name"},
        {{{"name", 12}}, "name"},
        {{{"name", "Acme"}, {"contactName", 5}}, "contactName"},
        {{{"name", "Acme"}, {"phone", Json::array()}}, "phone"},
        {{{"name", "Acme"}, {"email", false}}, "email"},
        {{{"name", "Acme"}, {"address", Json::object()}}, "address"},
    };
    for (const auto& [body, named] : cases) {
        const auto answer = api.post("/api/vendors", body, owner);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_NE(answer.body.value("error", "").find("\"" + named + "\""), std::string::npos)
            << body << ": " << answer.raw;
    }
    EXPECT_EQ(api.send("POST", "/api/vendors", owner, "{\"name\": ").status, 400);
    // No vendor was created before the loop, so an empty list proves that none of the refused
    // bodies left a row behind.
    EXPECT_EQ(api.get("/api/vendors", owner).body, Json({{"vendors", Json::array()}}));
}
