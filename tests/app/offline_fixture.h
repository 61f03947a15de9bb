#pragma once

#include "api/api_client.h"
#include "core_await.h"
#include "models/product_catalogue.h"
#include "models/sale_cart.h"
#include "services/catalogue_loader.h"
#include "services/checkout.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/hostile_service.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

#include <memory>

namespace brisklane::testing {

inline QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

inline const QString kOwnerEmail = QStringLiteral("ada@example.com");
inline const QString kPassword = QStringLiteral("secret-pass");

/// The shop's service behind a link the test can cut, and a till on it whose queue and kept
/// answers live in a folder of its own. Its preferences and keyring outlive the till, so that a
/// till started again finds what the first one kept.
struct OfflineFixture {
    OfflineFixture()
        : link(server.baseUrl())
        , owner(std::nullopt, "till-owner", toQ(server.baseUrl())) {
        startTill();
        awaitTask(state->bootstrap());
        awaitTask(state->completeSetup("Corner Shop", "RETAIL", "Ada Obi", kOwnerEmail, kPassword));
        owner.setToken(state->api()->token());
    }

    /// A till, as a fresh start of the program.
    void startTill() {
        state.reset();
        state = std::make_unique<AppState>(preferences, credentials, toQ(link.baseUrl()));
        state->useDataFolder(QString::fromStdString(folder.path().string()));
    }

    /// The link is gone: every connection is reset before an answer.
    void cut() { link.onEvery({Misbehaviour::Kind::reset, ""}); }
    void restore() { link.passEvery(); }

    std::string addProduct(const char* name, double price, const char* barcode = nullptr) {
        Json body{{"name", name}, {"sellingPrice", price}, {"stockQty", 50}};
        if (barcode)
            body["barcode"] = barcode;
        return awaitTask(owner.createProduct(body))["product"]["id"].get<std::string>();
    }

    std::string addRule(const char* name, double minAmount, const char* type, double value) {
        const Json body{{"name", name},
                        {"minAmount", minAmount},
                        {"discountType", type},
                        {"discountValue", value}};
        return awaitTask(owner.createDiscount(body))["rule"]["id"].get<std::string>();
    }

    /// What the sell screen loads: it is also what the till keeps for selling offline.
    SharedCatalogue loadLists() {
        awaitTask(state->loadSettings());
        awaitTask(fetchSellingRules(*state));
        return awaitTask(fetchKeptCatalogue(*state));
    }

    /// A cart of `quantity` of each product, paid by card.
    static SaleCart cartOf(const SharedCatalogue& catalogue, int quantity) {
        SaleCart cart;
        for (const Product& product : catalogue->products())
            for (int i = 0; i < quantity; ++i)
                cart.add(product);
        cart.paymentMethod = QStringLiteral("CARD");
        return cart;
    }

    ChargedSale charge(SaleCart cart) {
        const QString key = cart.chargeKey();
        return awaitTask(chargeSale(*state, cart, key));
    }

    int recordedSales() {
        return static_cast<int>(awaitTask(owner.listSales({}, {}))["sales"].size());
    }

    TestServer server;
    HostileService link;
    ApiClient owner; // the owner's own way to the service, never through the link
    TempDir folder;
    std::shared_ptr<MemoryPreferencesStore> preferences =
        std::make_shared<MemoryPreferencesStore>();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<AppState> state;
};

} // namespace brisklane::testing
