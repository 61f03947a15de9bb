/*
 * Handles staff records, payroll and attendance, with each method making one request. Staff
 * records live under "/api/staff", but profiles, payments and ID cards live under "/api/payroll"
 * and take the id as the last path segment. The ID card is fetched as bytes through download;
 * everything else is JSON through req.
 */
#include "api/api_client.h"
#include "api/request_building.h"

namespace brisklane {

// ApiClient's staff, payroll and attendance calls.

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
    // Unlike the listing, the path carries no id, so the body has to say whom the payment is for.
    return req("POST", "/api/payroll/payments", body);
}

QCoro::Task<QByteArray> ApiClient::downloadIdCard(QString id) {
    // Uses the document limits, since the service makes the PDF while the call waits. Any refusal
    // shows this sentence, not the service's own reason.
    return download("/api/payroll/id-card/" + segment(id), std::nullopt,
                    QStringLiteral("Could not generate the ID card."), m_limits.document);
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
    // The month is percent-encoded by requestUrl, so it needs no segment here.
    return req("GET", "/api/attendance/report", std::nullopt, Query{{"month", month}});
}

QCoro::Task<Json> ApiClient::scanAttendance(QString staffCode) {
    return req("POST", "/api/attendance/scan", Json{{"staffCode", staffCode.toStdString()}});
}

} // namespace brisklane
