/*
 * Fetches the product list, then parses it on a pool thread while the caller's thread stays free.
 * A parsing error travels back as a value and is thrown again in the awaiting coroutine.
 */
#include "services/catalogue_loader.h"

#include "api/api_client.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <qcoro/qcorofuture.h>

namespace brisklane {

namespace {

/// What the worker hands back: the catalogue, or what reading the answer threw.
struct Reading {
    SharedCatalogue catalogue;
    std::exception_ptr error;
};

Reading readCatalogue(const QByteArray& body) {
    try {
        return {std::make_shared<const ProductCatalogue>(ProductCatalogue::fromAnswer(body)), {}};
    } catch (...) {
        // QtConcurrent would wrap an exception not derived from QException, and callers could not
        // catch its own type.
        return {nullptr, std::current_exception()};
    }
}

} // namespace

QCoro::Task<SharedCatalogue> fetchProductCatalogue(ApiClient& api) {
    QByteArray body = co_await api.getText(QStringLiteral("/api/products"));
    const Reading reading = co_await QtConcurrent::run(readCatalogue, std::move(body));
    if (reading.error)
        std::rethrow_exception(reading.error);
    co_return reading.catalogue;
}

} // namespace brisklane
