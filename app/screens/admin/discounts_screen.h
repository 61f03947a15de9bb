#pragma once

#include "models/discount_rule.h"
#include "models/rule_form.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace brisklane {

class AppState;
class RuleFormCard;
class RuleList;

/// "Discounts": the spend-threshold rules the service applies at checkout, a form to add one, and
/// per rule: switch it on or off, remove it. A stored rule is not edited otherwise.
class DiscountsScreen : public QWidget {
    Q_OBJECT
public:
    explicit DiscountsScreen(AppState& state, QWidget* parent = nullptr);

    const QList<DiscountRule>& rules() const { return m_rules; }
    const std::optional<RuleForm>& form() const { return m_form; }
    const std::optional<QString>& formError() const { return m_formError; }
    bool isSaving() const { return m_saving; }
    /// The settings' currency symbol, "₦" while there are none.
    QString currencySymbol() const;

    /// The form card while a form is open, else null.
    RuleFormCard* formCard() const { return m_formCard; }
    RuleList* ruleList() const { return m_list; }

public slots:
    /// "Add rule": a fresh form in place of any open one. The last error stays until the next
    /// save.
    void addRule();
    void cancelForm();
    void refresh();
    void save();
    /// Switches the rule on when it is off and off when it is on, then loads the rules again.
    void toggleActive(const brisklane::DiscountRule& rule);
    /// Asks first; on yes removes the rule and loads the rules again.
    void remove(const brisklane::DiscountRule& rule);

private:
    void rebuild();
    void showRules();
    void dropFormCard();

    QCoro::Task<> loadRules();
    QCoro::Task<> saveRule(RuleForm form);
    QCoro::Task<> switchRule(DiscountRule rule);
    QCoro::Task<> removeRule(DiscountRule rule);

    AppState& m_state;
    QList<DiscountRule> m_rules;
    std::optional<RuleForm> m_form;
    std::optional<QString> m_formError;
    bool m_saving = false;

    QVBoxLayout* m_column;
    RuleFormCard* m_formCard = nullptr;
    RuleList* m_list;
};

} // namespace brisklane
