/*
 * Reads and writes settings and categories as JSON, and carries the whole database as bytes in
 * either direction. Each call picks limits to suit its work: ordinary, cloud copy or database
 * file.
 */
#include "api/api_client.h"
#include "api/request_building.h"
#include "api/transport.h"

namespace brisklane {

// ApiClient's settings, categories and database file calls.

QCoro::Task<Json> ApiClient::getSettings() {
    return req("GET", "/api/settings");
}

QCoro::Task<Json> ApiClient::updateSettings(Json body) {
    return req("PUT", "/api/settings", body);
}

QCoro::Task<Json> ApiClient::syncNow() {
    // By default this waits 150 seconds, 30 more than the two minutes the service may spend on the
    // cloud, so the service can report its own failure first.
    return call(m_limits.cloudSync, "POST", "/api/settings/sync-now");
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
                    QStringLiteral("Could not export the database."), m_limits.databaseFile);
}

QCoro::Task<Json> ApiClient::importDatabase(QByteArray backup) {
    // The backup goes out as it is, without JSON encoding; only the answer is read as JSON.
    const RawAnswer raw = co_await post("/api/backup/import", std::nullopt, std::move(backup),
                                        "application/octet-stream", m_limits.databaseFile);
    requireSuccess(raw, QStringLiteral("Import failed."));
    co_return answerObject(raw);
}

} // namespace brisklane
