#pragma once

#include "sessions/settings_session.h"

#include <QComboBox>
#include <QObject>

namespace brisklane {

/// Ties a card of the settings form to the one form of the screen: the card shows the form as it
/// now is, at once and on every change, and its edits go to the form.
template <class Card> void bindSettings(Card* card, SettingsSession& settings) {
    QObject::connect(&settings, &SettingsSession::changed, card,
                     [card, &settings] { card->showForm(settings.form()); });
    QObject::connect(card, &Card::edited, &settings, &SettingsSession::edit);
    card->showForm(settings.form());
}

/// A drop-down of the card bound to one member of the card's form: every pick writes the entry's
/// value to `form.*field`, then the card emits `edited(form)`.
template <class Card, class Value>
void bindChoice(Card* card, SettingsForm& form, Value SettingsForm::*field, QComboBox* box) {
    QObject::connect(box, &QComboBox::activated, card, [card, &form, field, box](int index) {
        form.*field = box->itemData(index).template value<Value>();
        emit card->edited(form);
    });
}

} // namespace brisklane
