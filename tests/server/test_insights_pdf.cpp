// The insights report as a PDF: its texts and figures read back with poppler's tools, every page
// rendered, long lists over several pages, long names, logos and empty periods.

#include "pdf/figure_text.h"
#include "pdf/insights_pdf.h"
#include "support/run_command.h"
#include "support/sample_insights_report.h"
#include "support/temp_dir.h"
#include "support/test_pictures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vips/vips8>

using namespace brisklane::server::pdf;
using brisklane::testing::decodeOnManyThreads;
using brisklane::testing::noisyPictureFile;
using brisklane::testing::pictureFile;
using brisklane::testing::products;
using brisklane::testing::runCommand;
using brisklane::testing::sampleReport;
using brisklane::testing::TempDir;
using brisklane::testing::truncatedCopies;

namespace {

// Reports are rendered to PDF files and checked through what poppler's command-line tools say
// about them: text, page count, fonts and pictures. Most tests change one thing in a sample
// report, pass it to the fixture's render(), and search the text that comes back. render() goes
// through write(), which also draws all the pages, so a report that poppler complains about fails
// even when its text is right. The figure texts are tested on their own first, without a document.
// As paths are put in single quotes for the shell, they must not contain one.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A small picture file with transparency, of the kind the suffix names (".png", ".jpg").
std::string logoFile(const char* suffix) {
    static const bool started = VIPS_INIT("server_test_insights_pdf") == 0;
    EXPECT_TRUE(started);
    return pictureFile(
        vips::VImage::black(120, 60)
            .new_from_image(std::vector<double>{46, 158, 68, 200})
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)),
        suffix);
}

// GoogleTest makes a new fixture object for each test, so each has its own folder and its own
// numbering of files.
class InsightsPdf : public ::testing::Test {
protected:
    // The document written to a file; every page must render without a complaint from poppler.
    std::filesystem::path write(const std::string& document) {
        // The number goes up with each document, because a test may render several into the same
        // folder. The page pictures below use the same number.
        const auto path = dir / ("report-" + std::to_string(++m_count) + ".pdf");
        // Closed at the end of the statement, so pdftoppm finds the whole file on disk.
        std::ofstream(path, std::ios::binary) << document;
        const auto rendered = runCommand("pdftoppm -r 20 -png " + quoted(path) + " " +
                                         quoted(dir / ("page-" + std::to_string(m_count))));
        EXPECT_EQ(rendered.status, 0) << rendered.output;
        // The exit status is not enough: poppler can report a fault in a document and still end
        // with 0, so its output must be empty as well.
        EXPECT_EQ(rendered.output, "");
        return path;
    }

    std::filesystem::path render(const InsightsReport& report) {
        return write(renderInsightsPdf(report));
    }

    // The text of one page, or of all of them when page is 0.
    static std::string text(const std::filesystem::path& pdf, int page = 0) {
        // For page 2 this gives " -f 2 -l 2", the first and last page to read. For page 0 it gives
        // nothing, and pdftotext then reads the whole document.
        const std::string pages =
            page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
        const auto result = runCommand("pdftotext -enc UTF-8" + pages + " " + quoted(pdf) + " -");
        EXPECT_EQ(result.status, 0) << result.output;
        return result.output;
    }

    // Gives 0 when pdfinfo prints no page count, as for a file it cannot open, so a check for a
    // minimum number of pages fails.
    static int pageCount(const std::filesystem::path& pdf) {
        const auto info = runCommand("pdfinfo " + quoted(pdf));
        const auto at = info.output.find("Pages:");
        return at == std::string::npos ? 0 : std::stoi(info.output.substr(at + 6));
    }

    // How many pictures (not counting their transparency masks) the document holds.
    static int imageCount(const std::filesystem::path& pdf) {
        std::istringstream lines(runCommand("pdfimages -list " + quoted(pdf)).output);
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            // The three words are declared anew for each line, so a line with fewer words leaves
            // the type empty instead of keeping the last one. The heading line has "type" there
            // and a transparency mask has "smask", so neither is counted.
            std::istringstream fields(line);
            std::string page, number, type;
            fields >> page >> number >> type;
            count += type == "image" ? 1 : 0;
        }
        return count;
    }

    TempDir dir;

private:
    int m_count = 0;
};

} // namespace

