/*
 * Turns each product, vendor and discount operation into one request through req, which applies
 * the ordinary limits. Ids and barcodes pass through segment before they join a path, so a slash
 * in a scanned code stays inside its own segment. Bodies go out as the caller built them, with no
 * checks here. Only lookupBarcode looks at the outcome; the other calls pass answers and
 * exceptions straight on.
 */
#include "api/api_client.h"
#include "api/api_exception.h"
#include "api/request_building.h"

namespace brisklane {

// ApiClient's catalogue (products, vendors, discounts) calls.

QCoro::Task<Json> ApiClient::listProducts() {
    return req("GET", "/api/products");
}

// Has to await inside the try: returning req's task unawaited would let its exception pass this
// handler.
QCoro::Task<Json> ApiClient::lookupBarcode(QString code) {
    try {
        co_return co_await req("GET", "/api/products/barcode/" + segment(code));
    } catch (const ApiException& error) {
        // A refusal without a status also differs from 404 and is rethrown. A NetworkError is not
        // an ApiException, so an unreachable service is never reported as an unknown barcode.
        if (error.statusCode() != 404)
            throw;
    }
    co_return Json{{"found", false}, {"barcode", code.toStdString()}};
}

QCoro::Task<Json> ApiClient::reportMissingProduct(QString code) {
    return req("POST", "/api/products/report-missing", Json{{"barcode", code.toStdString()}});
}

QCoro::Task<Json> ApiClient::createProduct(Json body) {
    return req("POST", "/api/products", body);
}

QCoro::Task<Json> ApiClient::updateProduct(QString id, Json body) {
    return req("PUT", "/api/products/" + segment(id), body);
}

QCoro::Task<Json> ApiClient::deleteProduct(QString id) {
    return req("DELETE", "/api/products/" + segment(id));
}

QCoro::Task<Json> ApiClient::lowStockProducts() {
    return req("GET", "/api/products/low-stock");
}

QCoro::Task<Json> ApiClient::listVendors() {
    return req("GET", "/api/vendors");
}

QCoro::Task<Json> ApiClient::createVendor(Json body) {
    return req("POST", "/api/vendors", body);
}

QCoro::Task<Json> ApiClient::deleteVendor(QString id) {
    return req("DELETE", "/api/vendors/" + segment(id));
}

QCoro::Task<Json> ApiClient::listDiscounts() {
    return req("GET", "/api/discounts");
}

QCoro::Task<Json> ApiClient::createDiscount(Json body) {
    return req("POST", "/api/discounts", body);
}

QCoro::Task<Json> ApiClient::updateDiscount(QString id, Json body) {
    return req("PUT", "/api/discounts/" + segment(id), body);
}

QCoro::Task<Json> ApiClient::deleteDiscount(QString id) {
    return req("DELETE", "/api/discounts/" + segment(id));
}

} // namespace brisklane
