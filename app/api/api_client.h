#pragma once

#include "api/api_base_url.h"
#include "api/call_limits.h"
#include "api/json.h"
#include "api/raw_answer.h"
#include "api/service_check.h"
#include "api/service_trust.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

class QNetworkAccessManager;

namespace brisklane {

/// Query parameters in the order they are sent.
using Query = QList<std::pair<QString, QString>>;
/// Request headers in the order they are sent.
using Headers = QList<std::pair<QByteArray, QByteArray>>;

/// The till's one way to the service: JSON over HTTP to one base address, with the till's
/// identity and sign-in token on every request. Refusals throw ApiException; requests that get
/// no answer throw NetworkError, as does a service whose certificate fails verification (see
/// service_tls.h), runs past its deadline or sends an answer beyond its size limit (see
/// call_limits.h). No retry or queue: each call is one request. Every call to the client's own
/// service says whether the service answered (serviceAnswered, serviceUnreachable), so that the
/// till knows when it is offline without asking separately.
///
/// Owns one QNetworkAccessManager; a pending call never resumes once its client is gone, so the
/// client must outlive every call it starts (AppState keeps its client for the whole program).
class ApiClient : public QObject {
    Q_OBJECT
public:
    explicit ApiClient(std::optional<QString> token, QString terminalId,
                       QString baseUrl = defaultApiBaseUrl(), QObject* parent = nullptr);
    ~ApiClient() override;

    void setToken(std::optional<QString> token);
    const std::optional<QString>& token() const { return m_token; }
    const QString& terminalId() const { return m_terminalId; }
    const QString& baseUrl() const { return m_baseUrl; }
    /// The certificate pinned for the service, when it was joined by its fingerprint.
    const std::optional<QSslCertificate>& pinnedCertificate() const { return m_trust.pinned; }
    /// Sends later requests to another service, trusting only `pinned` when given.
    void setService(QString baseUrl, std::optional<QSslCertificate> pinned);
    /// Replaces the authorities that later requests trust (serviceTlsConfiguration() by default).
    void setTlsConfiguration(QSslConfiguration tls);
    /// Replaces the limits of later calls (defaultCallLimits() by default).
    void setCallLimits(CallLimitTable limits) { m_limits = limits; }

    /// Content-Type, x-terminal-id and, with a token, Authorization, in that order.
    Headers headers() const;

    /// One request; gives the answer object ({} for an empty or non-object body).
    /// `method` is GET, POST, PUT or DELETE; an empty `query` adds nothing; `extraHeaders` follow
    /// the usual ones.
    QCoro::Task<Json> req(QString method, QString path, std::optional<Json> body = {},
                          std::optional<Query> query = {}, Headers extraHeaders = {});

    /// A GET sent and refused like req, giving the answer's body as UTF-8 text, unread, so that a
    /// large answer can be read off the UI thread.
    QCoro::Task<QByteArray> getText(QString path);

    /// Whether a service at another address answers, with what certificate, and is set up;
    /// the client's own service and sign-in are untouched.
    QCoro::Task<ServiceCheck> checkService(QString baseUrl, std::optional<QSslCertificate> pinned,
                                           CallLimits limits = kServiceCheckLimits);

    // Sign-in and setup
    QCoro::Task<Json> setupStatus();
    QCoro::Task<Json> runSetup(Json body);
    QCoro::Task<Json> login(QString email, QString password);
    QCoro::Task<Json> me();
    QCoro::Task<Json> logout();
    QCoro::Task<Json> superAdminPresence();

    // Settings, categories, data
    QCoro::Task<Json> getSettings();
    QCoro::Task<Json> updateSettings(Json body);
    QCoro::Task<Json> syncNow();
    QCoro::Task<Json> listCategories();
    QCoro::Task<Json> createCategory(QString name);
    QCoro::Task<Json> deleteCategory(QString id);
    /// The backup file's bytes.
    QCoro::Task<QByteArray> exportDatabase();
    QCoro::Task<Json> importDatabase(QByteArray backup);

    // Catalogue
    QCoro::Task<Json> listProducts();
    /// A 404 gives {"found": false, "barcode": code} instead of a refusal.
    QCoro::Task<Json> lookupBarcode(QString code);
    QCoro::Task<Json> reportMissingProduct(QString code);
    QCoro::Task<Json> createProduct(Json body);
    QCoro::Task<Json> updateProduct(QString id, Json body);
    QCoro::Task<Json> deleteProduct(QString id);
    QCoro::Task<Json> lowStockProducts();
    QCoro::Task<Json> listVendors();
    QCoro::Task<Json> createVendor(Json body);
    QCoro::Task<Json> deleteVendor(QString id);
    QCoro::Task<Json> listDiscounts();
    QCoro::Task<Json> createDiscount(Json body);
    QCoro::Task<Json> updateDiscount(QString id, Json body);
    QCoro::Task<Json> deleteDiscount(QString id);

    // Catalogue files and stock
    /// Checks (`apply` false) or imports a catalogue CSV; `updateExisting` says what a row whose
    /// barcode is already a product does. An apply refused for the file's errors gives the
    /// refusal's answer ({"error", "errors", …}) instead of throwing, so that its errors can be
    /// shown.
    QCoro::Task<Json> importProducts(QByteArray csv, bool apply, bool updateExisting);
    /// The catalogue as CSV bytes, in the columns the import reads.
    QCoro::Task<QByteArray> exportProductsCsv();
    /// The sale lines between two "YYYY-MM-DD" dates as CSV bytes; an empty date is left out.
    QCoro::Task<QByteArray> exportSalesCsv(QString from, QString to);
    /// A PDF of shelf labels; `body` is {"items": [{"productId", "copies"}], "layout"}.
    QCoro::Task<QByteArray> shelfLabelsPdf(Json body);
    QCoro::Task<Json> receiveDelivery(Json body);
    QCoro::Task<Json> recordStockCount(Json body);
    /// {"movements": [...]} of one product, newest first.
    QCoro::Task<Json> productMovements(QString id);

