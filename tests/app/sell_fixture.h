#pragma once

#include "auth/auth_service.h"
#include "core_await.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/test_server.h"

#include <QApplication>
#include <QUuid>
#include <QtTest>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace brisklane::testing {

/// A product row written straight into the service's database.
struct ProductRow {
    std::string name = {};
    std::optional<std::string> barcode = {};
    double price = 100;
    double stock = 10;
    double lowStock = 2;
    bool unlimited = false;
    std::optional<std::string> category = {};
    std::optional<std::string> imageUrl = {};
};

/// The real service with a business set up and its owner (a super admin) signed in.
class SellFixture {
public:
    explicit SellFixture(TestServerOptions options = {})
        : server(std::move(options))
        , state(std::make_shared<MemoryPreferencesStore>(),
                std::make_shared<MemoryCredentialStore>(),
                QString::fromStdString(server.baseUrl())) {
        awaitTask(state.bootstrap());
        awaitTask(state.completeSetup("Corner Shop", "RETAIL", "Ada Obi", "ada@example.com",
                                      "secret-pass"));
        if (sqlite3_open(server.databasePath().c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open the test database");
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~SellFixture() { sqlite3_close(m_db); }
    SellFixture(const SellFixture&) = delete;
    SellFixture& operator=(const SellFixture&) = delete;

    /// Runs statements; "?" placeholders take the texts in order.
    void sql(const std::string& statement,
             const std::vector<std::optional<std::string>>& args = {}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, statement.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        for (std::size_t i = 0; i < args.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            if (args[i])
                sqlite3_bind_text(stmt, at, args[i]->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, at);
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    /// The first column of the first row, as text ("" when there is none).
    std::string scalar(const std::string& query, const std::vector<std::string>& args = {}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, query.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        for (std::size_t i = 0; i < args.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i) + 1, args[i].c_str(), -1, SQLITE_TRANSIENT);
        std::string value;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

    std::string tenantId() { return scalar("SELECT id FROM tenants LIMIT 1"); }

    /// Gives the new product's id.
    std::string addProduct(const ProductRow& row) {
        const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        std::optional<std::string> categoryId;
        if (row.category) {
            categoryId = scalar("SELECT id FROM categories WHERE name = ?", {*row.category});
            if (categoryId->empty()) {
                categoryId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
                sql("INSERT INTO categories (id, tenant_id, name, name_key, created_at) "
                    "VALUES (?, ?, ?, lower(?), '2026-01-01T00:00:00Z')",
                    {categoryId, tenantId(), row.category, row.category});
            }
        }
        sql("INSERT INTO products (id, tenant_id, barcode, name, category_id, cost_price, "
            "selling_price, stock_qty, low_stock_threshold, unlimited_stock, image_url, "
            "created_at, updated_at) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, "
            "'2026-01-01T00:00:00Z', '2026-01-01T00:00:00Z')",
            {id, tenantId(), row.barcode, row.name, categoryId, std::to_string(row.price),
             std::to_string(row.stock), std::to_string(row.lowStock), row.unlimited ? "1" : "0",
             row.imageUrl});
        return id;
    }

    /// Signs the owner in again with another role.
    /// Changes the owner's role behind the service's back, tells the service, signs in again.
    void signInAs(const QString& role) {
        sql("UPDATE accounts SET role = ?", {role.toStdString()});
        server.service().auth().accountChanged(scalar("SELECT id FROM accounts LIMIT 1"));
        awaitTask(state.login("ada@example.com", "secret-pass"));
    }

    TestServer server;
    AppState state;

private:
    sqlite3* m_db = nullptr;
};

/// The key-press time stamps the test's keyboard gives, in milliseconds, as a window system's.
inline ulong& keyClock() {
    static ulong now = 1'000'000;
    return now;
}

/// One key pressed and released `gapMs` after the previous one, on whatever has the focus.
inline void pressKey(int key, const QString& text, int gapMs) {
    keyClock() += static_cast<ulong>(gapMs);
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(keyClock());
        QApplication::sendEvent(target, &event);
    }
    QCoreApplication::processEvents();
}

/// Types like a keyboard-wedge scanner into whatever has the focus: `gapMs` between keys, by the
/// keys' own time stamps, so that a slow test machine cannot stretch the burst.
inline void scan(const QString& code, int gapMs = 5) {
    for (const QChar c : code)
        pressKey(c.toUpper().unicode(), c, gapMs);
    pressKey(Qt::Key_Return, QStringLiteral("\r"), gapMs);
}

/// The scanner rests for `ms` between two codes.
inline void pauseScanner(int ms) {
    keyClock() += static_cast<ulong>(ms);
    QTest::qWait(ms);
}

} // namespace brisklane::testing
