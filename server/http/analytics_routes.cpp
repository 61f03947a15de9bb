/*
 * Serves the analytics figures as JSON and as a PDF, each for the caller's own tenant. The
 * products and PDF routes share one check of the "days" query, while the overview takes no period.
 */
#include "core/refusal.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "reports/analytics.h"
#include "reports/analytics_json.h"
#include "reports/insights_export.h"

#include <charconv>

namespace brisklane::server::http {

namespace {

constexpr int kDefaultDays = 30;
// The refusal text in daysParameter spells this limit out, so the two must change together.
constexpr int kMostDays = 366;

// The "days" query: how many local days, ending today, the figures look back over.
int daysParameter(const Call& call) {
    const std::string text = call.query("days");
    if (text.empty())
        return kDefaultDays;
    int days = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    // The end check rejects trailing text: "30x" parses as 30 but stops at the x. "+7" and " 7"
    // fail because from_chars skips neither sign nor space, and a number too large for int sets
    // the error.
    if (error != std::errc() || end != text.data() + text.size() || days < 1 || days > kMostDays)
        throw badInput("\"days\" must be a whole number from 1 to 366.");
    return days;
}

} // namespace

void registerAnalyticsRoutes(Router& router, RouteDeps deps) {
    router.get("/api/analytics/overview", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply(
            reports::overviewJson(reports::overview(*sql, call.principal().account.tenantId)));
    });
    router.get("/api/analytics/products", [deps](Call& call) {
        // Checked before the lease, so a bad value is refused without taking a session from the
        // pool.
        const int days = daysParameter(call);
        auto sql = deps.db.lease();
        const auto insights = reports::productInsights(*sql, call.principal().account.tenantId,
                                                       reports::periodEndingToday(days));
        call.reply(reports::productInsightsJson(insights, days));
    });
    router.get("/api/analytics/export.pdf", [deps](Call& call) {
        const int days = daysParameter(call);
        auto sql = deps.db.lease();
        call.replyFile(reports::insightsPdf(*sql, call.principal().account.tenantId, days),
                       "application/pdf", reports::insightsPdfFileName());
    });
}

} // namespace brisklane::server::http
