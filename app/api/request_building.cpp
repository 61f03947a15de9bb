/*
 * Builds the URL, headers and body of a request from the caller's values, ready for the transport
 * to send.
 */
#include "api/request_building.h"

namespace brisklane {

QString segment(const QString& value) {
    // "a/b?c" becomes "a%2Fb%3Fc"; the encoded text is plain ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QUrl requestUrl(const QString& baseUrl, const QString& path, const std::optional<Query>& query) {
    QUrl url(baseUrl + path);
    if (query && !query->isEmpty()) {
        QByteArray encoded;
        for (const auto& [name, value] : *query) {
            if (!encoded.isEmpty())
                encoded += '&';
            // Encoded before joining, so a separator inside a value cannot split it: q with "a&b"
            // gives q=a%26b.
            encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

QNetworkRequest makeRequest(const QUrl& url, const Headers& headers, const ServiceTrust& trust) {
    QNetworkRequest request(url);
    request.setSslConfiguration(trust.configuration());
    // The pin travels on the request itself; send reads it back with pinOf.
    attachPin(request, trust.pinned);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

QByteArray encodeBody(const std::optional<Json>& body) {
    if (!body)
        return {};
    const std::string text = body->dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace brisklane
