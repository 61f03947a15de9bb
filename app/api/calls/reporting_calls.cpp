/*
 * Reads sales, insights and activity, and voids, returns or reprints a single sale. The calls go
 * through req under the ordinary limits, except the PDF report, which needs download and the
 * document limits. Optional filters are added to the query only when they hold text.
 */
#include "api/api_client.h"
#include "api/request_building.h"

namespace brisklane {

// ApiClient's reporting (sales, Z report, insights, activity log) calls.

QCoro::Task<Json> ApiClient::listSales(QString from, QString to) {
    Query query;
    if (!from.isEmpty())
        query.append({"from", from});
    if (!to.isEmpty())
        query.append({"to", to});
    return req("GET", "/api/sales", std::nullopt, query);
}

QCoro::Task<Json> ApiClient::zReport() {
    return req("GET", "/api/sales/z-report");
}

QCoro::Task<Json> ApiClient::voidSale(QString id) {
    return req("POST", "/api/sales/" + segment(id) + "/void");
}

QCoro::Task<Json> ApiClient::createReturn(QString saleId, Json body, QString idempotencyKey) {
    // The nullopt fills the query's place so that the key lands in `extraHeaders`. The caller must
    // pass the same key again on a retry for the return to be recorded once.
    return req("POST", "/api/sales/" + segment(saleId) + "/returns", body, std::nullopt,
               {{"Idempotency-Key", idempotencyKey.toUtf8()}});
}

QCoro::Task<Json> ApiClient::reprintSale(QString saleId) {
    return req("POST", "/api/sales/" + segment(saleId) + "/reprint");
}

QCoro::Task<Json> ApiClient::analyticsOverview() {
    return req("GET", "/api/analytics/overview");
}

QCoro::Task<Json> ApiClient::analyticsProducts() {
    // The same 30 days as analyticsExportPdf asks for; change both together to keep the screen and
    // the report on one period.
    return req("GET", "/api/analytics/products", std::nullopt, Query{{"days", "30"}});
}

QCoro::Task<QByteArray> ApiClient::analyticsExportPdf() {
    return download("/api/analytics/export.pdf", Query{{"days", "30"}},
                    QStringLiteral("Could not generate the PDF report."), m_limits.document);
}

QCoro::Task<Json> ApiClient::activityLog(QString action, QString actorName) {
    Query query;
    // Both filters are plain strings and the name is sent first, while `action` is the first
    // parameter: mind the order when calling.
    if (!actorName.isEmpty())
        query.append({"actorName", actorName});
    if (!action.isEmpty())
        query.append({"action", action});
    return req("GET", "/api/activity-log", std::nullopt, query);
}

} // namespace brisklane
