#pragma once

#include <qcoro/qcorotask.h>

class QDialog;

namespace brisklane {

/// Opens the dialog window-modally (open(), never a nested event loop) and gives its result code
/// when it finishes. A dialog destroyed first, with the window it belongs to, gives
/// QDialog::Rejected, so the awaiting task always resumes. The caller still owns the dialog.
QCoro::Task<int> awaitDialog(QDialog* dialog);

/// Shows the dialog over the window of its parent as a modal sheet that a click outside closes:
/// while it is open, clicks, keys and the wheel meant for that window are held back, and a click
/// there rejects the dialog. Gives its result code as awaitDialog does. (A window-modal dialog
/// would never see that click: the window system holds back input to a blocked window.)
QCoro::Task<int> awaitDismissibleDialog(QDialog* dialog);

/// Waits until a dialog that is already open finishes or is destroyed; at once when it is not
/// shown.
QCoro::Task<> awaitClosed(QDialog* dialog);

} // namespace brisklane
