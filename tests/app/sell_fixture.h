#pragma once

#include "api/api_client.h"
#include "auth/auth_service.h"
#include "core_await.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/test_server.h"

#include <QApplication>
#include <QtTest>
#include <memory>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace brisklane::testing {

/// A product as the owner enters it through the service.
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

/// The real service with a business set up and its owner (a super admin) signed in. Records
/// are seeded through the service's own routes, as the owner, whoever the till is signed in as.
class SellFixture {
public:
    explicit SellFixture(TestServerOptions options = {})
        : server(std::move(options))
        , state(std::make_shared<MemoryPreferencesStore>(),
                std::make_shared<MemoryCredentialStore>(), QString::fromStdString(server.baseUrl()))
        , owner(std::nullopt, "till-owner", QString::fromStdString(server.baseUrl())) {
        awaitTask(state.bootstrap());
        awaitTask(
            state.completeSetup("Corner Shop", "RETAIL", "Ada Obi", kOwnerEmail, kOwnerPassword));
        owner.setToken(state.api()->token());
        if (sqlite3_open_v2(server.databasePath().c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the test database");
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~SellFixture() { sqlite3_close(m_db); }
    SellFixture(const SellFixture&) = delete;
    SellFixture& operator=(const SellFixture&) = delete;

    /// Reads what the service stored: the first column of the first row, as text ("" when there
    /// is none). Tests read the database but never write it; they seed through the service.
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

    /// Adds the product as the owner, and its category when the business has none of that name;
    /// gives the new product's id.
    std::string addProduct(const ProductRow& row) {
        const Json body = productBody(row);
        return awaitTask(owner.createProduct(body)).at("product").at("id").get<std::string>();
    }

    /// Saves the product again with these values, as the owner.
    void changeProduct(const std::string& id, const ProductRow& row) {
        const Json body = productBody(row);
        awaitTask(owner.updateProduct(QString::fromStdString(id), body));
    }

    void removeProduct(const std::string& id) {
        awaitTask(owner.deleteProduct(QString::fromStdString(id)));
    }

    /// Signs the till in as an account of the business named Ada Obi with this role: the owner
    /// for SUPER_ADMIN, else an account of that role that the owner adds the first time.
    void signInAs(const QString& role) {
        if (role == QLatin1String("SUPER_ADMIN")) {
            awaitTask(state.login(kOwnerEmail, kOwnerPassword));
            return;
        }
        const QString email = QStringLiteral("ada.%1@example.com").arg(role.toLower());
        if (m_roles.insert(role).second) {
            const Json body{{"name", "Ada Obi"},
                            {"email", email.toStdString()},
                            {"password", kOwnerPassword.toStdString()},
                            {"role", role.toStdString()}};
            awaitTask(owner.createStaff(body));
        }
        awaitTask(state.login(email, kOwnerPassword));
    }

    TestServer server;
    AppState state;
    /// The owner's own way to the service, whoever the till is signed in as.
    ApiClient owner;

private:
    static inline const QString kOwnerEmail = QStringLiteral("ada@example.com");
    static inline const QString kOwnerPassword = QStringLiteral("secret-pass");

    std::string categoryId(const std::string& name) {
        const Json listed = awaitTask(owner.listCategories());
        for (const Json& category : listed.at("categories"))
            if (category.at("name") == name)
                return category.at("id").get<std::string>();
        return awaitTask(owner.createCategory(QString::fromStdString(name)))
            .at("category")
            .at("id")
            .get<std::string>();
    }

    Json productBody(const ProductRow& row) {
        Json body{{"name", row.name},
                  {"sellingPrice", row.price},
                  {"stockQty", row.stock},
                  {"lowStockThreshold", row.lowStock},
                  {"unlimitedStock", row.unlimited}};
        if (row.barcode)
            body["barcode"] = *row.barcode;
        if (row.category)
            body["categoryId"] = categoryId(*row.category);
        if (row.imageUrl)
            body["imageUrl"] = *row.imageUrl;
        return body;
    }

    sqlite3* m_db = nullptr;
    std::set<QString> m_roles;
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
