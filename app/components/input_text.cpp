#include "components/input_text.h"

#include <QLineEdit>

namespace brisklane {

void showInputText(QLineEdit* input, const QString& text) {
    if (input->text() != text)
        input->setText(text);
}

} // namespace brisklane
