/*
 * Draws a check box from the theme's tokens and asks the widget style only for its geometry.
 * paintEvent gathers the widget's state and hands it to paintCheckBox, which leaves the painter's
 * settings as it found them.
 */
#include "components/app_check_box.h"

#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace brisklane {

namespace {

constexpr qreal boxRadius = 4;
constexpr int checkSide = 14;

} // namespace

void paintCheckBox(QPainter& p, const QRect& box, bool checked, bool enabled, bool focused,
                   const AppTokens& t, qreal devicePixelRatio) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge = checked || focused ? t.accent : t.borderStrong;
    p.setPen(QPen(enabled ? edge : t.border, 1.5));
    p.setBrush(checked ? t.accent : t.surface);
    // The 1.5 wide pen is centred on the outline, so an inset of half of it, 0.75, keeps the
    // border inside the box.
    p.drawRoundedRect(QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75), boxRadius, boxRadius);
    if (checked) {
        // QRect::center() rounds down, hence the - 1: an 18 pixel box at 0 has its centre at 8,
        // and 8 - 6 = 2 leaves 2 pixels on both sides of the mark.
        const QPoint corner = box.center() - QPoint(checkSide / 2 - 1, checkSide / 2 - 1);
        p.drawPixmap(corner,
                     iconPixmap(QStringLiteral("check"), t.onAccent, checkSide, devicePixelRatio));
    }
    p.restore();
}

AppCheckBox::AppCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void AppCheckBox::paintEvent(QPaintEvent*) {
    const AppTokens t = tokensOf();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const QRect label = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);

    QPainter p(this);
    paintCheckBox(p, box, isChecked(), isEnabled(), hasFocus(), t, devicePixelRatioF());
    p.setPen(isEnabled() ? t.text : t.textFaint);
    // With TextShowMnemonic "&Keep" is drawn as Keep with its K underlined, not with the
    // ampersand.
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text());
}

} // namespace brisklane
