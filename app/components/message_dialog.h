#pragma once

#include <QList>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace brisklane {

/// Lays out one of the till's small dialogs that ask or tell: fixed width, the title as a
/// heading, one text in muted type, an optional input under it and the buttons bottom-right in
/// the order given. Enter presses none of the buttons. `kind` names the parts for finding them:
/// kind + "Dialog", kind + "Title" and kind + "Text".
void layOutMessageDialog(QDialog* dialog, const QString& kind, const QString& title,
                         const QString& text, const QList<QPushButton*>& buttons,
                         QWidget* input = nullptr);

} // namespace brisklane
