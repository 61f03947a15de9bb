/*
 * Edits the business part of the settings form. The card holds its own copy in m_form: showForm()
 * replaces the copy and fills the inputs, and a change by the user updates one field of it and
 * sends the whole form out through edited(). Settings that have no input here travel along
 * unchanged, so the owner should call showForm() whenever the form changes elsewhere, or the next
 * edit sends out old values for them. The currency list and the symbol input both write the same
 * field, currencySymbol.
 */
#include "screens/branding/business_card.h"

#include "components/input_text.h"
#include "components/labelled_field.h"
#include "screens/branding/settings_choices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brisklane {

BusinessCard::BusinessCard(QWidget* parent)
    : SettingsCard(QStringLiteral("Business"), QStringLiteral("businessCard"), parent)
    , m_profile(choiceBox(profileChoices(), QStringLiteral("profileChoice")))
    , m_currency(choiceBox(currencyChoices(), QStringLiteral("currencyChoice")))
    , m_taxRate(new QLineEdit)
    , m_symbol(new QLineEdit)
    , m_connectivity(choiceBox(connectivityChoices(), QStringLiteral("connectivityChoice"))) {
    // Shown while no entry is current, which showForm() brings about for a symbol that isn't in
    // the list.
    m_currency->setPlaceholderText(QStringLiteral("Custom symbol"));
    m_taxRate->setObjectName(QStringLiteral("taxRateInput"));
    m_taxRate->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_symbol->setObjectName(QStringLiteral("currencySymbolInput"));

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
    symbol->addStretch(1);
    auto* sideBySide = new QHBoxLayout;
    sideBySide->setSpacing(12);
    sideBySide->addLayout(tax, 1);
    sideBySide->addLayout(symbol, 1);
    addLayout(sideBySide);

    addField(QStringLiteral("Connectivity mode"), m_connectivity,
             QStringLiteral("Both run offline-first at the shop-network level; this only "
                            "controls cloud sync."));

    // activated fires for a choice by the user and not for setCurrentIndex(), so filling the card
    // from showForm() doesn't report an edit. The inputs below use textEdited for the same reason:
    // it stays silent on setText().
    connect(m_profile, &QComboBox::activated, this, [this](int index) {
        m_form.businessProfile = m_profile->itemData(index).toString();
        emit edited(m_form);
    });
    connect(m_currency, &QComboBox::activated, this, [this](int index) {
        // Only the form changes here; the symbol input takes the picked symbol when showForm() is
        // next called.
        m_form.currencySymbol = m_currency->itemData(index).toString();
        emit edited(m_form);
    });
    connect(m_taxRate, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.taxRate = text;
        emit edited(m_form);
    });
    connect(m_symbol, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.currencySymbol = text;
        emit edited(m_form);
    });
    connect(m_connectivity, &QComboBox::activated, this, [this](int index) {
        m_form.offlineMode = m_connectivity->itemData(index).toString();
        emit edited(m_form);
    });
}

void BusinessCard::showForm(const SettingsForm& form) {
    // The whole form is kept, not just the five fields shown, because the next edit sends all of
    // it back.
    m_form = form;
    showChoice(m_profile, form.businessProfile);
    // A symbol without an entry gives no index and becomes -1, which leaves the box without a
    // current entry and shows its placeholder.
    m_currency->setCurrentIndex(
        static_cast<int>(currencyChoiceOf(form.currencySymbol).value_or(-1)));
    showInputText(m_taxRate, form.taxRate);
    showInputText(m_symbol, form.currencySymbol);
    showChoice(m_connectivity, form.offlineMode);
}

} // namespace brisklane
