/*
 * Draws a clickable chip entirely by hand from three states: chosen, hovered and focused. Chosen
 * is set from outside through setChosen(), hover comes from the enter and leave events, and either
 * change asks for a repaint. sizeHint() and paintEvent() measure with the same constants, so a
 * chip at its hinted width has room for its whole name.
 */
#include "screens/printers/printer_chip.h"

#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace brisklane {

namespace {

// The horizontal parts add up to 12 + 16 + 8 + 14 = 50 pixels around the text; a name 70 pixels
// wide makes a chip of 120 by 34.
constexpr int chipHeight = 34;
constexpr int iconSide = 16;
constexpr int leftPadding = 12;
constexpr int iconGap = 8;
constexpr int rightPadding = 14;
constexpr qreal chipRadius = 8;

} // namespace

PrinterChip::PrinterChip(SystemPrinter printer, QWidget* parent)
    : QAbstractButton(parent)
    , m_printer(std::move(printer)) {
    // Reads the member, since the printer parameter has been moved from.
    setText(m_printer.displayName);
    setToolTip(m_printer.identifier);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_printer.displayName);
}

// A click does not change this flag; whoever handles the click has to call this for the chips
// concerned.
void PrinterChip::setChosen(bool chosen) {
    m_chosen = chosen;
    update();
}

QSize PrinterChip::sizeHint() const {
    // Applies a pending style sheet first, so that the text is measured in the font it will be
    // drawn in.
    ensurePolished();
    // Rounded up, because losing a fraction of a pixel would be enough to elide the name.
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(text()));
    return {leftPadding + iconSide + iconGap + textWidth + rightPadding, chipHeight};
}

// A new style sheet can change the font the chip is measured in.
void PrinterChip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

void PrinterChip::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PrinterChip::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PrinterChip::paintEvent(QPaintEvent*) {
    const AppTokens t = tokensOf();
    const QColor fill =
        m_chosen ? (m_hovered ? t.accentStrong : t.accent) : (m_hovered ? t.surfaceAlt : t.surface);
    // A chosen chip's edge takes the fill colour; otherwise focus shows as an accent edge.
    const QColor edge = m_chosen ? fill : (hasFocus() ? t.accent : t.borderStrong);
    const QColor ink = m_chosen ? QColor(Qt::white) : t.text;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    // The half-pixel inset centres the 1-pixel pen on whole pixels, so the border stays sharp and
    // is not cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), chipRadius, chipRadius);

    // At the hinted height this is (34 - 16) / 2 = 9.
    const int iconTop = (height() - iconSide) / 2;
    p.drawPixmap(leftPadding, iconTop,
                 iconPixmap(QStringLiteral("printer"), m_chosen ? ink : t.textMuted, iconSide,
                            devicePixelRatioF()));
    const int textLeft = leftPadding + iconSide + iconGap;
    const QRect textArea(textLeft, 0, width() - textLeft - rightPadding, height());
    p.setPen(ink);
    // When a layout makes the chip narrower than its hint, the name ends in an ellipsis; the
    // tooltip does not replace it, as it holds the identifier.
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, textArea.width()));
}

} // namespace brisklane
