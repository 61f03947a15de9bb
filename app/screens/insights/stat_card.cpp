/*
 * Shows one figure with its optional change badge, and moves the badge under the value when the
 * card gets too narrow. minimumSizeHint() lets a layout shrink the card that far, and
 * resizeEvent() then picks the direction.
 */
#include "screens/insights/stat_card.h"

#include "components/text_style.h"

#include <QBoxLayout>
#include <QLabel>

namespace brisklane {

namespace {

// Serves as the spacing and in the width sum of resizeEvent(), which have to agree.
constexpr int valueToBadge = 10;

} // namespace

StatCard::StatCard(const QString& title, const QString& value,
                   const std::optional<ChangeBadge>& change, const QString& comparison,
                   QWidget* parent)
    : QFrame(parent)
    , m_title(styledLabel(title, TextStyle::muted))
    , m_value(styledLabel(value, TextStyle::display))
    , m_valueLine(new QBoxLayout(QBoxLayout::LeftToRight)) {
    setProperty("card", true);

    m_title->setObjectName(QStringLiteral("statTitle"));
    m_value->setObjectName(QStringLiteral("statValue"));
    m_value->setStyleSheet(QStringLiteral("font-weight: 700;"));
    auto* comparisonLabel = styledLabel(comparison, TextStyle::muted);
    comparisonLabel->setObjectName(QStringLiteral("statComparison"));
    comparisonLabel->setWordWrap(true);

    m_valueLine->setSpacing(valueToBadge);
    m_valueLine->addWidget(m_value);
    // Without a change m_badge stays null, which the size and resize code test before using it.
    if (change) {
        m_badge = new AppBadge(change->text, change->tone);
        m_badge->setObjectName(QStringLiteral("changeBadge"));
        m_valueLine->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    m_valueLine->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addLayout(m_valueLine);
    layout->addWidget(comparisonLabel);
    layout->addStretch(1);
}

// As narrow as its widest part, whichever way value and badge stand.
QSize StatCard::minimumSizeHint() const {
    // Takes the widest part, not the sum. The layout's own minimum would count value and badge
    // side by side, and the card could not become narrow enough to stack them.
    int widest = std::max(m_title->minimumSizeHint().width(), m_value->minimumSizeHint().width());
    if (m_badge)
        widest = std::max(widest, m_badge->minimumSizeHint().width());
    const QMargins margins = layout()->contentsMargins();
    return {widest + margins.left() + margins.right(), QFrame::minimumSizeHint().height()};
}

void StatCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (!m_badge)
        return;
    const QMargins margins = layout()->contentsMargins();
    // Uses size hints, which do not depend on the current direction, so the switch happens at one
    // width both ways. A value of 90 and a badge of 50 need 18 + 90 + 10 + 50 + 18 = 186: a card
    // of 190 keeps them side by side, one of 180 stacks them.
    const int besideWidth = margins.left() + m_value->sizeHint().width() + valueToBadge +
                            m_badge->sizeHint().width() + margins.right();
    m_valueLine->setDirection(width() >= besideWidth ? QBoxLayout::LeftToRight
                                                     : QBoxLayout::TopToBottom);
}

} // namespace brisklane
