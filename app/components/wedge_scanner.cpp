#include "components/wedge_scanner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace brisklane {

namespace {

// A key press is seen by the application's filter once per widget it travels through; only
// the first of them counts: the focus widget, or the window when nothing has the focus.
bool isFirstReceiver(QObject* watched) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (QWidget* focus = QApplication::focusWidget())
        return widget == focus;
    return widget->isWindow();
}

// When the key was pressed: the window system's time stamp when the event carries one, so that a
// moment in which this thread is busy never splits a scanner's burst in two; else now. Only the
// differences between key times matter, so the stamp's own epoch does no harm.
ScanDetector::Clock::time_point pressedAt(const QKeyEvent& event) {
    if (event.timestamp() == 0)
        return ScanDetector::Clock::now();
    return ScanDetector::Clock::time_point(std::chrono::milliseconds(event.timestamp()));
}

} // namespace

WedgeScanner::WedgeScanner(QLineEdit* ownInput, QObject* parent, LeavesTo leavesTo)
    : QObject(parent)
    , m_ownInput(ownInput)
    , m_leavesTo(leavesTo) {
    qApp->installEventFilter(this);
}

WedgeScanner::~WedgeScanner() {
    qApp->removeEventFilter(this);
}

bool WedgeScanner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat() || !isFirstReceiver(watched))
        return false;
    const bool isEnter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const std::optional<QString> taken =
        m_detector.keyDown(isEnter, isEnter ? QString() : key->text(), pressedAt(*key));
    if (!taken || leavesToFocus() || taken->size() < ScanDetector::minLength)
        return false;
    emit scanned(*taken);
    return true;
}

// Inputs that take typed text are the ones with input methods enabled (a read-only line edit or
// a combo box that cannot be typed in is not one of them).
bool WedgeScanner::leavesToFocus() const {
    if (m_ownInput->hasFocus())
        return true;
    const QWidget* focus = QApplication::focusWidget();
    return m_leavesTo == LeavesTo::anyTextInput && focus &&
           focus->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace brisklane
