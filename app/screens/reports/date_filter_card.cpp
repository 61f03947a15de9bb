/*
 * Lays out the date filter's buttons in one row and passes their clicks on as signals. The card
 * keeps no dates and no export state: its owner reacts to a signal, changes the real state and
 * calls showDates or showExporting to bring the buttons in line.
 */
#include "screens/reports/date_filter_card.h"

#include "components/header_action.h"
#include "components/text_style.h"
#include "models/iso_date.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brisklane {

namespace {

// The button is made without text; showDates supplies it.
QPushButton* dateButton(const QString& objectName) {
    auto* button =
        new QPushButton(themedIcon(QStringLiteral("calendar"), &AppTokens::textMuted), QString());
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

DateFilterCard::DateFilterCard(QWidget* parent)
    : QFrame(parent)
    , m_from(dateButton(QStringLiteral("fromDateButton")))
    , m_to(dateButton(QStringLiteral("toDateButton")))
    , m_clear(new QPushButton(QStringLiteral("Clear")))
    , m_export(headerAction(QStringLiteral("download"), QString(), "exportSalesButton")) {
    setObjectName(QStringLiteral("dateFilter"));
    setProperty("card", true);
    m_clear->setObjectName(QStringLiteral("clearDatesButton"));
    m_clear->setProperty("variant", "text");
    m_clear->setCursor(Qt::PointingHandCursor);

    connect(m_from, &QPushButton::clicked, this, &DateFilterCard::fromClicked);
    connect(m_to, &QPushButton::clicked, this, &DateFilterCard::toClicked);
    connect(m_clear, &QPushButton::clicked, this, &DateFilterCard::clearClicked);
    connect(m_export, &QPushButton::clicked, this, &DateFilterCard::exportClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(10);
    row->addWidget(styledLabel(QStringLiteral("Filter by date"), TextStyle::heading));
    row->addSpacing(6);
    row->addWidget(m_from);
    row->addWidget(m_to);
    row->addWidget(m_clear);
    row->addStretch(1);
    row->addWidget(m_export);

    // These two calls give the buttons their first texts, since the date and export buttons were
    // made with empty ones, and hide "Clear" until a date is set.
    showDates(std::nullopt, std::nullopt);
    showExporting(false);
}

// Each end is independent: with only the end date set, the buttons read "From" and that date, and
// "Clear" shows.
void DateFilterCard::showDates(const std::optional<QDate>& from, const std::optional<QDate>& to) {
    m_from->setText(from ? isoDate(from) : QStringLiteral("From"));
    m_to->setText(to ? isoDate(to) : QStringLiteral("To"));
    m_clear->setVisible(from || to);
}

void DateFilterCard::showExporting(bool exporting) {
    // A disabled button emits no clicked signal, so exportClicked cannot fire again until this is
    // called with false.
    m_export->setEnabled(!exporting);
    m_export->setText(exporting ? QStringLiteral("Exporting…")
                                : QStringLiteral("Export sales CSV"));
}

} // namespace brisklane
