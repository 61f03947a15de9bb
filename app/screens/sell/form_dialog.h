#pragma once

#include "components/form_card.h"
#include "models/form_session.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

namespace brisklane {

/// A line edit named `name` that writes each keystroke to `form.*field` of the open form.
template <class Form>
QLineEdit* formInput(QWidget* owner, FormSession<Form>& form, QString Form::*field,
                     const char* name) {
    auto* line = new QLineEdit;
    line->setObjectName(QString::fromLatin1(name));
    QObject::connect(line, &QLineEdit::textEdited, owner, [&form, field](const QString& text) {
        if (!form.form())
            return;
        Form next = *form.form();
        next.*field = text;
        form.edit(std::move(next));
    });
    return line;
}

/// Puts the card in the dialog and ties both to the form: the card shows the form's error and
/// progress, its save button calls `send`, the form closing after a save calls `saved` (the
/// dialog accepts), and the dialog dismissed closes the form.
template <class Form>
void bindFormDialog(QDialog* dialog, FormCard* card, FormSession<Form>& form,
                    std::function<void()> send, std::function<void()> saved = {}) {
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    if (!saved)
        saved = [dialog] { dialog->accept(); };
    QObject::connect(card, &FormCard::saveClicked, dialog, send);
    QObject::connect(card, &FormCard::cancelClicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::rejected, &form, [&form] { form.close(); });
    QObject::connect(&form, &FormProgress::changed, dialog, [dialog, card, &form, saved] {
        card->showProgress(form.error(), form.isSaving());
        if (!form.isOpen() && dialog->isVisible())
            saved();
    });
    card->showProgress(form.error(), form.isSaving());
}

} // namespace brisklane
