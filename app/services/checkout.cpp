/*
 * Charges a cart through the service, or on this till when the service is out of reach. chargeSale
 * calls createSale unless the state already says offline; an outage during that call leads to the
 * same place as a known one, queueOffline, with the same cart and key. There the sale is computed
 * from the settings, discount rules and receipt header loaded earlier, then queued. Those rules
 * are kept by fetchSellingRules and the header by the last online sale, so online work feeds the
 * offline receipts.
 */
#include "services/checkout.h"

#include "api/api_client.h"
#include "api/outage.h"
#include "api/raw_answer.h"
#include "models/business_settings.h"
#include "models/discount_rule.h"
#include "models/offline_sale.h"
#include "models/record_list.h"
#include "services/kept_answers.h"
#include "services/offline_cache.h"
#include "services/outbox/queued_sale.h"
#include "state/app_state.h"
#include "state/app_state_keys.h"

#include <QDateTime>
#include <stdexcept>

namespace brisklane {

namespace {

// fetchSellingRules keeps the answer under this name and keptRules looks it up there; if the two
// differed, offline sales would lose their discounts.
const QString kRulesName = QStringLiteral("discounts");

ChargedSale receiptOfAnswer(const Json& answer) {
    const auto sold = answer.find("receipt");
    Json receipt = sold != answer.end() && sold->is_object() ? *sold : Json::object();
    const auto rule = answer.find("appliedDiscountRule");
    // The service names the rule beside the receipt, not in it. It is copied in, as null when
    // absent, so the key is present either way.
    receipt["appliedDiscountRule"] = rule != answer.end() ? *rule : Json(nullptr);
    return {std::move(receipt), false};
}

std::vector<SpendThresholdRule> rulesFromAnswer(const QByteArray& answer) {
    return spendThresholdRules(recordsFrom<DiscountRule>(answerObjectOf(answer), "rules"));
}

std::vector<SpendThresholdRule> keptRules(const OfflineCache& cache) {
    const auto kept = cache.kept(kRulesName);
    try {
        return kept ? rulesFromAnswer(*kept) : std::vector<SpendThresholdRule>();
    } catch (const std::exception&) {
        // A kept answer that does not parse counts as no rules: the sale goes on without these
        // discounts instead of failing.
        return {};
    }
}

std::optional<Json> keptHeader(const OfflineCache& cache) {
    const auto kept = cache.kept(keys::receiptHeader);
    if (!kept)
        return std::nullopt;
    Json header = answerObjectOf(*kept);
    return header.empty() ? std::nullopt : std::optional<Json>(std::move(header));
}

// The total the service comes to, with the rules loaded last: a split payment's cash part is
// what its other parts leave of it.
double expectedTotal(const AppState& state, const SaleCart& cart) {
    const OfflineCache* cache = state.offlineCache();
    return cart
        .amounts(state.settings().value_or(BusinessSettings{}).taxRate,
                 cache ? keptRules(*cache) : std::vector<SpendThresholdRule>())
        .total;
}

// 1. The sale as the till computes it, from what it loaded last. 2. Into the queue, on disk.
QCoro::Task<ChargedSale> queueOffline(AppState& state, SaleCart cart, QString key) {
    // Both are dereferenced below, and the queued sale needs a cashier to be sent for.
    if (!state.user() || !state.offlineCache())
        throw std::runtime_error("Sign in again to sell while the service is out of reach.");
    const OfflineCache& cache = *state.offlineCache();
    const AppUser& cashier = *state.user();
    // One moment serves both the receipt and the queue entry, so the two cannot disagree.
    const QDateTime soldAt = QDateTime::currentDateTime();
    const OfflineSale sale =
        offlineSale(cart, state.settings().value_or(BusinessSettings{}), keptRules(cache), cashier,
                    state.terminalId(), soldAt, keptHeader(cache));

    QueuedSale queued;
    // The key of the online attempt, if there was one: should the service have recorded the sale
    // and only its answer got lost, sending it again does not record it twice.
    queued.idempotencyKey = key;
    queued.body = sale.body;
    queued.cashierId = cashier.id;
    queued.cashierName = cashier.name;
    queued.terminalId = state.terminalId();
    queued.soldAt = withOffset(soldAt);
    co_await state.queueSale(std::move(queued));
    co_return ChargedSale{sale.receipt, true};
}

} // namespace

QCoro::Task<ChargedSale> chargeSale(AppState& state, SaleCart cart, QString key) {
    // Known to be out of reach: nobody waits for a call that cannot be answered.
    if (state.isOffline())
        co_return co_await queueOffline(state, std::move(cart), std::move(key));
    try {
        const double total = expectedTotal(state, cart);
        const Json answer = co_await state.api()->createSale(cart.saleBody(total), key);
        ChargedSale charged = receiptOfAnswer(answer);
        state.offlineCache()->keep(
            keys::receiptHeader,
            QByteArray::fromStdString(receiptHeaderOf(charged.receipt).dump()));
        co_return charged;
    } catch (const std::exception& error) {
        // Only an outage falls through to the queue. The queueing stands after the handler because
        // co_await is not allowed inside a catch block; cart and key are therefore not moved from
        // in the try.
        if (!isOutage(error))
            throw;
    }
    co_return co_await queueOffline(state, std::move(cart), std::move(key));
}

QCoro::Task<std::vector<SpendThresholdRule>> fetchSellingRules(AppState& state) {
    const QByteArray answer =
        co_await fetchKept(state, kRulesName, QStringLiteral("/api/discounts/active"));
    co_return rulesFromAnswer(answer);
}

} // namespace brisklane
