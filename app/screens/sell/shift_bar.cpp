/*
 * Shows the state of the till's shift in the page header and offers the actions that fit it. The
 * bar keeps no copy of the shift: showShift() reads the session anew and sets text and visibility,
 * so it has to be called after each change. Clicks are only passed on as signals, and the owner
 * decides what they open.
 */
#include "screens/sell/shift_bar.h"

#include "components/app_badge.h"
#include "components/header_action.h"
#include "components/money.h"
#include "components/text_style.h"
#include "sessions/shift_session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace brisklane {

ShiftBar::ShiftBar(ShiftSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_needed(new AppBadge(QStringLiteral("Open a shift to sell"), BadgeTone::warning))
    , m_status(styledLabel(QString(), TextStyle::muted))
    , m_open(headerAction(QStringLiteral("point_of_sale"), QStringLiteral("Open shift"),
                          "openShiftButton"))
    , m_cash(headerAction(QStringLiteral("sync"), QStringLiteral("Cash in / out"),
                          "cashMovementButton"))
    , m_close(
          headerAction(QStringLiteral("lock"), QStringLiteral("Close shift"), "closeShiftButton")) {
    setObjectName(QStringLiteral("shiftBar"));
    m_needed->setObjectName(QStringLiteral("shiftNeededBadge"));
    m_status->setObjectName(QStringLiteral("shiftStatus"));
    m_open->setProperty("variant", "filled");
    connect(m_open, &QPushButton::clicked, this, &ShiftBar::openClicked);
    connect(m_cash, &QPushButton::clicked, this, &ShiftBar::cashClicked);
    connect(m_close, &QPushButton::clicked, this, &ShiftBar::closeClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_needed);
    layout->addWidget(m_status);
    layout->addWidget(m_open);
    layout->addWidget(m_cash);
    layout->addWidget(m_close);
}

void ShiftBar::showShift(const QString& currencySymbol) {
    const auto& shift = m_session.shift();
    // An empty shift may only mean that nothing has loaded yet, so Open shift also waits for this.
    const bool known = m_session.isLoaded();
    m_needed->setVisible(m_session.needsShift());
    m_status->setVisible(shift.has_value());
    // The text is built only from an existing shift; otherwise the label is hidden and its old
    // text does not matter.
    if (shift)
        m_status->setText(
            QStringLiteral("Shift open since ") +
            QLocale().toString(shift->openedAt.toLocalTime().time(), QLocale::ShortFormat) +
            QStringLiteral(" · float ") + money(shift->openingFloat, currencySymbol));
    // Open shift and the Cash in / out and Close shift pair exclude each other; before loading,
    // with no shift, all three stay hidden.
    m_open->setVisible(known && !shift);
    m_cash->setVisible(shift.has_value());
    m_close->setVisible(shift.has_value());
}

} // namespace brisklane
