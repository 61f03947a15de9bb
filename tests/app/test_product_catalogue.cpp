/*
 * Tests the product catalogue on three levels: searching and looking up in hand-built lists,
 * reading the text of a products answer, and fetching that answer over HTTP. The reading tests
 * turn each outcome, products or error, into one text, so the fast reader can be compared with the
 * slower record reader on good and broken input alike. The record reader serves as the reference
 * there, and each data row also states whether it has to fail. The fetch tests use a real service
 * for the good path and a fake one for a refusal and a broken product.
 */
#include "api/api_client.h"
#include "api/api_exception.h"
#include "core_await.h"
#include "models/product_catalogue.h"
#include "models/product_reader.h"
#include "models/record_list.h"
#include "models/record_type_error.h"
#include "services/catalogue_loader.h"
#include "support/fake_service.h"
#include "support/test_server.h"

#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// Makes a product with only an id, a name and perhaps a barcode. The id is built from the name
// before the name is moved away, so "Rice" gets "id-Rice"; swapping those two steps would build it
// from a moved-from string.
Product product(QString name, std::optional<QString> barcode = std::nullopt) {
    Product made;
    made.id = "id-" + name;
    made.name = std::move(name);
    made.barcode = std::move(barcode);
    return made;
}

/// abc soap, Washing powder (ABC123), Milk 1L (6150001), Bread roll 0..19 (77-N), Sweet bread
/// (6159999).
ProductCatalogue shopCatalogue() {
    std::vector<Product> products{product("abc soap"), product("Washing powder", "ABC123"),
                                  product("Milk 1L", "6150001")};
    // Twenty bread rolls plus "Sweet bread" give 21 names with "bread", well past the 12 that a
    // search shows by default.
    for (int i = 0; i < 20; ++i)
        products.push_back(product(QString("Bread roll %1").arg(i), QString("77-%1").arg(i)));
    // It comes last on purpose: its name falls just outside the limit for "bread", and its barcode
    // shares "615" with the milk near the front, which makes the order of results visible.
    products.push_back(product("Sweet bread", "6159999"));
    return ProductCatalogue(std::move(products));
}

// Follows the pointers a search returned, so the catalogue that was searched must still exist when
// this runs.
QStringList namesOf(const std::vector<const Product*>& products) {
    QStringList names;
    for (const Product* shown : products)
        names.append(shown->name);
    return names;
}

QStringList breadRolls(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString("Bread roll %1").arg(i));
    return names;
}

// The quotes keep three cases apart: a missing text gives none, an empty one gives "", and the
// text none gives "none".
QString optionalText(const std::optional<QString>& text) {
    return text ? '"' + *text + '"' : QStringLiteral("none");
}

// Seventeen significant digits tell any two different doubles apart. The sign bit is written as
// well, so -0.0 and 0.0 differ whatever the digits show; -3.25 becomes "-3.25(-)".
QString number(double value) {
    return QString::number(value, 'g', 17) + (std::signbit(value) ? "(-)" : "");
}

/// Every field of a product, so that two readings compare field by field with a readable diff.
QString describe(const Product& p) {
    // A field left out of this list can differ between two readings without any test noticing, so
    // a new member of Product that is read from an answer belongs here too.
    return QStringList{p.id,
                       optionalText(p.barcode),
                       p.name,
                       optionalText(p.categoryId),
                       optionalText(p.categoryName),
                       optionalText(p.vendorId),
                       optionalText(p.vendorName),
                       number(p.costPrice),
                       number(p.sellingPrice),
                       optionalText(p.marginType),
                       p.marginValue ? number(*p.marginValue) : "none",
                       number(p.stockQty),
                       number(p.lowStockThreshold),
                       p.unlimitedStock ? "unlimited" : "counted",
                       optionalText(p.expiryDate),
                       optionalText(p.batchNumber),
                       p.prescriptionOnly ? "prescription" : "open",
                       optionalText(p.imageUrl)}
        .join(" | ");
}

// Takes any range of products, one line for each. An empty range gives an empty text, which is
// still different from an error because errors start with "error: ".
template <typename Products> QString describeAll(const Products& products) {
    QStringList lines;
    for (const Product& p : products)
        lines.append(describe(p));
    return lines.join('\n');
}

