/*
 * Checks money(), which turns an amount and a currency symbol into text with comma groups and two
 * decimals. Each data row feeds one call, and no widget is involved, so the test runs without a
 * GUI application.
 */
#include "components/money.h"
#include "models/business_settings.h"

#include <QtTest>

using namespace brisklane;

class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    void formatsAmounts_data();
    void formatsAmounts();
};

void MoneyTest::formatsAmounts_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("expected");

    const QString naira = defaultCurrencySymbol;
    QTest::newRow("minus sign follows the symbol") << -1500.0 << naira << QString("₦-1,500.00");
    QTest::newRow("millions, rounded down") << 1234567.891 << naira << QString("₦1,234,567.89");
    QTest::newRow("zero") << 0.0 << naira << QString("₦0.00");
    // Grouping has to follow rounding: 999.999 becomes 1000.00 first, and only then has the fourth
    // digit that calls for a comma.
    QTest::newRow("rounding carries into a new group") << 999.999 << "$" << QString("$1,000.00");
    QTest::newRow("tiny negative keeps its sign") << -0.004 << "$" << QString("$-0.00");
    QTest::newRow("multi-character symbol") << 100.0 << "GH₵" << QString("GH₵100.00");
    QTest::newRow("exactly three digits: no comma") << 999.0 << "$" << QString("$999.00");
    QTest::newRow("four digits") << 1000.5 << "$" << QString("$1,000.50");
    // The nearest double to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    QTest::newRow("binary value below the half rounds down") << 1.005 << "$" << QString("$1.00");
    QTest::newRow("large negative") << -1234567.0 << "$" << QString("$-1,234,567.00");
    QTest::newRow("empty symbol") << 12.3 << "" << QString("12.30");
}

void MoneyTest::formatsAmounts() {
    QFETCH(double, amount);
    QFETCH(QString, symbol);
    QFETCH(QString, expected);
    QCOMPARE(money(amount, symbol), expected);
}

QTEST_GUILESS_MAIN(MoneyTest)
#include "test_money.moc"
