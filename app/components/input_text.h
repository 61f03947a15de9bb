#pragma once

#include <QString>

class QLineEdit;

namespace brisklane {

/// Shows `text` in the input, setting it only when it differs, so an input being typed in keeps
/// its cursor and selection.
void showInputText(QLineEdit* input, const QString& text);

} // namespace brisklane
