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

/// Asks as confirmAction does, with `detail` (a fingerprint, say) shown under the text.
QCoro::Task<bool> confirmWithDetail(QWidget* parent, QString title, QString text, QWidget* detail,
                                    QString declineLabel, QString acceptLabel);

/// Asks as confirmAction does, for an action too grave for one click: an input under the text
/// (with `word` as its hint) enables the accepting button only while what is typed, trimmed, is
/// exactly `word`.
QCoro::Task<bool> confirmTypedAction(QWidget* parent, QString title, QString text, QString word,
                                     QString declineLabel, QString acceptLabel);

} // namespace brisklane
