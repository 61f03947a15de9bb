/*
 * Runs a callback after a confirmed question, for callers that are not coroutines. confirmThen
 * drops the task, and ask carries on by itself from the copies held in its own frame.
 */
#include "components/confirm_then.h"

#include "components/confirm_dialog.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace brisklane {

namespace {

QCoro::Task<> ask(QPointer<QWidget> parent, QString title, QString text, QString acceptLabel,
                  std::function<void()> accepted) {
    bool confirmed = false;
    try {
        confirmed =
            co_await confirmAction(parent, title, text, QStringLiteral("Cancel"), acceptLabel);
    } catch (const std::exception&) {
        // A question that could not be asked is a no.
    }
    // The parent may be destroyed while the question is open; with a null parent `accepted` does
    // not run, even after a yes.
    if (parent && confirmed)
        accepted();
}

} // namespace

void confirmThen(QWidget* parent, QString title, QString text, QString acceptLabel,
                 std::function<void()> accepted) {
    ask(parent, std::move(title), std::move(text), std::move(acceptLabel), std::move(accepted));
}

} // namespace brisklane
