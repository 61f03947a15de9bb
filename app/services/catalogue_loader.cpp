/*
 * Loads the product catalogue from the service, reading the answer on a worker thread so that a
 * long one does not block the caller's. One entry point uses the network alone; the other also
 * keeps each readable answer in the offline cache and falls back on it during an outage.
 */
#include "services/catalogue_loader.h"

#include "api/api_client.h"
#include "api/outage.h"
#include "services/offline_cache.h"
#include "state/app_state.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <qcoro/qcorofuture.h>

namespace brisklane {

namespace {

const QString kCatalogueName = QStringLiteral("products");

/// What the worker hands back: the catalogue, or what reading the answer threw.
struct Reading {
    SharedCatalogue catalogue;
    std::exception_ptr error;
};

// Catches everything, because QtConcurrent would hand an ordinary exception on as
// QUnhandledException; carried as a pointer, it is rethrown by the caller with its own type.
Reading readCatalogue(const QByteArray& body) {
    try {
        return {shareCatalogue(ProductCatalogue::fromAnswer(body)), {}};
    } catch (...) {
        return {nullptr, std::current_exception()};
    }
}

Reading readAndKeep(const QByteArray& body, const OfflineCache& cache) {
    Reading reading = readCatalogue(body);
    // Kept only once it has been read successfully, so an unreadable answer never replaces a good
    // copy.
    if (!reading.error)
        cache.keep(kCatalogueName, body);
    return reading;
}

// Nothing kept gives a null catalogue without an error, an unreadable copy a null one with an
// error. The caller tests only the catalogue, so both count as no copy.
Reading readKept(const OfflineCache& cache) {
    const auto kept = cache.kept(kCatalogueName);
    return kept ? readCatalogue(*kept) : Reading{};
}

} // namespace

QCoro::Task<SharedCatalogue> fetchProductCatalogue(ApiClient& api) {
    QByteArray body = co_await api.getText(QStringLiteral("/api/products"));
    const Reading reading = co_await QtConcurrent::run(readCatalogue, std::move(body));
    if (reading.error)
        std::rethrow_exception(reading.error);
    co_return reading.catalogue;
}

QCoro::Task<SharedCatalogue> fetchKeptCatalogue(AppState& state) {
    const OfflineCache cache = *state.offlineCache();
    // When already offline the kept copy saves a request; without one the request is tried all the
    // same.
    if (state.isOffline()) {
        const Reading kept = co_await QtConcurrent::run(readKept, cache);
        if (kept.catalogue)
            co_return kept.catalogue;
    }
    std::exception_ptr failure;
    try {
        QByteArray body = co_await state.api()->getText(QStringLiteral("/api/products"));
        const Reading reading = co_await QtConcurrent::run(readAndKeep, std::move(body), cache);
        if (reading.error)
            std::rethrow_exception(reading.error);
        co_return reading.catalogue;
    } catch (const std::exception& error) {
        if (!isOutage(error))
            throw;
        // C++ forbids co_await inside a catch block, so the exception is stored and the cache read
        // after it.
        failure = std::current_exception();
    }
    const Reading kept = co_await QtConcurrent::run(readKept, cache);
    // Reports the outage itself, not why the kept copy could not be used.
    if (!kept.catalogue)
        std::rethrow_exception(failure);
    co_return kept.catalogue;
}

} // namespace brisklane
