/*
 * Paints a named icon, choosing its colour at paint time from the theme role if one is set and
 * from the stored colour otherwise.
 */
#include "components/icon_label.h"

#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QPainter>

namespace brisklane {

IconLabel::IconLabel(const QString& iconName, TokenRole role, int size, QWidget* parent)
    : QWidget(parent)
    , m_name(iconName)
    , m_role(role)
    , m_size(size) {
    setFixedSize(size, size);
}

IconLabel::IconLabel(const QString& iconName, const QColor& color, int size, QWidget* parent)
    : QWidget(parent)
    , m_name(iconName)
    , m_color(color)
    , m_size(size) {
    setFixedSize(size, size);
}

void IconLabel::setColor(const QColor& color) {
    // A null role is what makes paintEvent use m_color.
    m_role = nullptr;
    m_color = color;
    update();
}

void IconLabel::paintEvent(QPaintEvent*) {
    // The role is a pointer to a member of the tokens, looked up on each paint instead of being
    // stored as a colour.
    const QColor color = m_role ? tokensOf().*m_role : m_color;
    QPainter p(this);
    p.drawPixmap(0, 0, iconPixmap(m_name, color, m_size, devicePixelRatioF()));
}

} // namespace brisklane
