/*
 * Shows the monthly attendance counts as one line per staff member, with a coloured chip for each
 * count. The constructor builds the fixed frame of title, button, empty notice and a nested layout
 * for the lines. setMonth() and showReport() then fill it independently of each other, so the
 * owner has to call both when the month changes. The card computes nothing and only passes the
 * button's click on.
 */
#include "screens/attendance/monthly_report_card.h"

#include "components/elided_label.h"
#include "components/text_style.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

/// A count in its colour on the same colour at 12 % opacity.
QLabel* chip(const QString& text, const QColor& colour, const char* name) {
    QColor background = colour;
    // Only the copy is made translucent, about 30 of 255; the text keeps the full colour.
    background.setAlphaF(0.12f);
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    // HexArgb writes the alpha into the style sheet; the default colour name would drop it and
    // give a solid background.
    label->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px; "
                                        "padding: 3px 8px; font-weight: 600;")
                             .arg(colour.name(QColor::HexArgb), background.name(QColor::HexArgb)));
    return label;
}

QWidget* reportRow(const AttendanceReportRow& row, const AppTokens& t) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("reportRow"));
    auto* name =
        new ElidedLabel(row.staffName + QStringLiteral(" (") + row.staffCode + QStringLiteral(")"));
    name->setObjectName(QStringLiteral("reportStaff"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));

    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->setSpacing(8);
    // The name takes all spare width and is elided when short of room, so the chips keep their
    // size.
    layout->addWidget(name, 1);
    layout->addWidget(
        chip(QString::number(row.daysPresent) + QStringLiteral(" present"), t.success, "present"));
    layout->addWidget(
        chip(QString::number(row.daysLate) + QStringLiteral(" late"), t.warning, "late"));
    layout->addWidget(chip(QString::number(row.daysLeftEarly) + QStringLiteral(" left early"),
                           t.warning, "leftEarly"));
    layout->addWidget(
        chip(QString::number(row.daysAbsent) + QStringLiteral(" absent"), t.danger, "absent"));
    return line;
}

} // namespace

MonthlyReportCard::MonthlyReportCard(QWidget* parent)
    : QFrame(parent)
    , m_title(styledLabel(QString(), TextStyle::heading))
    , m_empty(styledLabel(QStringLiteral("No staff records yet."), TextStyle::muted))
    , m_rows(new QVBoxLayout) {
    setObjectName(QStringLiteral("monthlyReportCard"));
    setProperty("card", true);
    m_title->setObjectName(QStringLiteral("reportTitle"));
    m_empty->setObjectName(QStringLiteral("noReportLabel"));
    m_empty->setContentsMargins(18, 4, 18, 8);

    auto* change = new QPushButton(themedIcon(QStringLiteral("calendar"), &AppTokens::text),
                                   QStringLiteral("Change month"));
    change->setObjectName(QStringLiteral("changeMonthButton"));
    change->setCursor(Qt::PointingHandCursor);
    connect(change, &QPushButton::clicked, this, &MonthlyReportCard::changeMonthClicked);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(18, 0, 18, 0);
    header->addWidget(m_title, 1);
    header->addWidget(change);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 10);
    layout->setSpacing(10);
    layout->addLayout(header);
    // Sits outside m_rows, so clearing the rows does not delete it. It is visible until the first
    // showReport() with rows.
    layout->addWidget(m_empty);
    layout->addLayout(m_rows);
}

// The text is shown as given, without parsing or checking.
void MonthlyReportCard::setMonth(const QString& month) {
    m_title->setText(QStringLiteral("Monthly report — ") + month);
}

void MonthlyReportCard::showReport(const QList<AttendanceReportRow>& rows) {
    // takeAt() hands the item over to the caller, and deleting an item does not delete its widget,
    // so both go here. Index 0 is taken until the layout returns null, which covers the dividers
    // too.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Read once per call and written into each chip's style sheet, so a theme change shows only
    // after another showReport().
    const AppTokens t = tokensOf();
    for (const AttendanceReportRow& row : rows) {
        m_rows->addWidget(reportRow(row, t));
        // The last row gets one as well: 3 rows make 6 items.
        m_rows->addWidget(divider());
    }
    m_empty->setVisible(rows.isEmpty());
}

} // namespace brisklane
