#pragma once

#include <QString>

class QPushButton;

namespace brisklane {

/// A compact outlined button for an action at the end of a list row.
QPushButton* rowButton(const QString& text, const QString& objectName);

/// A row button in the danger colour, for removing the row's record.
QPushButton* dangerRowButton(const QString& text, const QString& objectName);

/// A borderless text button in the accent colour, for a row action that is a plain link.
QPushButton* textRowButton(const QString& text, const QString& objectName);

/// A text row button in the danger colour, taken from the theme current when it is made.
QPushButton* dangerTextRowButton(const QString& text, const QString& objectName);

} // namespace brisklane
