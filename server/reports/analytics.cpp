/*
 * Computes a business's sales figures, product rankings and daily totals from its completed sales,
 * returns and stock. Local days are first turned into stored UTC bounds, start included and end
 * excluded, and the sums by time run over that range. overview() calls figuresOf() for two days
 * and compares them with percentChange(); productInsights() ranks products through the one query
 * in movements() and adds lowStock(); dailySales() reads a period's sales once and spreads them
 * over its days. The queries only read, on the session the caller passes in.
 */
#include "reports/analytics.h"

#include "catalogue/products.h"
#include "common/sale_amounts.h"
#include "db/values.h"

#include <cmath>
#include <soci/soci.h>

namespace brisklane::server::reports {

namespace {

// Applies to both movement lists; the struct in the header states the number too, so change them
// together.
constexpr int kListLength = 10;
// With more low products than this, those with the least stock are kept, because the query sorts
// by stock before it cuts.
constexpr int kLowStockLength = 50;

// Sale totals and line margins need separate queries: joined, a sale's total would repeat once per
// line, and a sale of 30 with 3 lines would count as 90.
DayFigures figuresOf(soci::session& sql, const std::string& tenantId, const sales::LocalDay& day) {
    const std::string start = sales::utcStartOf(day), end = sales::utcEndOf(day);
    DayFigures figures;
    double discounts = 0, margin = 0;
    // SUM over no rows gives NULL; COALESCE makes it 0.0, so a day without sales reads as zeros.
    sql << "SELECT COUNT(*), COALESCE(SUM(total), 0.0), COALESCE(SUM(discount_amount), 0.0) "
           "FROM sales WHERE tenant_id = :t AND status = 'COMPLETED' AND created_at >= :start "
           "AND created_at < :end",
        soci::use(tenantId), soci::use(start), soci::use(end), soci::into(figures.transactionCount),
        soci::into(figures.grossSales), soci::into(discounts);
    sql << "SELECT COALESCE(SUM(i.line_total - i.cost_price * i.quantity), 0.0) "
           "FROM sale_items i JOIN sales s ON s.id = i.sale_id WHERE s.tenant_id = :t "
           "AND s.status = 'COMPLETED' AND s.created_at >= :start AND s.created_at < :end",
        soci::use(tenantId), soci::use(start), soci::use(end), soci::into(margin);
    // The day's returns, whichever day their sales were: the refund comes off the sales, and off
    // the profit less the cost of the goods that went back on the shelf.
    double refunds = 0, profitRefunded = 0;
    // Example: one item sold at 100 that cost 60 adds 40 to the margin. Refunded in full and
    // restocked, it takes off 100 − 60 = 40 and leaves 0. Not restocked, it takes off the whole
    // 100 and leaves −60, the cost of the lost goods.
    sql << "SELECT COALESCE(SUM(i.refund), 0.0), COALESCE(SUM(CASE WHEN i.restock = 1 "
           "THEN i.refund - i.cost_price * i.quantity ELSE i.refund END), 0.0) "
           "FROM sale_return_items i JOIN sale_returns r ON r.id = i.return_id "
           "WHERE r.tenant_id = :t AND r.created_at >= :start AND r.created_at < :end",
        soci::use(tenantId), soci::use(start), soci::use(end), soci::into(refunds),
        soci::into(profitRefunded);
    // Goes below zero when the day's refunds exceed its sales. transactionCount is left as
    // counted: a return takes off money, not a sale.
    figures.grossSales = round2(figures.grossSales - refunds);
    // The margin query sums lines only, while discount_amount sits on the sale, so the discounts
    // come off here.
    figures.profit = round2(margin - discounts - profitRefunded);
    return figures;
}

// The change from `before` to `now` in percent, to one decimal; none when there was nothing
// before to compare with. Measured against the size of `before`, so a loss that shrinks reads as
// a rise.
std::optional<double> percentChange(double before, double now) {
    if (before == 0)
        return std::nullopt;
    // Rounding at ten times the percentage keeps one decimal: from 30 to 40 gives 333.3…, rounded
    // to 333, so 33.3. From −50 to −25 gives 25 / 50, so +50.
    return std::round((now - before) / std::fabs(before) * 1000) / 10;
}

// Every product of the business with what it sold in the period and when it last sold at all.
// The caller adds the condition, order and limit.
constexpr const char* kMovementQuery =
    "SELECT p.id, p.name, COALESCE(w.qty, 0), l.last_sold FROM products p "
    "LEFT JOIN (SELECT i.product_id, SUM(i.quantity) AS qty FROM sale_items i "
    "JOIN sales s ON s.id = i.sale_id WHERE s.tenant_id = :t1 AND s.status = 'COMPLETED' "
    "AND s.created_at >= :start AND s.created_at < :end GROUP BY i.product_id) w "
    "ON w.product_id = p.id "
    "LEFT JOIN (SELECT i.product_id, MAX(s.created_at) AS last_sold FROM sale_items i "
    "JOIN sales s ON s.id = i.sale_id WHERE s.tenant_id = :t2 AND s.status = 'COMPLETED' "
    "GROUP BY i.product_id) l ON l.product_id = p.id "
    "WHERE p.tenant_id = :t3 ";

// `orderAndLimit` goes into the SQL as plain text, so build it from constants, never from request
// values. It must start with AND or ORDER BY, since the query ends inside its WHERE clause.
std::vector<ProductMovement> movements(soci::session& sql, const std::string& tenantId,
                                       const Period& period, const std::string& orderAndLimit) {
    const std::string start = sales::utcStartOf(period.from), end = sales::utcEndOf(period.to);
    ProductMovement row;
    db::NullableText lastSold;
    // soci binds by reference: the bounds, `row` and `lastSold` must outlive the statement. The
    // tenant is bound under three names, one for each place that filters by it.
    soci::statement st =
        (sql.prepare << std::string(kMovementQuery) + orderAndLimit, soci::use(tenantId, "t1"),
         soci::use(start, "start"), soci::use(end, "end"), soci::use(tenantId, "t2"),
         soci::use(tenantId, "t3"), soci::into(row.productId), soci::into(row.name),
         soci::into(row.qtySold), db::into(lastSold));
    st.execute();
    std::vector<ProductMovement> out;
    while (st.fetch()) {
        // The same `row` is refilled by each fetch and copied out, so this has to be set for every
        // product; otherwise a never-sold one would carry the previous product's time.
        row.lastSoldAt = lastSold.optional();
        out.push_back(row);
    }
    return out;
}

// The condition comes from the catalogue as SQL text, so what counts as low is not defined a
// second time here.
std::vector<StockLine> lowStock(soci::session& sql, const std::string& tenantId) {
    StockLine row;
    soci::statement st =
        (sql.prepare << std::string("SELECT p.id, p.name, p.stock_qty, p.low_stock_threshold "
                                    "FROM products p WHERE p.tenant_id = :t AND ") +
                            catalogue::kLowStockCondition +
                            " ORDER BY p.stock_qty, LOWER(p.name), p.name, p.id LIMIT " +
                            std::to_string(kLowStockLength),
         soci::use(tenantId), soci::into(row.productId), soci::into(row.name),
         soci::into(row.stockQty), soci::into(row.lowStockThreshold));
    st.execute();
    std::vector<StockLine> out;
    while (st.fetch())
        out.push_back(row);
    return out;
}

} // namespace

Overview overview(soci::session& sql, const std::string& tenantId) {
    // Read once, so the two days stay adjacent even if midnight passes between the queries.
    const sales::LocalDay today = sales::localToday();
    Overview o;
    o.today = figuresOf(sql, tenantId, today);
    o.yesterday = figuresOf(sql, tenantId, sales::addDays(today, -1));
    o.salesChange = percentChange(o.yesterday.grossSales, o.today.grossSales);
    o.profitChange = percentChange(o.yesterday.profit, o.today.profit);
    return o;
}

Period periodEndingToday(int days) {
    const sales::LocalDay today = sales::localToday();
    // Both ends belong to the period, hence the 1: for 7 days it starts at today − 6.
    return {sales::addDays(today, 1 - days), today, days};
}

ProductInsights productInsights(soci::session& sql, const std::string& tenantId,
                                const Period& period) {
    const std::string limit = " LIMIT " + std::to_string(kListLength);
    ProductInsights insights;
    // A product without sales in the period has a NULL w.qty, which the condition drops, so this
    // list can be shorter than its limit. The closing p.id keeps the order stable when quantity
    // and name tie.
    insights.topProducts = movements(
        sql, tenantId, period, "AND w.qty > 0 ORDER BY w.qty DESC, LOWER(p.name), p.id" + limit);
    // Least sold first; among equals the one that has waited longest since its last sale, never
    // sold before all.
    insights.lowDemand = movements(sql, tenantId, period,
                                   "ORDER BY COALESCE(w.qty, 0), l.last_sold IS NOT NULL, "
                                   "l.last_sold, LOWER(p.name), p.id" +
                                       limit);
    // Stock as it stands now; the period plays no part.
    insights.lowStock = lowStock(sql, tenantId);
    return insights;
}

// Sums the sales in one pass instead of one query per day. Refunds are not taken off here, unlike
// in figuresOf().
std::vector<DailySales> dailySales(soci::session& sql, const std::string& tenantId,
                                   const Period& period) {
    std::vector<DailySales> days;
    std::vector<std::string> ends; // the stored time at which each day ends
    for (int i = 0; i < period.days; ++i) {
        days.push_back({sales::addDays(period.from, i), 0});
        // Asked for day by day, so nothing here assumes that a local day lasts 24 hours.
        ends.push_back(sales::utcEndOf(days.back().day));
    }
    // A period of 0 or fewer days stops here, because ends.back() below needs an element.
    if (days.empty())
        return days;
    const std::string start = sales::utcStartOf(period.from);
    std::string createdAt;
    double total = 0;
    soci::statement st =
        (sql.prepare << "SELECT created_at, total FROM sales WHERE tenant_id = :t "
                        "AND status = 'COMPLETED' AND created_at >= :start AND created_at < :end "
                        "ORDER BY created_at",
         soci::use(tenantId), soci::use(start), soci::use(ends.back()), soci::into(createdAt),
         soci::into(total));
    st.execute();
    std::size_t day = 0;
    while (st.fetch()) {
        // Works only because the rows come in time order. It may skip several days: if the first
        // sale falls on the third day, `day` goes from 0 to 2 and the skipped days keep their 0.
        // The query's upper bound is ends.back(), so the index stays within the list.
        while (createdAt >= ends[day])
            ++day;
        days[day].grossSales += total;
    }
    for (auto& d : days)
        d.grossSales = round2(d.grossSales);
    return days;
}

} // namespace brisklane::server::reports
