/*
 * Turns each call into one HTTP request and hands it to reach, the step that sends it and signals
 * whether the service answered. Address, token, terminal id and trust are read from the client
 * when the request is built, so a setter changes later calls and not one already under way. req
 * and getText judge the status and read the body; download gives raw bytes, and post leaves the
 * judging to its caller.
 */
#include "api/api_client.h"

#include "api/api_exception.h"
#include "api/network_error.h"
#include "api/request_building.h"
#include "api/service_tls.h"
#include "api/transport.h"

#include <QNetworkAccessManager>

namespace brisklane {

ApiClient::ApiClient(std::optional<QString> token, QString terminalId, QString baseUrl,
                     QObject* parent)
    : QObject(parent)
    , m_token(std::move(token))
    , m_terminalId(std::move(terminalId))
    , m_baseUrl(std::move(baseUrl))
    , m_trust{serviceTlsConfiguration(), std::nullopt}
    , m_limits(defaultCallLimits())
    , m_network(new QNetworkAccessManager(this)) {}

ApiClient::~ApiClient() = default;

// No connection needs dropping here, since the token travels in a header of each request and is
// not tied to the connection.
void ApiClient::setToken(std::optional<QString> token) {
    m_token = std::move(token);
}

// Passing no `pinned` clears an earlier pin, so a pin never carries over to the next address.
void ApiClient::setService(QString baseUrl, std::optional<QSslCertificate> pinned) {
    m_baseUrl = std::move(baseUrl);
    m_trust.pinned = std::move(pinned);
    forgetConnections();
}

void ApiClient::setTlsConfiguration(QSslConfiguration tls) {
    m_trust.authorities = std::move(tls);
    forgetConnections();
}

// Qt keeps a connection per host and port whatever TLS settings it was opened with: one opened
// under the old trust would serve requests made under the new.
void ApiClient::forgetConnections() {
    m_network->clearConnectionCache();
}

// post overwrites the first entry by position, so Content-Type must stay first.
Headers ApiClient::headers() const {
    Headers result{{"Content-Type", "application/json"}, {"x-terminal-id", m_terminalId.toUtf8()}};
    if (m_token)
        result.append({"Authorization", "Bearer " + m_token->toUtf8()});
    return result;
}

QCoro::Task<Json> ApiClient::req(QString method, QString path, std::optional<Json> body,
                                 std::optional<Query> query, Headers extraHeaders) {
    return call(m_limits.ordinary, std::move(method), std::move(path), std::move(body),
                std::move(query), std::move(extraHeaders));
}

// The limits come in by value, so setCallLimits does not alter a call already waiting.
QCoro::Task<Json> ApiClient::call(CallLimits limits, QString method, QString path,
                                  std::optional<Json> body, std::optional<Query> query,
                                  Headers extraHeaders) {
    static const QStringList methods{"GET", "POST", "PUT", "DELETE"};
    // Checked before anything is built or sent, so this exception has no status code: no answer
    // came back.
    if (!methods.contains(method))
        throw ApiException("Unsupported method " + method, std::nullopt);

    const QNetworkRequest request =
        makeRequest(requestUrl(m_baseUrl, path, query), headers() + extraHeaders, m_trust);
    std::optional<QByteArray> payload;
    // A body given with GET or DELETE is dropped, not sent.
    if (body && (method == "POST" || method == "PUT"))
        payload = encodeBody(body);
    const RawAnswer raw = co_await reach(method.toLatin1(), request, payload, limits);
    requireSuccess(raw, QStringLiteral("Request failed"));
    co_return answerObject(raw);
}

QCoro::Task<QByteArray> ApiClient::getText(QString path) {
    const QNetworkRequest request =
        makeRequest(requestUrl(m_baseUrl, path, std::nullopt), headers(), m_trust);
    const RawAnswer raw = co_await reach("GET", request, std::nullopt, m_limits.ordinary);
    requireSuccess(raw, QStringLiteral("Request failed"));
    co_return utf8Text(raw);
}

QCoro::Task<RawAnswer> ApiClient::post(QString path, std::optional<Query> query, QByteArray body,
                                       QByteArray contentType, CallLimits limits) {
    Headers postHeaders = headers();
    // Replaces the JSON content type from headers() instead of appending a second one.
    postHeaders.first().second = std::move(contentType);
    co_return co_await reach(
        "POST", makeRequest(requestUrl(m_baseUrl, path, std::move(query)), postHeaders, m_trust),
        std::move(body), limits);
}

QCoro::Task<QByteArray> ApiClient::download(QString path, std::optional<Query> query,
                                            QString failureMessage, CallLimits limits) {
    const QNetworkRequest request =
        makeRequest(requestUrl(m_baseUrl, path, query), headers(), m_trust);
    const RawAnswer raw = co_await reach("GET", request, std::nullopt, limits);
    // The refusal carries the caller's sentence and the status; the answer's body is not looked
    // at.
    if (!isSuccess(raw.status))
        throw ApiException(failureMessage, raw.status);
    co_return raw.body;
}

QCoro::Task<RawAnswer> ApiClient::reach(QByteArray method, QNetworkRequest request,
                                        std::optional<QByteArray> body, CallLimits limits) {
    // The client is a QObject and may be deleted during the wait; the QPointer then turns null and
    // no signal is emitted from it.
    const QPointer self{this};
    try {
        RawAnswer raw = co_await send(m_network, std::move(method), std::move(request),
                                      std::move(body), limits);
        // Emitted before any caller judges the status: a 500 counts as answered here, and then
        // fails in requireSuccess.
        if (self)
            emit serviceAnswered(raw.status);
        co_return raw;
    } catch (const CertificateError&) {
        // CertificateError derives from NetworkError, so this handler must come first, or a
        // refused certificate would be signalled as an outage.
        throw;
    } catch (const NetworkError&) {
        if (self)
            emit serviceUnreachable();
        throw;
    }
}

} // namespace brisklane
