#include "api/api_client.h"

#include "api/api_exception.h"
#include "api/network_error.h"
#include "api/service_tls.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedPointer>
#include <QStringDecoder>
#include <QUrl>
#include <qcoro/qcoronetworkreply.h>

namespace brisklane {

namespace {

/// What came back for one request that reached the service.
struct RawAnswer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

/// An id or code as one path segment: it can never add a segment or a query.
QString segment(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QUrl requestUrl(const QString& baseUrl, const QString& path, const std::optional<Query>& query) {
    QUrl url(baseUrl + path);
    if (query && !query->isEmpty()) {
        QByteArray encoded;
        for (const auto& [name, value] : *query) {
            if (!encoded.isEmpty())
                encoded += '&';
            encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

QNetworkRequest makeRequest(const QUrl& url, const Headers& headers, const QSslConfiguration& tls) {
    QNetworkRequest request(url);
    request.setSslConfiguration(tls);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

/// Sends one request; a reply without an HTTP status (no answer at all, or a certificate that
/// failed verification) throws NetworkError.
QCoro::Task<RawAnswer> send(QNetworkAccessManager* network, QByteArray method,
                            QNetworkRequest request, std::optional<QByteArray> body) {
    QNetworkReply* sent = nullptr;
    if (method == "GET")
        sent = network->get(request);
    else if (method == "DELETE")
        sent = network->deleteResource(request);
    else if (method == "POST")
        sent = network->post(request, body.value_or(QByteArray()));
    else
        sent = network->put(request, body.value_or(QByteArray()));
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(sent);
    // Never ignored: the handshake fails, and these say why.
    QList<QSslError> certificateErrors;
    QObject::connect(
        sent, &QNetworkReply::sslErrors, sent,
        [&certificateErrors](const QList<QSslError>& errors) { certificateErrors = errors; });
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() && !certificateErrors.isEmpty())
        throw NetworkError(certificateRefusal(certificateErrors));
    if (!status.isValid())
        throw NetworkError(reply->errorString());
    co_return RawAnswer{status.toInt(), reply->readAll(),
                        reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
}

/// The character set that a Content-Type value declares; empty when none.
QByteArray declaredCharset(const QByteArray& contentType) {
    for (const QByteArray& parameter : contentType.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.toLower().startsWith("charset="))
            return trimmed.mid(8).replace('"', QByteArray());
    }
    return {};
}

/// The body as UTF-8 text, decoded by the character set the answer declares.
QByteArray utf8Text(const RawAnswer& answer) {
    const QByteArray charset = declaredCharset(answer.contentType);
    if (charset.isEmpty() || charset.compare("utf-8", Qt::CaseInsensitive) == 0)
        return answer.body;
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return answer.body;
    const QString text = decoder(answer.body);
    return text.toUtf8();
}

/// The answer object: the body's JSON when it is an object, otherwise an empty one.
Json answerObject(const RawAnswer& answer) {
    const QByteArray text = utf8Text(answer);
    if (text.isEmpty())
        return Json::object();
    Json parsed = Json::parse(text.cbegin(), text.cend(), nullptr, false);
    return parsed.is_object() ? std::move(parsed) : Json::object();
}

/// The refusal for a non-2xx answer: its "error" text, else `fallback`.
ApiException refusal(const Json& answer, int status, const QString& fallback) {
    const auto error = answer.find("error");
    if (error == answer.end() || error->is_null())
        return ApiException(fallback, status);
    const std::string text = error->is_string() ? error->get<std::string>() : error->dump();
    return ApiException(QString::fromStdString(text), status);
}

/// Sends one request and gives what came back; a non-2xx answer throws its refusal.
QCoro::Task<RawAnswer> accepted(QNetworkAccessManager* network, QByteArray method,
                                QNetworkRequest request, std::optional<QByteArray> body,
                                QString fallback) {
    RawAnswer raw = co_await send(network, std::move(method), std::move(request), std::move(body));
    if (!isSuccess(raw.status))
        throw refusal(answerObject(raw), raw.status, fallback);
    co_return raw;
}

/// Sends one request and gives its answer object; a non-2xx answer throws its refusal.
QCoro::Task<Json> exchange(QNetworkAccessManager* network, QByteArray method,
                           QNetworkRequest request, std::optional<QByteArray> body,
                           QString fallback) {
    co_return answerObject(co_await accepted(network, std::move(method), std::move(request),
                                             std::move(body), std::move(fallback)));
}

QByteArray encodeBody(const std::optional<Json>& body) {
    if (!body)
        return {};
    const std::string text = body->dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ApiClient::ApiClient(std::optional<QString> token, QString terminalId, QString baseUrl,
                     QObject* parent)
    : QObject(parent)
    , m_token(std::move(token))
    , m_terminalId(std::move(terminalId))
    , m_baseUrl(std::move(baseUrl))
    , m_tls(serviceTlsConfiguration())
    , m_network(new QNetworkAccessManager(this)) {}

ApiClient::~ApiClient() = default;

void ApiClient::setToken(std::optional<QString> token) {
    m_token = std::move(token);
}

Headers ApiClient::headers() const {
    Headers result{{"Content-Type", "application/json"}, {"x-terminal-id", m_terminalId.toUtf8()}};
    if (m_token)
        result.append({"Authorization", "Bearer " + m_token->toUtf8()});
    return result;
}

QCoro::Task<Json> ApiClient::req(QString method, QString path, std::optional<Json> body,
                                 std::optional<Query> query, Headers extraHeaders) {
    static const QStringList methods{"GET", "POST", "PUT", "DELETE"};
    if (!methods.contains(method))
        throw ApiException("Unsupported method " + method, std::nullopt);

    const QNetworkRequest request =
        makeRequest(requestUrl(m_baseUrl, path, query), headers() + extraHeaders, m_tls);
    std::optional<QByteArray> payload;
    if (body && (method == "POST" || method == "PUT"))
        payload = encodeBody(body);
    co_return co_await exchange(m_network, method.toLatin1(), request, payload,
                                QStringLiteral("Request failed"));
}

QCoro::Task<QByteArray> ApiClient::getText(QString path) {
    const QNetworkRequest request =
        makeRequest(requestUrl(m_baseUrl, path, std::nullopt), headers(), m_tls);
    const RawAnswer raw = co_await accepted(m_network, "GET", request, std::nullopt,
                                            QStringLiteral("Request failed"));
    co_return utf8Text(raw);
}

QCoro::Task<QByteArray> ApiClient::download(QString path, std::optional<Query> query,
                                            QString failureMessage) {
    const QNetworkRequest request =
        makeRequest(requestUrl(m_baseUrl, path, query), headers(), m_tls);
    const RawAnswer raw = co_await send(m_network, "GET", request, std::nullopt);
    if (!isSuccess(raw.status))
        throw ApiException(failureMessage, raw.status);
    co_return raw.body;
}

// Sign-in and setup

QCoro::Task<Json> ApiClient::setupStatus() {
    return req("GET", "/api/setup/status");
}

QCoro::Task<Json> ApiClient::runSetup(Json body) {
    return req("POST", "/api/setup", body);
}

QCoro::Task<Json> ApiClient::login(QString email, QString password) {
    return req("POST", "/api/auth/login",
               Json{{"email", email.toStdString()}, {"password", password.toStdString()}});
}

QCoro::Task<Json> ApiClient::me() {
    return req("GET", "/api/auth/me");
}

QCoro::Task<Json> ApiClient::logout() {
    return req("POST", "/api/auth/logout");
}

QCoro::Task<Json> ApiClient::superAdminPresence() {
    return req("GET", "/api/auth/superadmin-presence");
}

// Settings, categories, data

QCoro::Task<Json> ApiClient::getSettings() {
    return req("GET", "/api/settings");
}

QCoro::Task<Json> ApiClient::updateSettings(Json body) {
    return req("PUT", "/api/settings", body);
}

QCoro::Task<Json> ApiClient::syncNow() {
    return req("POST", "/api/settings/sync-now");
}

QCoro::Task<Json> ApiClient::listCategories() {
    return req("GET", "/api/categories");
}

QCoro::Task<Json> ApiClient::createCategory(QString name) {
    return req("POST", "/api/categories", Json{{"name", name.toStdString()}});
}

QCoro::Task<Json> ApiClient::deleteCategory(QString id) {
    return req("DELETE", "/api/categories/" + segment(id));
}

QCoro::Task<QByteArray> ApiClient::exportDatabase() {
    return download("/api/backup/export", std::nullopt,
                    QStringLiteral("Could not export the database."));
}

QCoro::Task<Json> ApiClient::importDatabase(QByteArray backup) {
    Headers importHeaders = headers();
    importHeaders.first().second = "application/octet-stream";
    return exchange(m_network, "POST",
                    makeRequest(requestUrl(m_baseUrl, "/api/backup/import", std::nullopt),
                                importHeaders, m_tls),
                    backup, QStringLiteral("Import failed."));
}

// Catalogue

QCoro::Task<Json> ApiClient::listProducts() {
    return req("GET", "/api/products");
}

QCoro::Task<Json> ApiClient::lookupBarcode(QString code) {
    try {
        co_return co_await req("GET", "/api/products/barcode/" + segment(code));
    } catch (const ApiException& error) {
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

// Selling and printers

QCoro::Task<Json> ApiClient::createSale(Json body, QString idempotencyKey) {
    return req("POST", "/api/sales", body, std::nullopt,
               {{"Idempotency-Key", idempotencyKey.toUtf8()}});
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

// Reporting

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

QCoro::Task<Json> ApiClient::analyticsOverview() {
    return req("GET", "/api/analytics/overview");
}

QCoro::Task<Json> ApiClient::analyticsProducts() {
    return req("GET", "/api/analytics/products", std::nullopt, Query{{"days", "30"}});
}

QCoro::Task<QByteArray> ApiClient::analyticsExportPdf() {
    return download("/api/analytics/export.pdf", Query{{"days", "30"}},
                    QStringLiteral("Could not generate the PDF report."));
}

QCoro::Task<Json> ApiClient::activityLog(QString action, QString actorName) {
    Query query;
    if (!actorName.isEmpty())
        query.append({"actorName", actorName});
    if (!action.isEmpty())
        query.append({"action", action});
    return req("GET", "/api/activity-log", std::nullopt, query);
}

// Staff and attendance

QCoro::Task<Json> ApiClient::listStaff() {
    return req("GET", "/api/staff");
}

QCoro::Task<Json> ApiClient::createStaff(Json body) {
    return req("POST", "/api/staff", body);
}

QCoro::Task<Json> ApiClient::updateStaff(QString id, Json body) {
    return req("PUT", "/api/staff/" + segment(id), body);
}

QCoro::Task<Json> ApiClient::deleteStaff(QString id) {
    return req("DELETE", "/api/staff/" + segment(id));
}

QCoro::Task<Json> ApiClient::getStaffProfile(QString id) {
    return req("GET", "/api/payroll/profile/" + segment(id));
}

QCoro::Task<Json> ApiClient::updateStaffProfile(QString id, Json body) {
    return req("PUT", "/api/payroll/profile/" + segment(id), body);
}

QCoro::Task<Json> ApiClient::listStaffPayments(QString id) {
    return req("GET", "/api/payroll/payments/" + segment(id));
}

QCoro::Task<Json> ApiClient::recordStaffPayment(Json body) {
    return req("POST", "/api/payroll/payments", body);
}

QCoro::Task<QByteArray> ApiClient::downloadIdCard(QString id) {
    return download("/api/payroll/id-card/" + segment(id), std::nullopt,
                    QStringLiteral("Could not generate the ID card."));
}

QCoro::Task<Json> ApiClient::getAttendancePolicy() {
    return req("GET", "/api/attendance/policy");
}

QCoro::Task<Json> ApiClient::updateAttendancePolicy(Json body) {
    return req("PUT", "/api/attendance/policy", body);
}

QCoro::Task<Json> ApiClient::listAttendance() {
    return req("GET", "/api/attendance");
}

QCoro::Task<Json> ApiClient::attendanceReport(QString month) {
    return req("GET", "/api/attendance/report", std::nullopt, Query{{"month", month}});
}

QCoro::Task<Json> ApiClient::scanAttendance(QString staffCode) {
    return req("POST", "/api/attendance/scan", Json{{"staffCode", staffCode.toStdString()}});
}

// Rooms and bookings

QCoro::Task<Json> ApiClient::listRooms() {
    return req("GET", "/api/rooms");
}

QCoro::Task<Json> ApiClient::createRoom(Json body) {
    return req("POST", "/api/rooms", body);
}

QCoro::Task<Json> ApiClient::updateRoom(QString id, Json body) {
    return req("PUT", "/api/rooms/" + segment(id), body);
}

QCoro::Task<Json> ApiClient::setRoomStatus(QString id, QString status) {
    return req("POST", "/api/rooms/" + segment(id) + "/status",
               Json{{"status", status.toStdString()}});
}

QCoro::Task<Json> ApiClient::deleteRoom(QString id) {
    return req("DELETE", "/api/rooms/" + segment(id));
}

QCoro::Task<Json> ApiClient::listReservations() {
    return req("GET", "/api/reservations");
}

QCoro::Task<Json> ApiClient::createReservation(Json body) {
    return req("POST", "/api/reservations", body);
}

QCoro::Task<Json> ApiClient::checkInReservation(QString id) {
    return req("POST", "/api/reservations/" + segment(id) + "/check-in");
}

QCoro::Task<Json> ApiClient::checkOutReservation(QString id) {
    return req("POST", "/api/reservations/" + segment(id) + "/check-out");
}

QCoro::Task<Json> ApiClient::cancelReservation(QString id) {
    return req("POST", "/api/reservations/" + segment(id) + "/cancel");
}

} // namespace brisklane
