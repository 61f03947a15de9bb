#include "components/row_button.h"

#include "theme/app_theme.h"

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
    const AppTokens t = tokensOf();
    QColor edge = t.danger;
    edge.setAlphaF(0.45f);
    button->setStyleSheet(
        QStringLiteral("QPushButton { padding: 6px 12px; color: %1; border-color: %2; }"
                       "QPushButton:hover { background: %3; }")
            .arg(t.danger.name(QColor::HexArgb), edge.name(QColor::HexArgb),
                 t.dangerSoft.name(QColor::HexArgb)));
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
