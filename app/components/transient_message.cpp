/*
 * Shows a short text at the bottom of a window and removes it after a while. The static show()
 * takes down earlier messages, builds the new label as a child of the window, places it and starts
 * its timer. The label also filters the window's events, so a resize places it again.
 */
#include "components/transient_message.h"

#include "theme/app_theme.h"

#include <QEvent>
#include <QTimer>

namespace brisklane {

namespace {

constexpr int bottomMargin = 28;
constexpr int maxWidth = 520;

} // namespace

TransientMessage::TransientMessage(QWidget* window, const QString& text)
    : QLabel(text, window) {
    setObjectName(QStringLiteral("transientMessage"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const AppTokens tokens = tokensOf();
    // Inverted colours, so the message stands out on any page in either brightness.
    setStyleSheet(QStringLiteral("QLabel#transientMessage { background: %1; color: %2; "
                                 "border-radius: 8px; padding: 10px 18px; font-size: 13px; }")
                      .arg(tokens.text.name(), tokens.bg.name()));
    window->installEventFilter(this);
}

TransientMessage* TransientMessage::show(QWidget* anyWidget, const QString& text,
                                         std::chrono::milliseconds duration) {
    QWidget* window = anyWidget->window();
    // Only direct children are searched, as messages are parented to the window itself. Deletion
    // waits for the event loop, so the old label may briefly coexist with the new one.
    for (auto* shown : window->findChildren<TransientMessage*>(Qt::FindDirectChildrenOnly))
        shown->deleteLater();
    auto* message = new TransientMessage(window, text);
    message->place();
    // Qualified because the static show() hides the inherited one.
    message->QLabel::show();
    message->raise();
    // With the message as context, the timer is dropped if a newer message deletes it first.
    QTimer::singleShot(duration, message, &QObject::deleteLater);
    return message;
}

bool TransientMessage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void TransientMessage::place() {
    const QWidget* window = parentWidget();
    const int width = std::min(maxWidth, window->width() - 2 * bottomMargin);
    // A window 400 wide gives 344, one 1280 wide gives 520; the floor keeps a tiny window from
    // giving a negative width. The width is fixed before adjustSize() so that the height follows
    // the wrapped text.
    setFixedWidth(std::max(width, 0));
    adjustSize();
    move((window->width() - this->width()) / 2, window->height() - height() - bottomMargin);
}

} // namespace brisklane
