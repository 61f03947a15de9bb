#pragma once

#include "api/api_client.h"
#include "api/service_trust.h"

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

namespace brisklane {

/// An id or code as one path segment: it can never add a segment or a query.
QString segment(const QString& value);

/// The base address, the path and the query, each parameter percent-encoded in order.
QUrl requestUrl(const QString& baseUrl, const QString& path, const std::optional<Query>& query);

/// A request to `url` with the given headers in order, under the service's trust.
QNetworkRequest makeRequest(const QUrl& url, const Headers& headers, const ServiceTrust& trust);

/// The body as compact JSON text; empty without one.
QByteArray encodeBody(const std::optional<Json>& body);

} // namespace brisklane
