/*
 * Ties the label's visibility and both of its size hints to whether its text is empty.
 */
#include "components/error_banner.h"

namespace brisklane {

ErrorBanner::ErrorBanner(QWidget* parent)
    : QLabel(parent) {
    setProperty("banner", "error");
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setVisible(false);
}

void ErrorBanner::setMessage(const std::optional<QString>& message) {
    // A missing message and an empty one are treated alike: both hide the banner.
    const QString shown = message.value_or(QString());
    setText(shown);
    setVisible(!shown.isEmpty());
    // Makes the parent layout read the hints again.
    updateGeometry();
}

QSize ErrorBanner::sizeHint() const {
    return text().isEmpty() ? QSize(0, 0) : QLabel::sizeHint();
}

QSize ErrorBanner::minimumSizeHint() const {
    return text().isEmpty() ? QSize(0, 0) : QLabel::minimumSizeHint();
}

} // namespace brisklane
