#include "components/await_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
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

/// Holds back input to the window behind a dialog, and closes the dialog on a click there.
class OutsideClick : public QObject {
    Q_OBJECT
public:
    explicit OutsideClick(QDialog* dialog)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_behind(dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A finished dialog may wait to be deleted; the window behind is free again at once.
        if (!m_behind || !m_dialog->isVisible() || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != m_behind)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dialog->reject();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    QDialog* m_dialog;
    QPointer<QWidget> m_behind;
};

} // namespace

QCoro::Task<int> awaitDismissibleDialog(QDialog* dialog) {
    DialogOutcome outcome(dialog);
    // Goes with the dialog, and with it the filter.
    new OutsideClick(dialog);
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    co_return co_await qCoro(&outcome, &DialogOutcome::decided);
}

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