/// What reading the answer gives: its products, or the error's text.
template <typename Read> QString outcomeOf(Read read) {
    // Only RecordTypeError becomes text. Any other exception leaves this function and fails the
    // test. As the message is part of the outcome, two readers agree only if they also word the
    // error alike.
    try {
        return describeAll(read());
    } catch (const RecordTypeError& error) {
        return QString("error: ") + error.what();
    }
}

/// The answer read as ApiClient::listProducts and Product::fromJson read it.
QString referenceReading(const QByteArray& body) {
    return outcomeOf([&] {
        // With the last argument false, malformed text yields a discarded value instead of a parse
        // exception. It then fails in recordsFrom as a RecordTypeError, like every other bad
        // answer.
        return recordsFrom<Product>(Json::parse(body.cbegin(), body.cend(), nullptr, false),
                                    "products");
    });
}

// Joins the text without checking it, so a row can also pass in something that is not an object,
// or not valid JSON.
QByteArray answerWith(const QByteArray& productObject) {
    return R"({"products":[)" + productObject + "]}";
}

/// An owner signed in to a fresh real service.
void signIn(ApiClient& client) {
    Json body;
    body["businessName"] = "Corner Shop";
    body["businessProfile"] = "RETAIL";
    body["ownerName"] = "Ada Obi";
    body["ownerEmail"] = "owner@example.com";
    body["ownerPassword"] = "Till-owner-2026";
    // Setup has to come first, because it creates the owner whose email and password the login
    // uses.
    awaitTask(client.runSetup(body));
    const Json login = awaitTask(client.login("owner@example.com", "Till-owner-2026"));
    // From here on the client holds the login's token, which its later calls need.
    client.setToken(toQ(login.at("token").get<std::string>()));
}

} // namespace

// Qt Test calls a slot ending in _data before its namesake, then runs the namesake once for each
// row added there.
class ProductCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void filteredShowsTwelveInListOrder_data();
    void filteredShowsTwelveInListOrder();
    void findsByExactBarcodeAndId();
    void fastReaderAgreesWithTheRecordReader_data();
    void fastReaderAgreesWithTheRecordReader();
    void fetchesTheRealServicesProducts();
    void fetchFailsWithTheRefusalOrTheBrokenMember();
};

void ProductCatalogueTest::filteredShowsTwelveInListOrder_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("names");

    // Three named products and nine rolls make up the default limit of 12.
    QTest::newRow("empty: the first 12")
        << "" << QStringList{"abc soap", "Washing powder", "Milk 1L"} + breadRolls(9);
    QTest::newRow("blank is empty")
        << " \t " << QStringList{"abc soap", "Washing powder", "Milk 1L"} + breadRolls(9);
    // The 21st match, "Sweet bread", is cut off because it is last in the list.
    QTest::newRow("21 matches show 12") << "bread" << breadRolls(12);
    QTest::newRow("trimmed and lower-cased") << "  MILK  " << QStringList{"Milk 1L"};
    // The query is lower-cased to "abc" and found in the name "abc soap". The barcode "ABC123" is
    // compared as it stands, so "abc" is not in it.
    QTest::newRow("ABC finds the name, not the barcode ABC123") << "ABC" << QStringList{"abc soap"};
    // This would find the washing powder if barcodes were lower-cased like names.
    QTest::newRow("barcodes are not lower-cased") << "abc1" << QStringList{};
    QTest::newRow("barcode substring") << "615" << QStringList{"Milk 1L", "Sweet bread"};
    // Rolls 9 and 19 match by name and also by barcode, yet each is listed once. "Sweet bread"
    // matches only through 6159999.
    QTest::newRow("name or barcode, in list order")
        << "9" << QStringList{"Bread roll 9", "Bread roll 19", "Sweet bread"};
    QTest::newRow("nothing matches") << "caviar" << QStringList{};
    // The milk is "milk 1l" with barcode 6150001. If the search ran over both joined by a null
    // character, this query would match across the join.
    QTest::newRow("a name and its barcode never join")
        << QString("1l") + QChar(0) + "615" << QStringList{};
}

