/*
 * Keeps the loaded discount rules and an optional open form, and brings the widgets in line with
 * them. Slots start coroutines that call the API; after a successful create, switch or delete the
 * rules are loaded again instead of being patched locally. Code that changes m_form, m_formError
 * or m_saving calls rebuild() afterwards to update the form card. The screen can be destroyed
 * while a request is pending, so each coroutine holds a QPointer to it and checks that before
 * using members again.
 */
#include "screens/admin/discounts_screen.h"

#include "api/api_client.h"
#include "components/confirm_dialog.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "models/business_settings.h"
#include "models/record_list.h"
#include "screens/admin/discounts/rule_form_card.h"
#include "screens/admin/discounts/rule_list.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

DiscountsScreen::DiscountsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_column(makeScrollPage(this))
    , m_list(new RuleList) {
    setObjectName(QStringLiteral("discountsScreen"));

    auto* add = new QPushButton(themedIcon(QStringLiteral("percent"), &AppTokens::text),
                                QStringLiteral("Add rule"));
    add->setObjectName(QStringLiteral("addRuleButton"));
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, &DiscountsScreen::addRule);

    m_column->addWidget(new PageHeader(
        QStringLiteral("Discounts"),
        QStringLiteral("Spend-threshold discounts apply automatically at checkout — the "
                       "best-qualifying rule wins unless the cashier overrides the discount "
                       "manually."),
        add));
    m_column->addWidget(m_list);
    m_column->addStretch(1);

    connect(m_list, &RuleList::toggleClicked, this, &DiscountsScreen::toggleActive);
    connect(m_list, &RuleList::removeClicked, this, &DiscountsScreen::remove);
    // The currency symbol and the theme's colours are taken when the rows and labels are made.
    connect(&m_state, &AppState::changed, this, [this] {
        // The rows are made anew, while rebuild() passes the current symbol to an open form card
        // and does nothing when no form is open.
        showRules();
        rebuild();
    });

    // Gives the list its empty state while the request started by refresh() is still running.
    showRules();
    refresh();
}

QString DiscountsScreen::currencySymbol() const {
    return currencySymbolOf(m_state.settings());
}

// Shows the form card while a form is open.
void DiscountsScreen::rebuild() {
    // The card is made once for an open form and reused on later calls, so an edit does not
    // replace the input being typed in.
    if (m_form && !m_formCard) {
        m_formCard = new RuleFormCard;
        connect(m_formCard, &RuleFormCard::edited, this, [this](const RuleForm& form) {
            m_form = form;
            rebuild();
        });
        connect(m_formCard, &RuleFormCard::saveClicked, this, &DiscountsScreen::save);
        connect(m_formCard, &RuleFormCard::cancelClicked, this, &DiscountsScreen::cancelForm);
        // The header is item 0 and the rule list item 1, so inserting at 1 puts the card between
        // them.
        m_column->insertWidget(1, m_formCard);
        m_formCard->show();
    } else if (!m_form && m_formCard) {
        dropFormCard();
    }
    // A card that is still there at this point implies a form, because the branch above drops it
    // otherwise; dereferencing m_form relies on that.
    if (m_formCard)
        m_formCard->showForm(*m_form, m_formError, m_saving, currencySymbol());
}

void DiscountsScreen::showRules() {
    m_list->showRules(m_rules, currencySymbol());
}

// Drops the form card; it goes once control is back in the event loop, as its own buttons may
// be what closed it.
void DiscountsScreen::dropFormCard() {
    if (!m_formCard)
        return;
    m_formCard->hide();
    m_formCard->deleteLater();
    // Cleared at once, not when the widget is deleted, so that rebuild() can make a new card in
    // the same pass, as addRule() needs.
    m_formCard = nullptr;
}

void DiscountsScreen::addRule() {
    // Without this an open card would be reused for the new form; dropping it gives the new form
    // new inputs.
    dropFormCard();
    m_form = RuleForm{};
    rebuild();
}

void DiscountsScreen::cancelForm() {
    m_form.reset();
    rebuild();
}

void DiscountsScreen::refresh() {
    loadRules();
}

QCoro::Task<> DiscountsScreen::loadRules() {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->listDiscounts();
        if (!self)
            co_return;
        m_rules = recordsFrom<DiscountRule>(answer, "rules");
        showRules();
    } catch (const std::exception&) {
        // A failed load leaves the list as it was.
    }
}

void DiscountsScreen::save() {
    // A QCoro task starts running when it is called, so m_saving is already set when a valid save
    // returns here, and a second click during the request sends nothing. The form goes in as a
    // copy, which keeps later edits out of the request.
    if (m_form && !m_saving)
        saveRule(*m_form);
}

QCoro::Task<> DiscountsScreen::saveRule(RuleForm form) {
    const QPointer self{this};
    // Replaces the error of the previous attempt. An invalid form ends here, with the card showing
    // the message and no request sent.
    m_formError = form.validationError();
    rebuild();
    if (m_formError)
        co_return;
    m_saving = true;
    rebuild();
    try {
        co_await m_state.api()->createDiscount(form.createBody());
        if (!self)
            co_return;
        // Closes the form before the reload is awaited. loadRules() catches its own exceptions, so
        // a failed reload does not appear as an error of the form. When the create call itself
        // throws, this line is skipped and the form stays open with its input.
        m_form.reset();
        rebuild();
        co_await loadRules();
    } catch (const std::exception& error) {
        if (self)
            m_formError = errorText(error);
    }
    // Checked again because both the failed request and the awaited reload arrive here, and the
    // screen may have gone during either.
    if (!self)
        co_return;
    m_saving = false;
    rebuild();
}

void DiscountsScreen::toggleActive(const DiscountRule& rule) {
    switchRule(rule);
}

// Takes the rule by value because a reference parameter would have to stay valid across the
// suspension, and the reload replaces m_rules.
QCoro::Task<> DiscountsScreen::switchRule(DiscountRule rule) {
    const QPointer self{this};
    try {
        Json body = Json::object();
        // Only the flag is sent, inverted from this copy of the rule: an active rule sends false.
        body["active"] = !rule.active;
        co_await m_state.api()->updateDiscount(rule.id, std::move(body));
        if (!self)
            co_return;
        co_await loadRules();
    } catch (const std::exception&) {
        // A failed switch leaves the list as it was.
    }
}

void DiscountsScreen::remove(const DiscountRule& rule) {
    removeRule(rule);
}

QCoro::Task<> DiscountsScreen::removeRule(DiscountRule rule) {
    const QPointer self{this};
    try {
        const bool confirmed =
            co_await confirmAction(this, QStringLiteral("Remove discount rule?"),
                                   QStringLiteral("Remove \"") + rule.name +
                                       QStringLiteral("\"? This won't affect past sales."),
                                   QStringLiteral("Cancel"), QStringLiteral("Remove"));
        // The screen may also go while the question is open, so both conditions are tested before
        // the request.
        if (!self || !confirmed)
            co_return;
        co_await m_state.api()->deleteDiscount(rule.id);
        if (!self)
            co_return;
        co_await loadRules();
    } catch (const std::exception&) {
        // A failed removal leaves the list as it was.
    }
}

} // namespace brisklane
