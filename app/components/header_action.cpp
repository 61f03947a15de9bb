/*
 * Builds a header button without a parent, so the caller has to put it in a layout or otherwise
 * own it.
 */
#include "components/header_action.h"

#include "theme/icons.h"

#include <QPushButton>

namespace brisklane {

QPushButton* headerAction(const QString& icon, const QString& text, const char* name) {
    auto* button = new QPushButton(themedIcon(icon, &AppTokens::text), text);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace brisklane
