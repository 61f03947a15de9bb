// The products list with 50,000 products, offscreen in a 1200 x 800 window:
// - answerToFirstRows: from the listProducts answer's bytes to the first screen of rows painted:
//   reading the answer (which the screen does on a worker thread), handing the catalogue to the
//   list and painting it. It must stay well inside 200 ms.
// - uiThreadShowList: the part of that on the UI thread alone.
// - scrollStep: one mouse-wheel step (three lines) and its repaint, over rows that all carry a
//   512-pixel photo; thumbnails are made on workers, so a step must stay inside a 16 ms frame.
//   The time is the step and its paint alone; "worstMs" is the slowest step seen.
// - makeThumbnail: one photo decoded and scaled on a worker, for scale.
#include "api/json.h"
#include "models/product_catalogue.h"
#include "screens/products/product_list.h"
#include "screens/products/product_list_view.h"
#include "screens/products/thumbnail_cache.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using namespace brisklane;

constexpr int productCount = 50000;
/// One product in this many carries a photo in the answer with photos.
constexpr int photoShare = 50;

/// A 512-pixel JPEG, as the service keeps product photos, as a data URL.
QString photoDataUrl() {
    QImage image(512, 512, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 512, 512);
    gradient.setColorAt(0, QColor(46, 158, 68));
    gradient.setColorAt(1, QColor(240, 200, 80));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 12));
    painter.drawEllipse(QPoint(256, 256), 150, 150);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 82);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

/// The answer with a photo on one product in `photoEvery` (none for 0).
QByteArray productsAnswer(const QString& photo, int photoEvery) {
    Json products = Json::array();
    for (int i = 0; i < productCount; ++i) {
        const std::string n = std::to_string(i);
        products.push_back({
            {"id", "prod-" + n},
            {"barcode", "615" + std::string(10 - n.size(), '0') + n},
            {"name", "Product number " + n},
            {"categoryId", "cat-" + std::to_string(i % 40)},
            {"category", {{"id", "cat-" + std::to_string(i % 40)}, {"name", "Category"}}},
            {"vendorId", i % 3 == 0 ? Json() : Json("vendor-1")},
            {"vendor", i % 3 == 0 ? Json() : Json{{"name", "Vendor"}}},
            {"costPrice", 1000 + i % 500},
            {"sellingPrice", 1250.5 + i % 700},
            {"marginType", "PERCENT"},
            {"marginValue", 25},
            {"stockQty", i % 90},
            {"lowStockThreshold", 5},
            {"unlimitedStock", i % 17 == 0},
            {"expiryDate", nullptr},
            {"batchNumber", nullptr},
            {"prescriptionOnly", false},
            {"imageUrl",
             photoEvery > 0 && i % photoEvery == 0 ? Json(photo.toStdString()) : Json()},
        });
    }
    return QByteArray::fromStdString(Json{{"products", products}}.dump());
}

/// Every product with the same photo text (shared, not copied), each under its own id, so
/// every row in sight needs a thumbnail of its own.
SharedCatalogue photoCatalogue(const QString& photo) {
    std::vector<Product> products;
    products.reserve(productCount);
    for (int i = 0; i < productCount; ++i) {
        Product product;
        product.id = QStringLiteral("prod-%1").arg(i);
        product.name = QStringLiteral("Product number %1").arg(i);
        product.sellingPrice = 1250.5;
        product.stockQty = i % 90;
        product.lowStockThreshold = 5;
        product.imageUrl = photo;
        products.push_back(std::move(product));
    }
    return std::make_shared<const ProductCatalogue>(std::move(products));
}

struct Fixture {
    Fixture()
        : photo(photoDataUrl())
        , answers{productsAnswer(photo, 0), productsAnswer(photo, photoShare)}
        , photos(photoCatalogue(photo)) {
        applyTheme(buildTheme(paletteTokens(QStringLiteral("emerald"), Brightness::Light),
                              Brightness::Light));
        list.resize(1200, 800);
        list.show();
        QCoreApplication::processEvents();
    }

    ProductListView* view() const { return list.view(); }

    void settle() {
        view()->thumbnails()->waitForWorkers();
        QCoreApplication::processEvents();
    }

    QString photo;
    /// Without photos, and with a photo on one product in 50.
    std::array<QByteArray, 2> answers;
    SharedCatalogue photos;
    ProductList list;
};

/// Made in main, inside the application's lifetime.
Fixture* shared = nullptr;

Fixture& fixture() {
    return *shared;
}

void answerToFirstRows(benchmark::State& state) {
    Fixture& f = fixture();
    const QByteArray& answer = f.answers[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        auto catalogue =
            std::make_shared<const ProductCatalogue>(ProductCatalogue::fromAnswer(answer));
        f.list.showProducts(std::move(catalogue));
        f.view()->viewport()->repaint();
        state.PauseTiming();
        f.settle();
        state.ResumeTiming();
    }
    state.counters["answerMB"] = static_cast<double>(answer.size()) / 1e6;
}

void uiThreadShowList(benchmark::State& state) {
    Fixture& f = fixture();
    const auto catalogue =
        std::make_shared<const ProductCatalogue>(ProductCatalogue::fromAnswer(f.answers[1]));
    for (auto _ : state) {
        f.list.showProducts(catalogue);
        f.view()->viewport()->repaint();
        state.PauseTiming();
        f.settle();
        state.ResumeTiming();
    }
}

void scrollStep(benchmark::State& state) {
    Fixture& f = fixture();
    f.list.showProducts(f.photos);
    QScrollBar* bar = f.view()->verticalScrollBar();
    bar->setValue(0);
    f.view()->viewport()->repaint();
    const int step = 3 * bar->singleStep();
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
        f.view()->viewport()->repaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        worst = std::max(worst, took.count() * 1000);
        // Thumbnails arrive between frames, as they would while the user scrolls on.
        QCoreApplication::processEvents();
    }
    state.counters["worstMs"] = worst;
    state.counters["thumbnails"] = f.view()->thumbnails()->size();
}

void makeThumbnail(benchmark::State& state) {
    Fixture& f = fixture();
    ThumbnailCache cache(40, 8);
    int i = 0;
    for (auto _ : state) {
        const QString key = QString::number(i++);
        cache.thumbnail(key, f.photo, 1.0);
        cache.waitForWorkers();
        QCoreApplication::processEvents();
        if (!cache.thumbnail(key, f.photo, 1.0))
            state.SkipWithError("no thumbnail");
    }
}

} // namespace

BENCHMARK(answerToFirstRows)->ArgName("withPhotos")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(uiThreadShowList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(makeThumbnail)->Unit(benchmark::kMillisecond);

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
