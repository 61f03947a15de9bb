/*
 * Paints log entries as rows of four columns in one widget, without a child widget per cell.
 * Everything vertical derives from rowHeight(): the size hint, the row under a tooltip and the
 * rows to repaint. Everything horizontal derives from columns(), which places the widths computed
 * by activityColumnWidths(). Texts, fonts, colours and widths are matched by column index, so a
 * change to the columns must be made in all of them.
 */
#include "screens/activity_log/activity_table.h"

#include "theme/app_theme.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace brisklane {

namespace {

// These serve both as the widths on a wide table and as the proportions on a narrow one; the last
// is the least the details get before all columns shrink.
constexpr std::array<int, 4> fullWidths{150, 120, 150, 150};
constexpr int activitySidePadding = 18;
constexpr int columnGap = 12;
constexpr int verticalPadding = 11;
constexpr int smallPixels = 12;

QFont withPixels(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

QFont medium(QFont font) {
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

QString activityDetails(const ActivityLogEntry& entry) {
    // The space is added even when both parts are absent, which is why the tooltip code trims the
    // result before testing it for emptiness.
    return entry.terminalId.value_or(QString()) + QStringLiteral(" ") +
           entry.metadata.value_or(QString());
}

QStringList activityColumns(const ActivityLogEntry& entry) {
    return {entry.createdAt, entry.actorName, entry.action, activityDetails(entry)};
}

std::array<int, 4> activityColumnWidths(int available) {
    int full = 0;
    for (const int width : fullWidths)
        full += width;
    std::array<int, 4> widths = fullWidths;
    if (available >= full) {
        // The details column takes what the other three leave: with 720 available, 720 - (570 -
        // 150) = 300.
        widths[3] = available - (full - fullWidths[3]);
        return widths;
    }
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = std::max(0, available) * fullWidths[i] / full;
    return widths;
}

ActivityTable::ActivityTable(QList<ActivityLogEntry> entries, QWidget* parent)
    : QWidget(parent)
    , m_entries(std::move(entries)) {
    setObjectName(QStringLiteral("activityTable"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int ActivityTable::rowHeight() const {
    // The row must hold both fonts in use, so the taller one decides.
    const int tallest = std::max(QFontMetrics(medium(font())).height(),
                                 QFontMetrics(withPixels(font(), smallPixels)).height());
    return tallest + 2 * verticalPadding;
}

QSize ActivityTable::sizeHint() const {
    // Asks for the height of all rows but for no width; an empty table asks for no height.
    return {0, rowHeight() * static_cast<int>(m_entries.size())};
}

QSize ActivityTable::minimumSizeHint() const {
    return sizeHint();
}

std::array<std::pair<int, int>, 4> ActivityTable::columns() const {
    // Takes off both side paddings and the three gaps, 72 pixels in all. A width of 792 leaves
    // 720, so the columns start at 18, 180, 312 and 474, and the last ends at 774, one padding
    // short of the edge.
    const int available = width() - 2 * activitySidePadding - 3 * columnGap;
    const std::array<int, 4> widths = activityColumnWidths(available);
    std::array<std::pair<int, int>, 4> placed;
    int x = activitySidePadding;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        placed[i] = {x, widths[i]};
        x += widths[i] + columnGap;
    }
    return placed;
}

bool ActivityTable::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = help->pos().y() / std::max(1, rowHeight());
    // The pointer can be below the last row, so the index is checked before it is used.
    const QString details =
        row >= 0 && row < m_entries.size() ? activityDetails(m_entries[row]).trimmed() : QString();
    if (details.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), details, this);
    return true;
}

// The theme sets the font when the table is first shown; the rows' height follows it.
void ActivityTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Makes the layout ask for the size hint again, since a new font changes rowHeight().
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void ActivityTable::paintEvent(QPaintEvent* event) {
    const AppTokens t = tokensOf();
    const int height = rowHeight();
    const QFont small = withPixels(font(), smallPixels);
    const std::array<QFont, 4> fonts{small, medium(font()), medium(font()), small};
    const std::array<QColor, 4> colours{t.textFaint, t.text, t.accent, t.textFaint};
    const auto placed = columns();

    QPainter painter(this);
    // Only rows touching the area to repaint are drawn. With rows of 40 pixels and an area from
    // 100 to 249, these are rows 2 to 6. Without entries last is -1 and the loop does not run.
    const int first = std::max(0, event->rect().top() / height);
    const int last =
        std::min(static_cast<int>(m_entries.size()) - 1, event->rect().bottom() / height);
    for (int row = first; row <= last; ++row) {
        const int top = row * height;
        // The line belongs to the top of a row, and skipping row 0 leaves lines only between rows.
        if (row > 0)
            painter.fillRect(QRect(0, top, width(), 1), t.border);
        const QStringList texts = activityColumns(m_entries[row]);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto [x, columnWidth] = placed[i];
            // Must measure with the font the cell is drawn in, or the ellipsis would fall in the
            // wrong place.
            const QFontMetrics metrics(fonts[i]);
            painter.setFont(fonts[i]);
            painter.setPen(colours[i]);
            painter.drawText(
                QRect(x, top, columnWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(texts[static_cast<qsizetype>(i)], Qt::ElideRight, columnWidth));
        }
    }
}

} // namespace brisklane