void ProductCatalogueTest::filteredShowsTwelveInListOrder() {
    QFETCH(QString, query);
    QFETCH(QStringList, names);

    const ProductCatalogue catalogue = shopCatalogue();
    QCOMPARE(namesOf(catalogue.filtered(query)), names);
    // A smaller limit must give the start of the same result. For rows with fewer than two names,
    // mid returns what there is, so the check holds for them too.
    QCOMPARE(namesOf(catalogue.filtered(query, 2)), names.mid(0, 2));
}

void ProductCatalogueTest::findsByExactBarcodeAndId() {
    // "DUP" is given twice to fix which product wins, and "Rice" has no barcode at all.
    const ProductCatalogue catalogue(
        {product("Milk", "615-A"), product("Tea", "DUP"), product("Rice"), product("Soap", "DUP")});

    QVERIFY(catalogue.findByBarcode("615-A"));
    QCOMPARE(catalogue.findByBarcode("615-A")->name, QString("Milk"));
    // With a shared barcode the product earlier in the list is found, here "Tea" and not "Soap".
    QCOMPARE(catalogue.findByBarcode("DUP")->name, QString("Tea"));
    // Unlike the search, a barcode lookup needs the whole code in the same case, so neither
    // "615-a" nor the beginning "615" finds "615-A".
    QCOMPARE(catalogue.findByBarcode("615-a"), nullptr);
    QCOMPARE(catalogue.findByBarcode("615"), nullptr);
    // An empty code must not find "Rice", whose barcode is missing.
    QCOMPARE(catalogue.findByBarcode(""), nullptr);
    // Compares addresses, not contents: the result points at the catalogue's own product and is no
    // copy.
    QCOMPARE(catalogue.findById("id-Rice"), &catalogue.products()[2]);
    QCOMPARE(catalogue.findById("id-Bread"), nullptr);
    QCOMPARE(catalogue.size(), std::size_t(4));
    QVERIFY(ProductCatalogue().isEmpty());
    QCOMPARE(ProductCatalogue().findByBarcode("615-A"), nullptr);
}

