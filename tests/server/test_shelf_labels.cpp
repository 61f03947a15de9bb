// Shelf labels: A4 sheets of 24 labels, each with the product's name, its price and its barcode
// (EAN-13 or EAN-8 when the code is one, Code 128 otherwise), every page rendered and every
// barcode read back by a scanner's decoder.

#include "sales_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <fstream>

using namespace brisklane::testing;

namespace {

// Quotes the path for the shell, so that a space in it does not split it into two arguments.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Writes the barcode straight into the product's row, so the test decides exactly which code is
// stored, a wrong check digit included.
std::string withBarcode(const TestServer& server, const std::string& name, double price,
                        const std::string& barcode) {
    const std::string id = addProduct(server, {.name = name, .sellingPrice = price});
    runSql(server, "UPDATE products SET barcode = '" + barcode + "' WHERE id = '" + id + "'");
    return id;
}

} // namespace

// Four products make 1 + 1 + 1 + 22 = 25 labels, one more than a sheet holds, so the second page
// must appear and carry a single label.
TEST(ShelfLabels, EveryLabelIsDrawnOnSheetsOf24AndItsBarcodeReadsBackInItsSymbology) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    // The check digit is right: the first twelve digits, weighted 1 and 3 in turn, add up to 89,
    // and 1 brings that to 90.
    const std::string ean13 = withBarcode(server, "Crisps", 1500, "4006381333931");
    const std::string ean8 = withBarcode(server, "Gum", 50, "96385074");
    // The same digits ending in 2 where the sum calls for 1. It has the length of an EAN-13 but is
    // not one, so it must be drawn as Code 128.
    const std::string wrongCheck = withBarcode(server, "Salt", 75.5, "4006381333932");
    // The name is too long for its label and must be cut with "…", which is looked for in the text
    // below. The code has letters and a slash, which EAN cannot carry.
    const std::string sku =
        withBarcode(server, "Extra virgin olive oil from the hills above the bay, cold pressed",
                    9.99, "SKU-42/x");
    const Json body{{"items",
                     {{{"productId", ean13}, {"copies", 1}},
                      {{"productId", ean8}},
                      {{"productId", wrongCheck}, {"copies", 1}},
                      {{"productId", sku}, {"copies", 22}}}},
                    {"layout", "A4_3x8"}};

    // The plain client gives the PDF's bytes and the Content-Type header as they were sent.
    httplib::Client client("127.0.0.1", server.port());
    const auto answer =
        client.Post("/api/products/labels.pdf", {{"Authorization", "Bearer " + owner}}, body.dump(),
                    "application/json");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/pdf");

    TempDir dir;
    const auto pdf = dir / "labels.pdf";
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // pdfinfo opens it.
    std::ofstream(pdf, std::ios::binary) << answer->body;
    const std::string info = runCommand("pdfinfo " + quoted(pdf)).output;
    ASSERT_NE(info.find("Pages:"), std::string::npos) << info;
    // Steps over the six characters of "Pages:"; stoi then skips the spaces and stops after the
    // number.
    EXPECT_EQ(std::stoi(info.substr(info.find("Pages:") + 6)), 2) << info;
    // A4 in points: 210 mm / 25.4 × 72 = 595.28, and 297 mm gives 841.89.
    EXPECT_NE(info.find("595.28 x 841.89"), std::string::npos) << info;
    const std::string text = runCommand("pdftotext -enc UTF-8 " + quoted(pdf) + " -").output;
    for (const char* shown : {"Crisps", "₦1,500.00", "₦75.50", "4006381333931", "SKU-42/x", "…"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;

    // pdftoppm adds the page number to the prefix, which gives page-1.png and page-2.png. From ten
    // pages on it would pad the numbers with zeros.
    const auto rendered =
        runCommand("pdftoppm -r 300 -png " + quoted(pdf) + " " + quoted(dir / "page"));
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    const auto scan = [&](const char* page) {
        return runCommand("{ zbarimg -q " + quoted(dir / page) + " 2>/dev/null; }").output;
    };
    const std::string first = scan("page-1.png"), second = scan("page-2.png");
    for (const char* code :
         {"EAN-13:4006381333931", "EAN-8:96385074", "CODE-128:4006381333932", "CODE-128:SKU-42/x"})
        EXPECT_NE(first.find(code), std::string::npos) << code << " in " << first;
    // The whole output is compared, so another symbology or a further code on the second sheet
    // would fail.
    EXPECT_EQ(second, "CODE-128:SKU-42/x\n");
    // 24 on the first sheet, the last of the 25 on the second.
    const auto pricesOn = [&](int page) {
        const std::string shown =
            runCommand("pdftotext -enc UTF-8 -f " + std::to_string(page) + " -l " +
                       std::to_string(page) + " " + quoted(pdf) + " -")
                .output;
        std::size_t count = 0;
        for (auto at = shown.find("₦9.99"); at != std::string::npos;
             at = shown.find("₦9.99", at + 1))
            ++count;
        return count;
    };
    // Three of the 24 places go to the other products, which leaves 21 for the 22 olive oil
    // labels; the last one starts the second sheet.
    EXPECT_EQ(pricesOn(1), 21u);
    EXPECT_EQ(pricesOn(2), 1u);
}

TEST(ShelfLabels, AskingForWhatCannotBePrintedIsRefused) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    const std::string tea = addProduct(server, {.name = "Tea", .sellingPrice = 5});
    // Apart from the empty list and the unknown product, each body asks for a real product, so the
    // count or the layout is what gets it refused.
    const std::vector<Json> bodies = {
        {{"items", Json::array()}},
        {{"items", {{{"productId", tea}, {"copies", 0}}}}},
        {{"items", {{{"productId", tea}, {"copies", 501}}}}},
        {{"items", {{{"productId", tea}, {"copies", 1.5}}}}},
        {{"items", {{{"productId", "gone"}}}}},
        {{"items", {{{"productId", tea}}}}, {"layout", "LETTER_2x5"}},
    };
    for (const auto& body : bodies) {
        const auto answer = api.post("/api/products/labels.pdf", body, owner);
        EXPECT_EQ(answer.status, 400) << body.dump() << ": " << answer.raw;
        EXPECT_TRUE(answer.body["error"].is_string()) << answer.raw;
    }
}
