#pragma once

#include <QLineEdit>
#include <QString>

namespace brisklane {

/// A line edit named `name` bound to one text member of a form card's form: every keystroke writes
/// `form.*field`, then the card emits `edited(form)`.
template <class Card, class Form>
QLineEdit* boundInput(Card* card, Form& form, QString Form::*field, const char* name) {
    auto* line = new QLineEdit;
    line->setObjectName(QString::fromLatin1(name));
    QObject::connect(line, &QLineEdit::textEdited, card, [card, &form, field](const QString& text) {
        form.*field = text;
        emit card->edited(form);
    });
    return line;
}

} // namespace brisklane
