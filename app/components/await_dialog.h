#pragma once

#include <qcoro/qcorotask.h>

class QDialog;

namespace brisklane {

/// Opens the dialog window-modally (open(), never a nested event loop) and gives its result code
/// when it finishes. A dialog destroyed first, with the window it belongs to, gives
/// QDialog::Rejected, so the awaiting task always resumes. The caller still owns the dialog.
QCoro::Task<int> awaitDialog(QDialog* dialog);

/// Waits until a dialog that is already open finishes or is destroyed; at once when it is not
/// shown.
QCoro::Task<> awaitClosed(QDialog* dialog);

} // namespace brisklane