TEST(FigureText, MoneyQuantitiesAndChanges) {
    // The cases near zero matter most: -0.001 rounds to 0.00 and must lose its minus, and -0.04
    // percent becomes "+0%". Rounding must also carry into the grouping, so 999.999 becomes
    // 1,000.00. Money always has two decimals, while quantities and percentages drop trailing
    // zeros.
    const std::vector<std::pair<std::string, std::string>> cases{
        {moneyText(1234567.5, "₦"), "₦1,234,567.50"},
        {moneyText(1234567.891, "₦"), "₦1,234,567.89"},
        {moneyText(-12, "₦"), "-₦12.00"},
        {moneyText(-1500, "£"), "-£1,500.00"},
        {moneyText(0, "€"), "€0.00"},
        {moneyText(-0.001, "$"), "$0.00"},
        {moneyText(999.999, "GH₵"), "GH₵1,000.00"},
        {moneyText(100, "₵"), "₵100.00"},
        {quantityText(1250), "1,250"},
        {quantityText(2.5), "2.5"},
        {quantityText(-3), "-3"},
        {quantityText(0.0004), "0"},
        {percentChangeText(12.5), "+12.5%"},
        {percentChangeText(-3), "-3%"},
        {percentChangeText(0), "+0%"},
        {percentChangeText(-0.04), "+0%"},
        {percentChangeText(33.333), "+33.3%"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST_F(InsightsPdf, HoldsTheHeaderFiguresAndLists) {
    const auto pdf = render(sampleReport());
    const std::string all = text(pdf);
    // The sample's figures agree with one another: profit going from 20 to -12 is a fall of 32,
    // and 32 / 20 is 160%. Texts such as "Peak Milk 5" and "2026-12-14 17:05" must come out on one
    // line to be found.
    for (const char* expected : {"Mama Put Provisions",
                                 "Sales & insights",
                                 "Last 30 days: 2026-11-16 to 2026-12-15",
                                 "2026-12-15 14:30",
                                 "Sales today",
                                 "₦1,234,567.50",
                                 "vs ₦1,097,393.00 yesterday",
                                 "+12.5%",
                                 "Profit today",
                                 "-₦12.00",
                                 "vs ₦20.00 yesterday",
                                 "-160%",
                                 "Transactions",
                                 "1,234",
                                 "vs 987 yesterday",
                                 "Daily sales",
                                 "Total ₦2,000,000.00",
                                 "Top-selling products",
                                 "Peak Milk 5",
                                 "Slow movers",
                                 "Tin Tomatoes 3",
                                 "never sold",
                                 "2026-12-14 17:05",
                                 "Low stock",
                                 "Golden Penny Semovita 1kg",
                                 "Indomie Chicken",
                                 "Page 1"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;

    // Every font is embedded, so the page looks the same wherever it is opened.
    const auto fonts = runCommand("pdffonts " + quoted(pdf));
    EXPECT_EQ(fonts.status, 0);
    // pdffonts pads its yes and no columns to three characters and puts a space between them, so a
    // "no" appears as " no  ". The search covers the subset and Unicode columns as well as the
    // embedded one.
    EXPECT_EQ(fonts.output.find(" no  "), std::string::npos) << fonts.output;
}

TEST_F(InsightsPdf, EveryCurrencySymbolIsDrawn) {
    // Some symbols take several bytes and "GH₵" several characters, so this also covers symbols
    // that are not one plain letter.
    for (const char* symbol : {"₦", "₵", "GH₵", "£", "€", "$"}) {
        auto report = sampleReport();
        report.currencySymbol = symbol;
        const std::string all = text(render(report));
        EXPECT_NE(all.find(std::string(symbol) + "1,234,567.50"), std::string::npos)
            << symbol << "\n"
            << all;
        // For a loss the minus stands before the symbol, as in "-₦12.00", and not between the
        // symbol and the digits.
        EXPECT_NE(all.find("-" + std::string(symbol) + "12.00"), std::string::npos) << symbol;
    }
}

TEST_F(InsightsPdf, EmptyListsSaySo) {
    auto report = sampleReport();
    report.topProducts.clear();
    report.slowMovers.clear();
    report.lowStock.clear();
    const std::string all = text(render(report));
    // The two product lists share this sentence, hence 2; the low stock list has its own, checked
    // next.
    EXPECT_EQ(occurrences(all, "Nothing here yet."), 2u) << all;
    EXPECT_EQ(occurrences(all, "Nothing is low on stock."), 1u) << all;
    // An empty list must leave out its column headings too, not just its rows.
    EXPECT_EQ(occurrences(all, "Qty sold"), 0u);
}

TEST_F(InsightsPdf, LongListsContinueOnNewPagesUnderTheirHeader) {
    auto report = sampleReport();
    report.topProducts = products(300, "Top product");
    report.slowMovers = products(300, "Slow product");
    const auto pdf = render(report);
    const int pages = pageCount(pdf);
    // Stops here if the report is too short, because the checks below read page 2.
    ASSERT_GE(pages, 3);

    const std::string second = text(pdf, 2);
    EXPECT_NE(second.find("Top-selling products (continued)"), std::string::npos) << second;
    EXPECT_NE(second.find("Qty sold"), std::string::npos) << second;
    EXPECT_NE(second.find("Last sold"), std::string::npos) << second;
    const std::string all = text(pdf);
    // At least one heading for each page, so no page of rows appears without its column titles.
    EXPECT_GE(occurrences(all, "Qty sold"), static_cast<std::size_t>(pages));
    EXPECT_NE(all.find("Page " + std::to_string(pages)), std::string::npos);
    // No row is lost at a page break, and none is cut.
    EXPECT_EQ(all.find("…"), std::string::npos);
    // The newline after the number keeps "Top product 1" from being found inside "Top product 10",
    // so each row is looked for separately.
    for (int i = 1; i <= 300; ++i) {
        EXPECT_NE(all.find("Top product " + std::to_string(i) + "\n"), std::string::npos) << i;
        EXPECT_NE(all.find("Slow product " + std::to_string(i) + "\n"), std::string::npos) << i;
    }
}

TEST_F(InsightsPdf, LongNamesAreCutWithinTheirSpace) {
    std::string productName = "Extra large family pack of assorted";
    std::string businessName = "The Lekki Phase One Neighbourhood";
    // Twenty extra words bring the product name to 35 + 20 × 9 = 215 characters, far more than a
    // table column can hold.
    for (int i = 0; i < 20; ++i) {
        productName += " biscuits";
        businessName += " Supermarket";
    }
    auto report = sampleReport();
    report.businessName = businessName;
    report.topProducts.front().name = productName;
    report.lowStock.front().name = productName;
    const auto pdf = render(report);
    const std::string all = text(pdf);
    EXPECT_EQ(all.find(productName), std::string::npos);
    // The start of the name must remain once in the top products and once in the low stock list,
    // so cutting may not drop the row or the whole name.
    EXPECT_EQ(occurrences(all, "Extra large family pack"), 2u) << all;
    EXPECT_NE(all.find("…"), std::string::npos);
    EXPECT_NE(all.find("The Lekki Phase One"), std::string::npos);
}

TEST_F(InsightsPdf, BrokenTextInNamesIsDrawnAsReplacementCharacters) {
    auto report = sampleReport();
    // The byte 0xff cannot occur in UTF-8 at all. In the next name, 0xc3 opens a two-byte
    // character but is followed by a space, so just that byte is replaced and the space must
    // survive.
    report.businessName = "Ade\xff Stores";
    report.lowStock.front().name = "Garri \xc3 2kg";
    // The length 9 is given because the text contains a zero byte; without it the string would end
    // after "Palm". The 300 letters make the name need cutting as well.
    report.lowStock.back().name = std::string("Palm\0oil ", 9) + std::string(300, 'x');
    const std::string all = text(render(report));
    EXPECT_NE(all.find("Ade\uFFFD Stores"), std::string::npos) << all;
    EXPECT_NE(all.find("Garri \uFFFD 2kg"), std::string::npos) << all;
    EXPECT_NE(all.find("Palm"), std::string::npos) << all;
}

TEST_F(InsightsPdf, ReportsDrawnAtTheSameTimeAreWhole) {
    // The service draws each report on the thread of its request.
    std::vector<std::string> documents(4);
    std::vector<std::thread> threads;
    // Each thread writes to its own string, and the vector already has its full size, so the
    // references stay valid while the threads run.
    for (auto& document : documents)
        threads.emplace_back([&document] { document = renderInsightsPdf(sampleReport()); });
    for (auto& thread : threads)
        thread.join();
    // Writing and checking wait until the threads have ended, because write() changes the
    // fixture's counter, which has no lock.
    for (const auto& document : documents)
        EXPECT_NE(text(write(document)).find("₦1,234,567.50"), std::string::npos);
}

TEST_F(InsightsPdf, ReadableLogoIsDrawnAndAnyOtherIsLeftOut) {
    const std::string png = logoFile(".png");
    std::vector<std::pair<std::optional<std::string>, int>> cases{
        {png, 1},
        {logoFile(".jpg"), 1},
        {logoFile(".webp"), 1},
        {std::nullopt, 0},
        {std::string(), 0},
        {std::string("not a picture at all"), 0},
        {png.substr(0, png.size() / 2), 0},
        {std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>"), 0},
    };
    // A file cut short is left out however many threads decode it.
    decodeOnManyThreads();
    for (const char* suffix : {".png", ".jpg", ".webp"}) {
        const std::string file = noisyPictureFile(300, 200, suffix);
        cases.emplace_back(file, 1);
        for (const auto& [cut, bytes] : truncatedCopies(file))
            cases.emplace_back(bytes, 0);
    }
    for (const auto& [logo, images] : cases) {
        auto report = sampleReport();
        report.logo = logo;
        const auto pdf = render(report);
        EXPECT_EQ(imageCount(pdf), images) << (logo ? logo->size() : 0);
        EXPECT_NE(text(pdf).find("Mama Put Provisions"), std::string::npos);
    }
}

TEST_F(InsightsPdf, PeriodWithoutSalesDrawsAnEmptyChart) {
    auto report = sampleReport();
    // The days stay in the report with sales of 0, so the chart has dates but no height to scale
    // by.
    for (auto& day : report.daily)
        day.grossSales = 0;
    const std::string all = text(render(report));
    EXPECT_NE(all.find("No sales in this period."), std::string::npos) << all;
    EXPECT_NE(all.find("Total ₦0.00"), std::string::npos);

    // The second way to have no sales: no days at all. It must lead to the same sentence.
    report.daily.clear();
    EXPECT_NE(text(render(report)).find("No sales in this period."), std::string::npos);
}
