/*
 * Awaits the dialog through awaitDialog and turns its outcome into an optional path, guarding
 * against the dialog's destruction during the wait.
 */
#include "components/chosen_file.h"

#include "components/await_dialog.h"

#include <QFileDialog>
#include <QPointer>

namespace brisklane {

QCoro::Task<std::optional<QString>> chosenFile(QFileDialog* dialog) {
    const QPointer guard(dialog);
    const int result = co_await awaitDialog(dialog);
    if (!guard)
        co_return std::nullopt;
    // Deletion waits for the event loop, so the selection can still be read below.
    guard->deleteLater();
    const QStringList chosen = guard->selectedFiles();
    if (result != QDialog::Accepted || chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

} // namespace brisklane