// Each row: a listProducts answer, and whether reading it must fail.
void ProductCatalogueTest::fastReaderAgreesWithTheRecordReader_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("fails");

    // Wraps a single product in an otherwise good answer, so a failure can only come from that
    // product.
    const auto row = [](const char* name, const QByteArray& productObject, bool fails) {
        QTest::newRow(name) << answerWith(productObject) << fails;
    };
    // The name mixes a raw multi-byte character with JSON escapes, one of them a surrogate pair
    // for a single character. The raw string literal passes the escapes on undecoded, so the
    // reader has to decode them.
    row("every member",
        R"({"id":"p1","barcode":"615","name":"Milk ₦ \u00e9\ud83d\ude00","categoryId":"c1",)"
        R"("category":{"id":"c1","name":"Drinks"},"vendorId":"v1","vendor":{"name":"Acme"},)"
        R"("costPrice":1000,"sellingPrice":1250.5,"marginType":"PERCENT","marginValue":25,)"
        R"("stockQty":-3.25,"lowStockThreshold":1.5e3,"unlimitedStock":true,)"
        R"("expiryDate":"2027-01-01","batchNumber":"B7","prescriptionOnly":true,)"
        R"("imageUrl":"data:image/png;base64,AAAA","createdAt":"t","updatedAt":"t"})",
        false);
    row("only the required", R"({"id":"p","name":"n"})", false);
    row("nulls everywhere",
        R"({"id":"p","barcode":null,"name":"n","categoryId":null,"category":null,"vendorId":null,)"
        R"("vendor":null,"costPrice":null,"sellingPrice":null,"marginType":null,)"
        R"("marginValue":null,"stockQty":null,"lowStockThreshold":null,"unlimitedStock":null,)"
        R"("expiryDate":null,"batchNumber":null,"prescriptionOnly":null,"imageUrl":null})",
        false);
    row("members in another order, unknown ones ignored",
        R"({"extra":{"deep":[1,{"id":5}]},"sellingPrice":9,"name":"n","id":"p","barcode":"b"})",
        false);
    // These are the edges of number reading: the largest unsigned and smallest signed 64-bit
    // integers, values near both ends of what a double holds, and a negative zero whose sign must
    // survive.
    row("big and tiny numbers",
        R"({"id":"p","name":"n","costPrice":18446744073709551615,"sellingPrice":-9223372036854775808,)"
        R"("stockQty":1e308,"lowStockThreshold":5e-324,"marginValue":-0.0})",
        false);
    // The first name has the wrong type but is replaced by "n", so a reader must not fail the
    // moment it meets the 5. The id likewise ends as "q".
    row("a repeated key keeps its last value", R"({"id":"p","name":5,"name":"n","id":"q"})", false);
    // A category or vendor that is no object counts as having no name and is no error, whereas an
    // object whose name has the wrong type is refused further down.
    row("nested: not objects give none",
        R"({"id":"p","name":"n","categoryId":"c","category":["Drinks"],"vendor":"Acme"})", false);
    row("nested: no name, a null name",
        R"({"id":"p","name":"n","category":{},"vendor":{"name":null}})", false);
    row("nested: repeated name", R"({"id":"p","name":"n","vendor":{"name":1,"name":"V"}})", false);
    row("nested: a number for a name", R"({"id":"p","name":"n","category":{"name":5}})", true);
    row("id missing", R"({"name":"n"})", true);
    row("id null", R"({"id":null,"name":"n"})", true);
    row("id a number", R"({"id":7,"name":"n"})", true);
    row("name missing", R"({"id":"p"})", true);
    row("barcode a number", R"({"id":"p","name":"n","barcode":615})", true);
    row("price a text", R"({"id":"p","name":"n","sellingPrice":"1500"})", true);
    row("price a boolean", R"({"id":"p","name":"n","costPrice":true})", true);
    row("margin value a text", R"({"id":"p","name":"n","marginValue":"5"})", true);
    row("boolean a number", R"({"id":"p","name":"n","unlimitedStock":1})", true);
    row("boolean a text", R"({"id":"p","name":"n","prescriptionOnly":"true"})", true);
    row("image an object", R"({"id":"p","name":"n","imageUrl":{"url":"x"}})", true);
    // Four members are broken. The error has to name the one the record reader checks first, not
    // "imageUrl" merely because it comes first in the text.
    row("the first broken member in reading order is named",
        R"({"imageUrl":5,"name":5,"stockQty":"x","id":7})", true);
    row("an item that is not an object", R"("p1")", true);

    // One bad product fails the whole answer; the good one before it is not returned.
    QTest::newRow("a later item broken")
        << QByteArray(R"({"products":[{"id":"a","name":"n"},{"id":"b"}]})") << true;
    QTest::newRow("no products") << QByteArray(R"({"products":[]})") << false;
    QTest::newRow("products not a list") << QByteArray(R"({"products":{"id":"a"}})") << true;
    QTest::newRow("products null") << QByteArray(R"({"products":null})") << true;
    QTest::newRow("no products member") << QByteArray(R"({"items":[]})") << true;
    QTest::newRow("an array answer") << QByteArray(R"([{"id":"a","name":"n"}])") << true;
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << true;
    QTest::newRow("empty body") << QByteArray() << true;
    // Here too the last value counts, so the 5 before the list does no harm.
    QTest::newRow("repeated products member")
        << QByteArray(R"({"products":5,"products":[{"id":"a","name":"n"}]})") << false;
    QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                     R"({"products":[{"id":"a","name":"n"}]})")
                                       << false;
    // Such a number does not fit an integer type and is read as a double instead of being refused.
    QTest::newRow("an integer beyond 64 bits")
        << answerWith(R"({"id":"a","name":"n","stockQty":100000000000000000000000})") << false;
    // An ordinary literal is used so that a real 0x01 byte ends up inside the string; JSON allows
    // control characters there only when escaped.
    QTest::newRow("a raw control character")
        << answerWith("{\"id\":\"a\x01\",\"name\":\"n\"}") << true;
}

