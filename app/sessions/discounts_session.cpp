/*
 * Keeps the discount rules by giving RecordListSession a request that lists them and one that
 * creates them. Changes to a single rule go through the base's change(), which loads the list
 * again only when the request succeeded.
 */
#include "sessions/discounts_session.h"

#include "api/api_client.h"
#include "state/app_state.h"

namespace brisklane {

DiscountsSession::DiscountsSession(AppState& state, QObject* parent)
    : RecordListSession([&state] { return state.api()->listDiscounts(); }, "rules",
                        [&state](const RuleForm& form) -> QCoro::Task<> {
                            co_await state.api()->createDiscount(form.createBody());
                        },
                        parent)
    , m_state(state) {}

void DiscountsSession::toggleActive(const DiscountRule& rule) {
    Json body = Json::object();
    body["active"] = !rule.active;
    // The id and body are captured by value because the request can outlive the caller's rule.
    change([&state = m_state, id = rule.id, body = std::move(body)]() -> QCoro::Task<> {
        co_await state.api()->updateDiscount(id, body);
    });
}

void DiscountsSession::remove(const DiscountRule& rule) {
    change([&state = m_state, id = rule.id]() -> QCoro::Task<> {
        co_await state.api()->deleteDiscount(id);
    });
}

} // namespace brisklane
