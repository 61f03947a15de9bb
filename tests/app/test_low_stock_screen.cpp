#include "components/app_badge.h"
#include "models/product.h"
#include "screens/low_stock/low_stock_list.h"
#include "screens/low_stock/low_stock_row.h"
#include "screens/low_stock/low_stock_screen.h"
#include "sell_fixture.h"
#include "shown_screen.h"

#include <QHash>
#include <QLabel>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<LowStockScreen>;

// The label has to exist under this object name, because the result of the lookup is used
// directly.
QString text(const QWidget* row, const char* label) {
    return row->findChild<QLabel*>(label)->text();
}

} // namespace

class LowStockScreenTest : public QObject {
    Q_OBJECT

private slots:
    void rowsRoundStockAndThreshold_data();
    void rowsRoundStockAndThreshold();
    void listsWhatTheServiceReports();
};

void LowStockScreenTest::rowsRoundStockAndThreshold_data() {
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QString>("thresholdText");
    QTest::addColumn<QString>("badgeText");
    QTest::newRow("2.6 of 5") << 2.6 << 5.0 << "threshold 5"
                              << "3 left";
    // Halves go up, 2.5 to 3 and 4.5 to 5; rounding halves to even would give 2 and 4.
    QTest::newRow("halves round up") << 2.5 << 4.5 << "threshold 5"
                                     << "3 left";
    QTest::newRow("under a half") << 0.4 << 1.4 << "threshold 1"
                                  << "0 left";
    // Negative stock is neither cut off at zero nor truncated to -1: -1.6 goes to the nearest
    // whole number, -2.
    QTest::newRow("sold below zero") << -1.6 << 0.0 << "threshold 0"
                                     << "-2 left";
    // A value that rounds to zero from below must lose its sign and not read "-0 left".
    QTest::newRow("just below zero") << -0.3 << 2.0 << "threshold 2"
                                     << "0 left";
}

void LowStockScreenTest::rowsRoundStockAndThreshold() {
    QFETCH(double, stock);
    QFETCH(double, threshold);
    QFETCH(QString, thresholdText);
    QFETCH(QString, badgeText);
    Product product;
    product.id = "p1";
    product.name = "Malt";
    product.stockQty = stock;
    product.lowStockThreshold = threshold;
    const LowStockRow row(product);
    QCOMPARE(text(&row, "thresholdLabel"), thresholdText);
    QCOMPARE(text(&row, "stockBadge"), badgeText);
    // The tone is the same for every data row, also when the stock is zero or negative.
    QCOMPARE(row.findChild<AppBadge*>("stockBadge")->tone(), BadgeTone::warning);
}

void LowStockScreenTest::listsWhatTheServiceReports() {
    SellFixture f;
    {
        Window empty(f.state);
        QVERIFY(empty.settled());
        QVERIFY(empty.screen->session().records().isEmpty());
        QVERIFY(empty.screen->productList()->rows().isEmpty());
        auto* nothing = empty.screen->findChild<QLabel*>("nothingLowLabel");
        QCOMPARE(nothing->text(), QString("Nothing is low on stock right now."));
        QVERIFY(nothing->isVisible());
    }

    f.addProduct({.name = "Malt drink",
                  .barcode = "5012345678900",
                  .stock = 2.6,
                  .lowStock = 5,
                  .category = "Drinks"});
    f.addProduct({.name = "Loose rice", .stock = 0.4, .lowStock = 3});
    f.addProduct({.name = "Bottled water", .stock = 40, .lowStock = 5});

    // Opened again, the screen loads the list again.
    Window w(f.state);
    QTRY_COMPARE(w.screen->productList()->rows().size(), 2);
    QVERIFY(!w.screen->findChild<QLabel*>("nothingLowLabel")->isVisible());
    // One row per product, in the order received.
    const QHash<QString, QString> lines{
        {"Malt drink", "5012345678900 · Drinks | threshold 5 | 3 left"},
        {"Loose rice", "no barcode · uncategorized | threshold 3 | 0 left"},
    };
    const QList<LowStockRow*> rows = w.screen->productList()->rows();
    const QList<Product>& products = w.screen->session().records();
    QCOMPARE(rows.size(), products.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(text(rows[i], "productName"), products[i].name);
        QCOMPARE(text(rows[i], "productDetails") + " | " + text(rows[i], "thresholdLabel") + " | " +
                     text(rows[i], "stockBadge"),
                 lines.value(products[i].name));
    }
}

QTEST_MAIN(LowStockScreenTest)
#include "test_low_stock_screen.moc"
