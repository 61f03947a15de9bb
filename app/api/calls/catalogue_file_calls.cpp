/*
 * Moves catalogue and sales files as raw bytes through post and download, and sends stock changes
 * as ordinary JSON through req. File calls take the longer spreadsheet or document limits, because
 * the ordinary 30 seconds are meant for JSON answers.
 */
#include "api/api_client.h"
#include "api/request_building.h"

namespace brisklane {

// ApiClient's catalogue file (CSV in and out, shelf labels) and stock calls.

QCoro::Task<Json> ApiClient::importProducts(QByteArray csv, bool apply, bool updateExisting) {
    // Checking a file while keeping existing products gives mode=preview and existing=skip.
    const Query query{{"mode", apply ? "apply" : "preview"},
                      {"existing", updateExisting ? "update" : "skip"}};
    const RawAnswer raw = co_await post("/api/products/import", query, std::move(csv),
                                        "text/csv; charset=utf-8", m_limits.spreadsheet);
    const Json answer = answerObject(raw);
    // Must run before requireSuccess, which would throw the row errors away with the refusal. A
    // 400 with "errors" is returned in either mode; a 400 without it still throws.
    if (raw.status == 400 && answer.contains("errors"))
        co_return answer;
    requireSuccess(raw, QStringLiteral("Could not import the file."));
    co_return answer;
}

QCoro::Task<QByteArray> ApiClient::exportProductsCsv() {
    return download("/api/products/export.csv", std::nullopt,
                    QStringLiteral("Could not export the products."), m_limits.spreadsheet);
}

QCoro::Task<QByteArray> ApiClient::exportSalesCsv(QString from, QString to) {
    Query query;
    // With both dates empty the query stays empty and adds nothing to the address.
    if (!from.isEmpty())
        query.append({"from", from});
    if (!to.isEmpty())
        query.append({"to", to});
    return download("/api/sales/export.csv", query, QStringLiteral("Could not export the sales."),
                    m_limits.spreadsheet);
}

QCoro::Task<QByteArray> ApiClient::shelfLabelsPdf(Json body) {
    // Uses post and not req, because the answer is a PDF and not a JSON object.
    const RawAnswer raw = co_await post("/api/products/labels.pdf", std::nullopt, encodeBody(body),
                                        "application/json", m_limits.document);
    requireSuccess(raw, QStringLiteral("Could not make the labels."));
    co_return raw.body;
}

QCoro::Task<Json> ApiClient::receiveDelivery(Json body) {
    return req("POST", "/api/stock/deliveries", body);
}

QCoro::Task<Json> ApiClient::recordStockCount(Json body) {
    return req("POST", "/api/stock/counts", body);
}

QCoro::Task<Json> ApiClient::productMovements(QString id) {
    return req("GET", "/api/products/" + segment(id) + "/movements");
}

} // namespace brisklane
