#include "components/row_button.h"

#include <QPushButton>

namespace brisklane {

QPushButton* rowButton(const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("padding: 6px 12px;"));
    return button;
}

QPushButton* dangerRowButton(const QString& text, const QString& objectName) {
    auto* button = rowButton(text, objectName);
    button->setProperty("variant", "danger");
    return button;
}

QPushButton* textRowButton(const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("variant", "text");
    return button;
}

QPushButton* dangerTextRowButton(const QString& text, const QString& objectName) {
    auto* button = textRowButton(text, objectName);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; }").arg(tokensOf().danger.name(QColor::HexArgb)));
    return button;
}

} // namespace brisklane
