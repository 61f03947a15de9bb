#pragma once

#include <QString>

class QLineEdit;

namespace brisklane {

/// Shows `text` in the input, setting it only when it differs, so an input being typed in keeps
/// its cursor and selection.
void showInputText(QLineEdit* input, const QString& text);

/// An empty line edit with the object name `name`, which tests and styles find it by.
QLineEdit* lineInput(const char* name);

} // namespace brisklane
