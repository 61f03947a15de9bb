/*
 * Edits the business values within the settings form that several cards share. The card works on
 * m_form, a copy of the whole form: a pick or a click changes one member and sends the entire copy
 * through edited() to the SettingsSession. Each change of the session comes back through
 * showForm(), which replaces the copy and refreshes the inputs. Since whole forms travel, the copy
 * has to be current before an edit, or it would carry old values of other members along.
 */
#include "screens/branding/business_card.h"

#include "components/app_check_box.h"
#include "components/bound_input.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "screens/branding/bound_settings.h"
#include "screens/branding/settings_choices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brisklane {

BusinessCard::BusinessCard(SettingsSession& settings, QWidget* parent)
    : SettingsCard(QStringLiteral("Business"), QStringLiteral("businessCard"), parent)
    , m_profile(choiceBox(profileChoices(), QStringLiteral("profileChoice")))
    , m_currency(choiceBox(currencyChoices(), QStringLiteral("currencyChoice")))
    , m_taxRate(boundInput(this, m_form, &SettingsForm::taxRate, "taxRateInput"))
    , m_symbol(boundInput(this, m_form, &SettingsForm::currencySymbol, "currencySymbolInput"))
    , m_connectivity(choiceBox(connectivityChoices(), QStringLiteral("connectivityChoice")))
    , m_requireShift(new AppCheckBox(QStringLiteral("Require an open shift to sell")))
    , m_discountLimit(boundInput(this, m_form, &SettingsForm::maxCashierDiscountPercent,
                                 "discountLimitInput")) {
    // Appears when no entry is selected, which showForm() brings about for a symbol outside the
    // list.
    m_currency->setPlaceholderText(QStringLiteral("Custom symbol"));
    // Only a hint to on-screen keyboards; it does not itself restrict what a hardware keyboard
    // types.
    m_taxRate->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    addField(QStringLiteral("Business profile"), m_profile,
             QStringLiteral("Switches on module-specific screens and fields."));
    addField(QStringLiteral("Currency"), m_currency,
             QStringLiteral("Pick a common currency, or type a custom symbol below."));

    auto* tax = new QVBoxLayout;
    tax->setSpacing(6);
    tax->addWidget(new LabelledField(QStringLiteral("Tax rate / VAT (%)"), m_taxRate));
    tax->addWidget(hintLabel(QStringLiteral("Applied to every sale.")));
    auto* symbol = new QVBoxLayout;
    symbol->addWidget(new LabelledField(QStringLiteral("Currency symbol"), m_symbol));
    // The tax column is taller by its hint line; the stretch keeps this field at the top, level
    // with the tax rate.
    symbol->addStretch(1);
    auto* sideBySide = new QHBoxLayout;
    sideBySide->setSpacing(12);
    sideBySide->addLayout(tax, 1);
    sideBySide->addLayout(symbol, 1);
    addLayout(sideBySide);

    addField(QStringLiteral("Connectivity mode"), m_connectivity,
             QStringLiteral("Both run offline-first at the shop-network level; this only "
                            "controls cloud sync."));

    m_requireShift->setObjectName(QStringLiteral("requireShiftSwitch"));
    addWidget(m_requireShift);
    addLine(QStringLiteral("Each till opens a shift with its float before it sells."));
    m_discountLimit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addField(QStringLiteral("Largest discount a cashier may give (%)"), m_discountLimit,
             QStringLiteral("Supervisors, data entry and front desk need a manager above it."));
    // Uses clicked and not toggled, since setChecked() in showForm() emits toggled as well and
    // would send the form back as if the user had edited it.
    connect(m_requireShift, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.requireShift = checked;
        emit edited(m_form);
    });

    bindChoice(this, m_form, &SettingsForm::businessProfile, m_profile);
    // The drop-down and the symbol input write the same member: a pick replaces a typed symbol,
    // and a typed one replaces the pick.
    bindChoice(this, m_form, &SettingsForm::currencySymbol, m_currency);
    bindChoice(this, m_form, &SettingsForm::offlineMode, m_connectivity);
    // Calls showForm() at once, so m_form holds the session's values before the user can make a
    // first edit.
    bindSettings(this, settings);
}

void BusinessCard::showForm(const SettingsForm& form) {
    // Taken over whole, including members this card does not show, because the next edit sends
    // them all back.
    m_form = form;
    showChoice(m_profile, form.businessProfile);
    // A symbol that matches no choice becomes index -1, which deselects the box; the symbol itself
    // still shows in the input below.
    m_currency->setCurrentIndex(
        static_cast<int>(currencyChoiceOf(form.currencySymbol).value_or(-1)));
    showInputText(m_taxRate, form.taxRate);
    showInputText(m_symbol, form.currencySymbol);
    showChoice(m_connectivity, form.offlineMode);
    m_requireShift->setChecked(form.requireShift);
    showInputText(m_discountLimit, form.maxCashierDiscountPercent);
}

} // namespace brisklane
