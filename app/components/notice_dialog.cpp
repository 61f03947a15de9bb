/*
 * Shows a one-button dialog and suspends until it finishes, with the button wired to accept
 * because reject does nothing.
 */
#include "components/notice_dialog.h"

#include "components/await_dialog.h"
#include "components/message_dialog.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

namespace brisklane {

namespace {

/// Escape and the close control ask the dialog to reject; a notice ignores them.
class NoticeDialog : public QDialog {
public:
    using QDialog::QDialog;
    // QDialog's close event calls reject and is ignored if the dialog is still visible afterwards,
    // so the empty body blocks closing as well as Escape.
    void reject() override {}
};

} // namespace

QCoro::Task<> showNotice(QWidget* parent, QString title, QString text, QString buttonLabel) {
    auto* ok = new QPushButton(buttonLabel);
    ok->setObjectName(QStringLiteral("noticeButton"));
    ok->setProperty("variant", "filled");
    const QPointer<QDialog> dialog = new NoticeDialog(parent);
    layOutMessageDialog(dialog, QStringLiteral("notice"), title, text, {ok});
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // With auto-default turned off by layOutMessageDialog, focus still lets Space press the
    // button.
    ok->setFocus();
    co_await awaitDialog(dialog);
    if (dialog)
        dialog->deleteLater();
}

} // namespace brisklane
