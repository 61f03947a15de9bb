#include "components/await_dialog.h"

#include <QDialog>
#include <qcoro/qcorosignal.h>

namespace brisklane {

namespace {

/// Outlives the dialog and reports its outcome exactly once: the finished() result, or Rejected
/// when the dialog goes away without finishing. QCoro resumes through a queued connection whose
/// context is the awaited object, so awaiting the dialog itself would never resume once it is
/// destroyed.
class DialogOutcome : public QObject {
    Q_OBJECT
public:
    explicit DialogOutcome(QDialog* dialog) {
        connect(dialog, &QDialog::finished, this, &DialogOutcome::decide);
        connect(dialog, &QObject::destroyed, this, [this] { decide(QDialog::Rejected); });
    }

signals:
    void decided(int result);

private:
    void decide(int result) {
        if (m_decided)
            return;
        m_decided = true;
        emit decided(result);
    }

    bool m_decided = false;
};

} // namespace

QCoro::Task<int> awaitDialog(QDialog* dialog) {
    DialogOutcome outcome(dialog);
    dialog->open();
    co_return co_await qCoro(&outcome, &DialogOutcome::decided);
}

QCoro::Task<> awaitClosed(QDialog* dialog) {
    if (!dialog || !dialog->isVisible())
        co_return;
    DialogOutcome outcome(dialog);
    co_await qCoro(&outcome, &DialogOutcome::decided);
}

} // namespace brisklane

#include "await_dialog.moc"
