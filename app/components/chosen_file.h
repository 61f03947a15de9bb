#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QFileDialog;

namespace brisklane {

/// Opens the file dialog window-modally and gives the file chosen, or none when it was cancelled
/// or went away with its window. The dialog is deleted afterwards.
QCoro::Task<std::optional<QString>> chosenFile(QFileDialog* dialog);

} // namespace brisklane
