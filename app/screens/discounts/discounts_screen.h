#pragma once

#include "sessions/discounts_session.h"

#include <QWidget>

namespace brisklane {

class AppState;
class FormCardHolder;
class RuleFormCard;
class RuleList;

/// "Discounts": the spend-threshold rules the service applies at checkout, a form to add one, and
/// per rule: switch it on or off, remove it. Shows its DiscountsSession, its amounts in the
/// settings' currency, and forwards the clicks to it.
class DiscountsScreen : public QWidget {
    Q_OBJECT
public:
    explicit DiscountsScreen(AppState& state, QWidget* parent = nullptr);

    DiscountsSession& session() { return m_session; }
    /// The settings' currency symbol, "₦" while there are none.
    QString currencySymbol() const;

    /// The form card while a form is open, else null.
    RuleFormCard* formCard() const;
    RuleList* ruleList() const { return m_list; }

public slots:
    /// Asks first; on yes removes the rule and loads the rules again.
    void remove(const brisklane::DiscountRule& rule);

private:
    void showRules();

    AppState& m_state;
    DiscountsSession m_session;
    RuleList* m_list;
    FormCardHolder* m_card;
};

} // namespace brisklane
