/*
 * Records sales, parks and discards held ones, and manages printers. Sales go through call with
 * their own short limits, so that a till at the counter gives up after 8 seconds by default; the
 * rest use req.
 */
#include "api/api_client.h"
#include "api/request_building.h"

namespace brisklane {

// ApiClient's selling (sales, held sales, printers) calls.

QCoro::Task<Json> ApiClient::createSale(Json body, QString idempotencyKey) {
    // A NetworkError here does not prove that the sale was not recorded, so a later try must reuse
    // the same key.
    return call(m_limits.sale, "POST", "/api/sales", body, std::nullopt,
                {{"Idempotency-Key", idempotencyKey.toUtf8()}});
}

// A raw header set later replaces the one of the same name that headers() gave.
QCoro::Task<Json> ApiClient::createSaleAs(Json body, QString idempotencyKey, QString token) {
    // Relies on call putting `extraHeaders` after headers(): the Authorization given here is set
    // last and wins. The client's own token stays unchanged for other calls.
    return call(m_limits.sale, "POST", "/api/sales", body, std::nullopt,
                {{"Idempotency-Key", idempotencyKey.toUtf8()},
                 {"Authorization", "Bearer " + token.toUtf8()}});
}

QCoro::Task<Json> ApiClient::holdSale(Json body) {
    return req("POST", "/api/held-sales", body);
}

QCoro::Task<Json> ApiClient::listHeldSales() {
    return req("GET", "/api/held-sales");
}

QCoro::Task<Json> ApiClient::discardHeldSale(QString id) {
    return req("DELETE", "/api/held-sales/" + segment(id));
}

QCoro::Task<Json> ApiClient::listPrinters() {
    return req("GET", "/api/printers");
}

QCoro::Task<Json> ApiClient::createPrinter(Json body) {
    return req("POST", "/api/printers", body);
}

QCoro::Task<Json> ApiClient::updatePrinter(QString id, Json body) {
    return req("PUT", "/api/printers/" + segment(id), body);
}

QCoro::Task<Json> ApiClient::deletePrinter(QString id) {
    return req("DELETE", "/api/printers/" + segment(id));
}

QCoro::Task<Json> ApiClient::testPrinter(QString id) {
    return req("POST", "/api/printers/" + segment(id) + "/test");
}

} // namespace brisklane
