#include "screens/discounts/discounts_screen.h"

#include "components/confirm_then.h"
#include "components/form_card_holder.h"
#include "components/header_action.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "models/business_settings.h"
#include "screens/discounts/rule_form_card.h"
#include "screens/discounts/rule_list.h"
#include "state/app_state.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

DiscountsScreen::DiscountsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(state)
    , m_list(new RuleList) {
    setObjectName(QStringLiteral("discountsScreen"));
    QVBoxLayout* column = makeScrollPage(this);

    QPushButton* add =
        headerAction(QStringLiteral("percent"), QStringLiteral("Add rule"), "addRuleButton");
    connect(add, &QPushButton::clicked, this, [this] { m_session.form().open(); });

    column->addWidget(new PageHeader(
        QStringLiteral("Discounts"),
        QStringLiteral("Spend-threshold discounts apply automatically at checkout — the "
                       "best-qualifying rule wins unless the cashier overrides the discount "
                       "manually."),
        add));
    column->addWidget(m_list);
    column->addStretch(1);

    const auto& form = m_session.form();
    m_card = holdListForm<RuleFormCard>(
        m_session, column, 1,
        [this, &form](RuleFormCard& card) {
            card.showForm(*form.form(), form.error(), form.isSaving(), currencySymbol());
        },
        this);

    connect(m_list, &RuleList::toggleClicked, &m_session,
            [this](const DiscountRule& rule) { m_session.toggleActive(rule); });
    connect(m_list, &RuleList::removeClicked, this, &DiscountsScreen::remove);
    connect(&m_session, &ListProgress::changed, this, &DiscountsScreen::showRules);
    // The currency symbol and the theme's colours are taken when the rows and labels are made.
    connect(&m_state, &AppState::changed, this, [this] {
        showRules();
        m_card->update();
    });

    showRules();
    m_session.refresh();
}

QString DiscountsScreen::currencySymbol() const {
    return currencySymbolOf(m_state.settings());
}

RuleFormCard* DiscountsScreen::formCard() const {
    return static_cast<RuleFormCard*>(m_card->card());
}

void DiscountsScreen::showRules() {
    m_list->showRules(m_session.records(), currencySymbol());
}

void DiscountsScreen::remove(const DiscountRule& rule) {
    confirmThen(this, QStringLiteral("Remove discount rule?"),
                QStringLiteral("Remove \"") + rule.name +
                    QStringLiteral("\"? This won't affect past sales."),
                QStringLiteral("Remove"), [this, rule] { m_session.remove(rule); });
}

} // namespace brisklane
