/*
 * Turns the parsed insight figures into the widgets of the insights screen. Each public builder
 * returns a new widget without a parent, so the caller has to place it in a layout or otherwise
 * own it. The small helpers above them format the figures, build the rows and cards, and set
 * object names by which the widgets can be found.
 */
#include "screens/insights/insight_sections.h"

#include "components/columns_layout.h"
#include "components/money.h"
#include "screens/insights/low_stock_line_row.h"
#include "screens/insights/product_sales_row.h"
#include "screens/insights/stat_card.h"
#include "screens/insights/titled_list_card.h"

#include <QWidget>

namespace brisklane {

namespace {

constexpr int sectionGap = 16;
constexpr int minStatWidth = 190;
constexpr int minListWidth = 260;

// Takes a figure that is already formatted, so it serves both amounts and plain counts.
QString versusYesterday(const QString& figure) {
    return QStringLiteral("vs ") + figure + QStringLiteral(" yesterday");
}

// No percentage stays no badge, and StatCard then leaves the badge out. The explicit std::optional
// gives both branches of the conditional a common type.
std::optional<ChangeBadge> badgeFor(const std::optional<SentNumber>& percent) {
    return percent ? std::optional(changeBadge(*percent)) : std::nullopt;
}

StatCard* statCard(const char* name, const QString& title, const QString& value,
                   const std::optional<SentNumber>& change, const QString& yesterday) {
    auto* card = new StatCard(title, value, badgeFor(change), versusYesterday(yesterday));
    card->setObjectName(QString::fromLatin1(name));
    return card;
}

// The rows start without a parent and are adopted by the card's layout. They keep the order of the
// list; an empty list leaves rows empty, and the card shows its placeholder text instead.
QWidget* buildProductList(const char* name, const QString& title,
                          const QList<ProductSales>& products, ProductSalesRow::Emphasis emphasis) {
    QList<QWidget*> rows;
    for (const ProductSales& product : products)
        rows.append(new ProductSalesRow(product, emphasis));
    auto* card = new TitledListCard(title, QStringLiteral("Nothing here yet."), rows);
    card->setObjectName(QString::fromLatin1(name));
    return card;
}

} // namespace

QWidget* buildOverview(const InsightsOverview& overview, const QString& currencySymbol) {
    // Holds the symbol by reference, which is fine while the lambda is used only inside this
    // function.
    const auto amount = [&currencySymbol](double value) { return money(value, currencySymbol); };
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("overviewCards"));
    auto* layout = new ColumnsLayout(minStatWidth, sectionGap, cards);
    layout->addWidget(statCard("salesCard", QStringLiteral("Sales today"),
                               amount(overview.today.grossSales), overview.salesChange,
                               amount(overview.yesterday.grossSales)));
    layout->addWidget(statCard("profitCard", QStringLiteral("Profit today"),
                               amount(overview.today.profit), overview.profitChange,
                               amount(overview.yesterday.profit)));
    // The overview carries no percentage for transactions, hence no badge. The count is shown by
    // its text, not through money().
    layout->addWidget(statCard("transactionsCard", QStringLiteral("Transactions"),
                               overview.today.transactionCount.text, std::nullopt,
                               overview.yesterday.transactionCount.text));
    return cards;
}

QWidget* buildProductLists(const ProductInsights& products) {
    auto* lists = new QWidget;
    lists->setObjectName(QStringLiteral("productLists"));
    auto* layout = new ColumnsLayout(minListWidth, sectionGap, lists);
    // Both lists use the same row type; the emphasis alone tells best sellers from slow movers.
    layout->addWidget(buildProductList("topProductsCard", QStringLiteral("Top-selling products"),
                                       products.topProducts, ProductSalesRow::Emphasis::accent));
    layout->addWidget(buildProductList("lowDemandCard",
                                       QStringLiteral("Slow movers — plan a clearance or reorder"),
                                       products.lowDemand, ProductSalesRow::Emphasis::muted));
    return lists;
}

// Builds its card directly, since these rows show the stock left instead of sales and the empty
// text differs.
QWidget* buildLowStock(const QList<LowStockLine>& lowStock) {
    QList<QWidget*> rows;
    for (const LowStockLine& product : lowStock)
        rows.append(new LowStockLineRow(product));
    auto* card = new TitledListCard(QStringLiteral("Low stock"),
                                    QStringLiteral("Nothing is low on stock."), rows);
    card->setObjectName(QStringLiteral("lowStockCard"));
    return card;
}

} // namespace brisklane
