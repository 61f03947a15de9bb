/*
 * Builds push buttons whose look comes either from a local padding rule or from a "variant"
 * property that a style sheet can select on. They are made without a parent, so the caller has to
 * put them into a layout or otherwise own them.
 */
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

namespace {

// Sets no local style sheet, unlike rowButton, so padding is left to the style that matches the
// variant.
QPushButton* textButton(const QString& text, const QString& objectName, const char* variant) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("variant", variant);
    return button;
}

} // namespace

QPushButton* textRowButton(const QString& text, const QString& objectName) {
    return textButton(text, objectName, "text");
}

QPushButton* dangerTextRowButton(const QString& text, const QString& objectName) {
    return textButton(text, objectName, "dangerText");
}

} // namespace brisklane
