#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// Asks before a destructive action: a small dialog with the title, one sentence and two buttons,
/// the declining one first. True only when the accepting button was pressed; closing the dialog
/// any other way, or its parent going away meanwhile, declines.
QCoro::Task<bool> confirmAction(QWidget* parent, QString title, QString text, QString declineLabel,
                                QString acceptLabel);

} // namespace brisklane