    // Selling and printers
    /// Sends the cart's Idempotency-Key, so a retried charge never records the sale twice.
    QCoro::Task<Json> createSale(Json body, QString idempotencyKey);
    /// createSale signed with `token` instead of the client's own: a queued sale goes out with
    /// the sign-in of the cashier who made it, or of the manager who sends it.
    QCoro::Task<Json> createSaleAs(Json body, QString idempotencyKey, QString token);
    QCoro::Task<Json> holdSale(Json body);
    QCoro::Task<Json> listHeldSales();
    QCoro::Task<Json> discardHeldSale(QString id);
    QCoro::Task<Json> listPrinters();
    QCoro::Task<Json> createPrinter(Json body);
    QCoro::Task<Json> updatePrinter(QString id, Json body);
    QCoro::Task<Json> deletePrinter(QString id);
    QCoro::Task<Json> testPrinter(QString id);

    // Reporting
    /// `from` and `to` are "YYYY-MM-DD" dates; an empty one is left out.
    QCoro::Task<Json> listSales(QString from, QString to);
    QCoro::Task<Json> zReport();
    QCoro::Task<Json> voidSale(QString id);
    /// Records a return of goods of the sale; the key makes a retry record it only once.
    QCoro::Task<Json> createReturn(QString saleId, Json body, QString idempotencyKey);
    /// {"receipt": the sale's recorded receipt marked "copy": true}, to print again.
    QCoro::Task<Json> reprintSale(QString saleId);
    QCoro::Task<Json> analyticsOverview();
    QCoro::Task<Json> analyticsProducts();
    /// The 30-day insights report as PDF bytes.
    QCoro::Task<QByteArray> analyticsExportPdf();
    /// Empty texts are left out of the query.
    QCoro::Task<Json> activityLog(QString action, QString actorName);

    // Staff and attendance
    QCoro::Task<Json> listStaff();
    QCoro::Task<Json> createStaff(Json body);
    QCoro::Task<Json> updateStaff(QString id, Json body);
    QCoro::Task<Json> deleteStaff(QString id);
    QCoro::Task<Json> getStaffProfile(QString id);
    QCoro::Task<Json> updateStaffProfile(QString id, Json body);
    QCoro::Task<Json> listStaffPayments(QString id);
    QCoro::Task<Json> recordStaffPayment(Json body);
    /// The staff member's ID card as PDF bytes.
    QCoro::Task<QByteArray> downloadIdCard(QString id);
    QCoro::Task<Json> getAttendancePolicy();
    QCoro::Task<Json> updateAttendancePolicy(Json body);
    QCoro::Task<Json> listAttendance();
    /// `month` is "YYYY-MM".
    QCoro::Task<Json> attendanceReport(QString month);
    QCoro::Task<Json> scanAttendance(QString staffCode);

    // Rooms and bookings
    QCoro::Task<Json> listRooms();
    QCoro::Task<Json> createRoom(Json body);
    QCoro::Task<Json> updateRoom(QString id, Json body);
    QCoro::Task<Json> setRoomStatus(QString id, QString status);
    QCoro::Task<Json> deleteRoom(QString id);
    QCoro::Task<Json> listReservations();
    QCoro::Task<Json> createReservation(Json body);
    QCoro::Task<Json> checkInReservation(QString id);
    QCoro::Task<Json> checkOutReservation(QString id);
    QCoro::Task<Json> cancelReservation(QString id);

    // Shifts
    /// Opens a shift on this till (its x-terminal-id) with the float in the drawer.
    QCoro::Task<Json> openShift(Json body);
    /// {"shift": the shift open on this till, or null}.
    QCoro::Task<Json> currentShift();
    /// `from` and `to` are "YYYY-MM-DD" dates; an empty one is left out.
    QCoro::Task<Json> listShifts(QString from, QString to);
    QCoro::Task<Json> moveShiftCash(QString id, Json body);
    QCoro::Task<Json> closeShift(QString id, Json body);

signals:
    /// A call to the client's service got an HTTP answer, whatever its status.
    void serviceAnswered(int status);
    /// A call to the client's service got no whole answer; never for a certificate the till
    /// refuses, which is no outage.
    void serviceUnreachable();

private:
    void forgetConnections();
    /// send to the client's own service, telling whether it answered.
    QCoro::Task<RawAnswer> reach(QByteArray method, QNetworkRequest request,
                                 std::optional<QByteArray> body, CallLimits limits);
    /// req within the given limits.
    QCoro::Task<Json> call(CallLimits limits, QString method, QString path,
                           std::optional<Json> body = {}, std::optional<Query> query = {},
                           Headers extraHeaders = {});
    /// A POST of `body` with its content type, within the given limits; the answer as it came.
    QCoro::Task<RawAnswer> post(QString path, std::optional<Query> query, QByteArray body,
                                QByteArray contentType, CallLimits limits);
    /// A GET giving the answer's bytes; any non-2xx answer fails with `failureMessage`.
    QCoro::Task<QByteArray> download(QString path, std::optional<Query> query,
                                     QString failureMessage, CallLimits limits);

    std::optional<QString> m_token;
    QString m_terminalId;
    QString m_baseUrl;
    ServiceTrust m_trust;
    CallLimitTable m_limits;
    QNetworkAccessManager* m_network;
};

} // namespace brisklane
