/*
 * Shows the shifts of the reports' date range as a card of rows. A change in the reports hands the
 * range to the list's own session, and a change in that session rebuilds the heading, the message
 * and all the rows. "Details" on a row opens the shift's breakdown over the page.
 */
#include "screens/reports/shifts_list.h"

#include "components/cash_difference.h"
#include "components/row_button.h"
#include "components/text_style.h"
#include "models/business_settings.h"
#include "screens/reports/shift_detail_dialog.h"
#include "sessions/reports_session.h"
#include "sessions/shifts_list_session.h"
#include "state/app_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

// m_rows has to be declared before m_rowsLayout in the class: members are initialised in
// declaration order, and the layout is constructed on that widget.
ShiftsList::ShiftsList(AppState& state, ReportsSession& reports, QWidget* parent)
    : QFrame(parent)
    , m_state(state)
    , m_session(new ShiftsListSession(state, this))
    , m_heading(styledLabel(QString(), TextStyle::heading))
    , m_empty(styledLabel(QStringLiteral("No shifts in this range."), TextStyle::muted))
    , m_rows(new QWidget)
    , m_rowsLayout(new QVBoxLayout(m_rows)) {
    setObjectName(QStringLiteral("shiftsList"));
    setProperty("card", true);
    m_heading->setObjectName(QStringLiteral("shiftsHeading"));
    m_empty->setObjectName(QStringLiteral("noShiftsLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(10);
    layout->addWidget(m_heading);
    layout->addWidget(m_empty);
    layout->addWidget(m_rows);

    // Connected before the first showRange below, so that a change it signals at once is not
    // missed.
    connect(m_session, &ShiftsListSession::changed, this, &ShiftsList::rebuild);
    connect(&reports, &ReportsSession::changed, this,
            [this, &reports] { m_session->showRange(reports.fromDate(), reports.toDate()); });
    // Gives the card its heading and message from the session's starting state, before a range has
    // been requested.
    rebuild();
    m_session->showRange(reports.fromDate(), reports.toDate());
}

void ShiftsList::rebuild() {
    const auto& shifts = m_session->shifts();
    m_heading->setText(QStringLiteral("Shifts (") + QString::number(shifts.size()) +
                       QStringLiteral(")"));
    // One label serves both cases: an error replaces the "no shifts" text and is shown even when
    // there are rows below it.
    m_empty->setText(m_session->error().value_or(QStringLiteral("No shifts in this range.")));
    m_empty->setVisible(shifts.isEmpty() || m_session->error());
    // takeAt only detaches the layout item, and deleting the item would leave its widget alive on
    // m_rows, so both are deleted, the widget first while the item can still name it.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString symbol = currencySymbolOf(m_state.settings());
    for (const Shift& shift : shifts)
        m_rowsLayout->addWidget(rowOf(shift, symbol));
}

// The row is returned without a parent; adding it to m_rowsLayout makes it a child of m_rows.
QWidget* ShiftsList::rowOf(const Shift& shift, const QString& currencySymbol) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("shiftRow"));
    auto* who = new QLabel(shift.openedByName + QStringLiteral(" · till ") + shift.terminalId);
    who->setObjectName(QStringLiteral("shiftOpenedBy"));
    auto* when = styledLabel(QLocale().toString(shift.openedAt.toLocalTime(), QLocale::ShortFormat),
                             TextStyle::muted);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(who);
    text->addWidget(when);

    auto* difference = new QLabel;
    difference->setObjectName(QStringLiteral("shiftDifference"));
    // Three outcomes: the cash difference when there is one, "Open" for a shift still running, and
    // blank for a closed shift without a difference.
    if (shift.difference)
        showCashDifference(difference, *shift.difference, currencySymbol);
    else
        difference->setText(shift.isOpen() ? QStringLiteral("Open") : QString());
    auto* details = rowButton(QStringLiteral("Details"), QStringLiteral("shiftDetailsButton"));
    // The lambda keeps its own copy of the shift, so a click does not depend on the session's list
    // staying as it was.
    connect(details, &QPushButton::clicked, this, [this, shift] { openDetail(shift); });

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(text, 1);
    layout->addWidget(difference);
    layout->addWidget(details);
    return row;
}

// open() returns at once, so the dialog is on the heap and deletes itself when closed. Its parent
// is the list and not the row, so a rebuild meanwhile leaves it open.
void ShiftsList::openDetail(const Shift& shift) {
    auto* dialog = new ShiftDetailDialog(shift, currencySymbolOf(m_state.settings()), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace brisklane
