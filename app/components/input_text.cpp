/*
 * Creates named line edits and updates their text, skipping equal text because setText would reset
 * the cursor and selection.
 */
#include "components/input_text.h"

#include <QLineEdit>

namespace brisklane {

void showInputText(QLineEdit* input, const QString& text) {
    if (input->text() != text)
        input->setText(text);
}

QLineEdit* lineInput(const char* name) {
    auto* input = new QLineEdit;
    input->setObjectName(QString::fromLatin1(name));
    return input;
}

} // namespace brisklane
