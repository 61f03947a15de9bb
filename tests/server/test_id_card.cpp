// The staff ID card: a PDF of bank-card size with the business's name and logo, the member's
// name, role and staff code, whose barcode a scanner reads back as the staff code.

#include "core/data_url.h"
#include "core/text.h"
#include "pdf/id_card_pdf.h"
#include "staff_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <fstream>
#include <vips/vips8>

using namespace brisklane::testing;
using brisklane::server::makeDataUrl;
using brisklane::server::trimmed;
using brisklane::server::pdf::IdCard;
using brisklane::server::pdf::renderIdCardPdf;

namespace {

// Cards are written to PDF files and read back with outside tools, so the tests judge what a
// reader or scanner would get and not how the card was drawn. One test fetches a card from the
// running service and uses its barcode to clock the member in; the other calls the renderer
// directly with difficult names and logos. Both pass through readCard(), which gathers page count,
// size, text and barcode. Paths go to the shell in single quotes, which copes with spaces but not
// with a path that itself contains a single quote.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A small green PNG logo, wider than high.
std::string pngLogo() {
    // A static local, so libvips is started once however often a logo is made. VIPS_INIT returns 0
    // on success.
    static const bool started = VIPS_INIT("server_test_id_card") == 0;
    EXPECT_TRUE(started);
    // black() only supplies the size; new_from_image() fills it with one colour, one band for each
    // of the three values. copy() then marks the bands as sRGB without changing the pixels.
    const vips::VImage picture =
        vips::VImage::black(160, 90)
            .new_from_image(std::vector<double>{46, 158, 68})
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    void* data = nullptr;
    std::size_t length = 0;
    // libvips allocates the buffer and hands it over, so the bytes are copied into the string
    // before g_free() releases it.
    picture.write_to_buffer(".png", &data, &length);
    std::string bytes(static_cast<const char*>(data), length);
    g_free(data);
    return bytes;
}

// A card written to a file in the folder, with what poppler and zbar read from it.
struct ReadCard {
    // The zeros stay when pdfinfo's output lacks a line, so the checks on pages and size then fail
    // instead of reading an unset value.
    int pages = 0;
    double width = 0, height = 0; // points
    std::string text;             // pdftotext
    std::string barcode;
};

// Files are named after the given name, so two cards in the same folder need different names or
// the second overwrites the first.
ReadCard readCard(const TempDir& dir, const std::string& pdf, const std::string& name) {
    const auto path = dir / (name + ".pdf");
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the tools open it.
    std::ofstream(path, std::ios::binary) << pdf;
    ReadCard card;
    const std::string info = runCommand("pdfinfo " + quoted(path)).output;
    // Skips the six characters of "Pages:"; stoi passes over the spaces that follow, so "Pages:
    // 1" gives 1.
    if (const auto pages = info.find("Pages:"); pages != std::string::npos)
        card.pages = std::stoi(info.substr(pages + 6));
    // A space in the sscanf pattern matches any run of spaces, so the padding in pdfinfo's columns
    // does not matter.
    if (const auto size = info.find("Page size:"); size != std::string::npos)
        std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &card.width, &card.height);
    card.text = runCommand("pdftotext -enc UTF-8 " + quoted(path) + " -").output;
    // -singlefile leaves the page number out of the picture's name, so the scanner below can rely
    // on finding name.png.
    const auto rendered =
        runCommand("pdftoppm -r 300 -png -singlefile " + quoted(path) + " " + quoted(dir / name));
    EXPECT_EQ(rendered.status, 0) << rendered.output;
    // zbar's complaints about a missing D-Bus go to standard error; the code to standard output.
    const auto scanned =
        runCommand("{ zbarimg --raw -q " + quoted(dir / (name + ".png")) + " 2>/dev/null; }");
    EXPECT_EQ(scanned.status, 0) << scanned.output;
    // Keeps the newline that zbarimg prints after each code. A second barcode on the card would
    // add another line and fail the comparisons.
    card.barcode = scanned.output;
    return card;
}

} // namespace

TEST(IdCard, TheServedCardIsCardSizedAndItsBarcodeReadsBackAsTheStaffCode) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    ASSERT_EQ(
        api.put("/api/settings", {{"logoUrl", makeDataUrl("image/png", pngLogo())}}, owner.token)
            .status,
        200);
    const Json member =
        createMember(api, owner.token, newMember("Chiamaka Eze", "chi@shop.test", "SUPERVISOR"));
    // The service chooses the staff code, so it is taken from the created member and then looked
    // for in the file name, the text and the barcode.
    const std::string code = member["staffCode"].get<std::string>();

    httplib::Client client("127.0.0.1", server.port());
    const auto answer =
        client.Get("/api/payroll/id-card/" + member["id"].get<std::string>(),
                   {{"Authorization", "Bearer " + owner.token}, {"x-terminal-id", "till-1"}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/pdf");
    EXPECT_NE(answer->get_header_value("Content-Disposition").find("id-card-" + code + ".pdf"),
              std::string::npos);

    TempDir dir;
    const ReadCard card = readCard(dir, answer->body, "card");
    EXPECT_EQ(card.pages, 1);
    // 85.6 × 54 mm.
    EXPECT_NEAR(card.width, 242.65, 0.01);
    // A point is 1/72 inch and an inch is 25.4 mm: 54 / 25.4 × 72 = 153.07, and 85.6 mm gives
    // 242.65 in the same way.
    EXPECT_NEAR(card.height, 153.07, 0.01);
    // The role must appear as the readable "Supervisor", not as the stored value SUPERVISOR.
    for (const std::string& shown :
         {std::string("Corner Shop"), std::string("Chiamaka Eze"), std::string("Supervisor"), code})
        EXPECT_NE(card.text.find(shown), std::string::npos) << shown << " in " << card.text;
    EXPECT_EQ(card.barcode, code + "\n");

    // The card's code clocks its holder in at the station.
    const auto scan =
        api.post("/api/attendance/scan", {{"staffCode", trimmed(card.barcode)}}, owner.token);
    // It is the member's first scan, so it clocks them in. The code sent is the one read from the
    // picture, with its newline trimmed off.
    EXPECT_EQ(scan.body["action"], "IN") << scan.raw;
    EXPECT_EQ(scan.body["staff"]["name"], "Chiamaka Eze");

    const auto unknown = api.get("/api/payroll/id-card/unknown-id", owner.token);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, Json({{"error", "That staff account no longer exists."}}));
}

TEST(IdCard, LongNamesAndAnyLogoStillGiveOneReadableCard) {
    TempDir dir;
    // A short card without a logo, one with a very long business and member name, and one whose
    // logo bytes are not a picture.
    const std::vector<IdCard> cards = {
        {"Corner Shop", std::nullopt, "Bola", "Front desk clerk", "2345AB"},
        {"Mama Put Provisions and General Merchandise Superstore of Lekki Phase One", pngLogo(),
         "Oluwaseun Adebayo-Williams Chukwuemeka Nnamdi Okonkwo", "Data entry staff", "ZZ9XY8"},
        {"Corner Shop", std::string("not a picture"), "Ada", "Super admin", "HJKMNP"},
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ReadCard card = readCard(dir, renderIdCardPdf(cards[i]), "card-" + std::to_string(i));
        EXPECT_EQ(card.pages, 1) << i;
        EXPECT_EQ(card.barcode, cards[i].staffCode + "\n") << i;
        // The names are not looked for here, unlike the role label, which must be readable on
        // every card.
        EXPECT_NE(card.text.find(cards[i].roleLabel), std::string::npos) << i;
    }
}
