// The sales list of the reports screen, offscreen in a 1200 x 800 scrolling page as the screen
// shows it:
// - answerToRows: from the listSales answer's bytes to the first screen of rows painted: reading
//   the sale records, handing them to the list and painting it. The screen does all of it on the
//   UI thread, after every load (opening, a date, a void), so it must stay well inside 100 ms.
// - showRows: the part of that after reading: the list and its paint.
#include "api/json.h"
#include "components/scroll_page.h"
#include "models/record_list.h"
#include "models/sale_record.h"
#include "screens/reports/sales_list.h"
#include "screens/reports/sales_list_view.h"
#include "state/brightness.h"
#include "theme/app_theme.h"
#include "theme/app_tokens.h"

#include <QApplication>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

using namespace brisklane;

QByteArray salesAnswer(int count) {
    Json sales = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        sales.push_back({
            {"id", "sale-" + n},
            {"items", Json::array({{{"productId", "p1"},
                                    {"name", "Rice 5kg"},
                                    {"quantity", 2},
                                    {"unitPrice", 12000},
                                    {"lineTotal", 24000}},
                                   {{"productId", "p2"},
                                    {"name", "Milk"},
                                    {"quantity", 1},
                                    {"unitPrice", 1500.5},
                                    {"lineTotal", 1500.5}}})},
            {"subtotal", 25500.5},
            {"discountAmount", 0},
            {"appliedDiscountRule", nullptr},
            {"taxAmount", 1912.54},
            {"consumptionCharge", 0},
            {"total", 27413.04},
            {"paymentMethod", i % 3 == 0 ? "CASH" : "TRANSFER"},
            {"amountTendered", 30000},
            {"changeDue", 2586.96},
            {"transferBank", nullptr},
            {"prescriptionRef", nullptr},
            {"cashierName", "Ada Obi"},
            {"deviceId", "till-100200"},
            {"createdAt", "2026-03-07T16:41:07.112Z"},
            {"status", i % 25 == 0 ? "VOIDED" : "COMPLETED"},
            {"cashier", {{"name", "Ada Obi"}, {"staffCode", "ST-0001"}}},
        });
    }
    return QByteArray::fromStdString(Json{{"sales", sales}}.dump());
}

struct Fixture {
    Fixture()
        : list(new SalesList) {
        applyTheme(buildTheme(paletteTokens(QStringLiteral("emerald"), Brightness::Light),
                              Brightness::Light));
        makeScrollPage(&page)->addWidget(list);
        page.resize(1200, 800);
        page.show();
        QCoreApplication::processEvents();
    }

    QWidget page;
    SalesList* list;
};

/// Made in main, inside the application's lifetime.
Fixture* shared = nullptr;

void answerToRows(benchmark::State& state) {
    Fixture& f = *shared;
    const QByteArray answer = salesAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QList<SaleRecord> sales =
            recordsFrom<SaleRecord>(Json::parse(answer.toStdString()), "sales");
        f.list->showSales(sales, QStringLiteral("₦"), true);
        f.page.repaint();
    }
    state.counters["answerMB"] = static_cast<double>(answer.size()) / 1e6;
}

void showRows(benchmark::State& state) {
    Fixture& f = *shared;
    const QList<SaleRecord> sales = recordsFrom<SaleRecord>(
        Json::parse(salesAnswer(static_cast<int>(state.range(0))).toStdString()), "sales");
    for (auto _ : state) {
        f.list->showSales(sales, QStringLiteral("₦"), true);
        f.page.repaint();
    }
}

} // namespace

BENCHMARK(showRows)->ArgName("sales")->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(answerToRows)->ArgName("sales")->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fixture loaded;
    shared = &loaded;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