void ProductCatalogueTest::fastReaderAgreesWithTheRecordReader() {
    QFETCH(QByteArray, body);
    QFETCH(bool, fails);

    const QString expected = referenceReading(body);
    // Checks the reference against the row first. Otherwise both readers could be wrong in the
    // same way and still agree.
    QCOMPARE(expected.startsWith("error: "), fails);
    QCOMPARE(outcomeOf([&] { return readProductsAnswer(body); }), expected);
    // The lambda returns by value, so the products are copied out before the temporary catalogue
    // is destroyed. Returning a reference would leave it dangling.
    QCOMPARE(outcomeOf([&] { return ProductCatalogue::fromAnswer(body).products(); }), expected);
}

void ProductCatalogueTest::fetchesTheRealServicesProducts() {
    // Declared before the client, so the client is destroyed first and the service is still there
    // until then.
    TestServer server;
    ApiClient client(std::nullopt, "till-200000", toQ(server.baseUrl()));
    signIn(client);
    const Json category = awaitTask(client.createCategory("Drinks"));
    // Deliberately not in alphabetical order, so that the order checked below cannot simply be the
    // order of creation. The position becomes the barcode's last digit: the malt drink at index 2
    // gets "61502".
    const std::vector<std::string> names{"Zobo 50cl", "Agege bread", "Malt ₦ drink"};
    for (std::size_t i = 0; i < names.size(); ++i)
        awaitTask(client.createProduct({{"name", names[i]},
                                        {"barcode", "6150" + std::to_string(i)},
                                        {"categoryId", category.at("category").at("id")},
                                        {"sellingPrice", 1250.5},
                                        {"stockQty", 3}}));

    const SharedCatalogue catalogue = awaitTask(fetchProductCatalogue(client));
    QVERIFY(catalogue);
    QCOMPARE(namesOf(catalogue->filtered("")),
             (QStringList{"Agege bread", "Malt ₦ drink", "Zobo 50cl"}));
    const Product* malt = catalogue->findByBarcode("61502");
    QVERIFY(malt);
    // Only the category's id was sent when the product was created; its name has to come out of
    // the fetched answer.
    QCOMPARE(malt->categoryName, std::optional<QString>("Drinks"));
    QCOMPARE(malt->sellingPrice, 1250.5);

    // Asks the same service again and reads the answer with the record reader, so both readers are
    // compared on real data too.
    const Json answer = awaitTask(client.listProducts());
    QCOMPARE(describeAll(catalogue->products()),
             describeAll(recordsFrom<Product>(answer, "products")));
}

void ProductCatalogueTest::fetchFailsWithTheRefusalOrTheBrokenMember() {
    FakeService fake;
    fake.on("GET", "/api/products", 403, R"({"error":"You are not allowed to do this."})");
    ApiClient client("tok", "till-300000", toQ(fake.baseUrl()));

    // The fetch has to pass on the service's own message and status, not a general failure.
    const auto refused = awaitError<ApiException>(fetchProductCatalogue(client));
    QVERIFY(refused);
    QCOMPARE(refused->message(), QString("You are not allowed to do this."));
    QCOMPARE(refused->statusCode(), std::optional<int>(403));
    // The token and terminal id given to the client must travel with the catalogue request.
    const RecordedRequest sent = fake.lastRequest();
    QCOMPARE(sent.header("Authorization"), std::string("Bearer tok"));
    QCOMPARE(sent.header("x-terminal-id"), std::string("till-300000"));

    // A member broken on the worker reaches the caller as the record reader's own error.
    fake.on("GET", "/api/products", 200, R"({"products":[{"id":"a","name":"n","stockQty":"x"}]})");
    // The path now answers 200, so the failure comes from reading the body, and its error type
    // must survive the way back from the worker.
    const auto broken = awaitError<RecordTypeError>(fetchProductCatalogue(client));
    QVERIFY(broken);
    QVERIFY2(QString(broken->what()).contains("stockQty"), broken->what());
}

// Needs no widgets, so the tests run without a display.
QTEST_GUILESS_MAIN(ProductCatalogueTest)
#include "test_product_catalogue.moc"
