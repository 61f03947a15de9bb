#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// Tells the user something that must be read: a small dialog with the title, the text and one
/// button, which alone closes it (Escape and the window's close control do not). Ends when the
/// button is pressed or the parent goes away.
QCoro::Task<> showNotice(QWidget* parent, QString title, QString text, QString buttonLabel);

} // namespace brisklane
