#pragma once

class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

namespace brisklane {

/// A tab's button that adds something: the "add" icon before the text.
QPushButton* addButton(const QString& text, const char* name);

/// Lays out a tab's page: its button at the right, then whatever the tab adds. Gives the page's
/// column.
QVBoxLayout* tabColumn(QWidget* page, QPushButton* button);

} // namespace brisklane
