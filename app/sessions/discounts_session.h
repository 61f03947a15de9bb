#pragma once

#include "models/discount_rule.h"
#include "models/rule_form.h"
#include "sessions/record_list_session.h"

namespace brisklane {

class AppState;

/// The discounts screen's state: the spend-threshold rules the service applies at checkout, the
/// "New discount rule" form, and per rule a switch on or off and a removal.
class DiscountsSession : public RecordListSession<DiscountRule, RuleForm> {
public:
    explicit DiscountsSession(AppState& state, QObject* parent = nullptr);

    /// Switches the rule on when it is off and off when it is on, then loads the rules again.
    void toggleActive(const DiscountRule& rule);
    /// Removes the rule, then loads the rules again.
    void remove(const DiscountRule& rule);

private:
    AppState& m_state;
};

} // namespace brisklane
