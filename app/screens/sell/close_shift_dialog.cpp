/*
 * Runs the closing of a shift in two stages within one dialog: a card that takes the counted cash
 * and a note, then a panel with the resulting figures. Saving the card calls close() on the
 * session, whose shiftClosed signal makes showClosed() fill the panel and swap it in for the card.
 * The state of the printed report follows separately, through reportPrintChanged. Both slots read
 * the session afresh, so the session must outlive the dialog.
 */
#include "screens/sell/close_shift_dialog.h"

#include "components/cash_difference.h"
#include "components/labelled_field.h"
#include "components/money.h"
#include "components/text_style.h"
#include "models/receipt_print.h"
#include "screens/sell/form_dialog.h"
#include "sessions/shift_session.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace brisklane {

namespace {

constexpr int closeFieldWidth = 280;

// Makes a right-aligned label so that the amounts line up in their column. It has no parent yet;
// the layout it is later added to gives it one.
QLabel* figure(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The currency symbol is moved into m_symbol here, so the parameter must not be read in the body.
// m_count is set only in the body, once the card exists.
CloseShiftDialog::CloseShiftDialog(ShiftSession& session, QString currencySymbol, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_symbol(std::move(currencySymbol))
    , m_result(new QFrame)
    , m_expected(figure("expectedCashValue"))
    , m_counted(figure("countedCashValue"))
    , m_difference(figure("cashDifferenceValue"))
    , m_print(styledLabel(QString(), TextStyle::muted)) {
    setObjectName(QStringLiteral("closeShiftDialog"));
    setWindowTitle(QStringLiteral("Close shift"));
    session.startClosing();
    auto& form = session.closeForm();
    auto* card = new FormCard(
        {QStringLiteral("Close shift"), QStringLiteral("Close shift"), QStringLiteral("Closing…")},
        {"closeShiftCard", "closeShiftError", "confirmCloseShiftButton", "cancelCloseShiftButton"});
    // Kept so that showClosed() can hide the whole input stage at once.
    m_count = card;
    QLineEdit* counted = formInput(this, form, &CloseShiftForm::countedCash, "countedCashInput");
    counted->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QLineEdit* note = formInput(this, form, &CloseShiftForm::note, "closeNoteInput");
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(formFieldGap);
    column->addWidget(
        sizedField(QStringLiteral("Cash counted in the drawer"), counted, closeFieldWidth));
    column->addWidget(sizedField(QStringLiteral("Note (optional)"), note, closeFieldWidth));
    card->addFields(fields);
    // The close shows its figures here instead of closing the dialog.
    bindFormDialog(
        this, card, form, [&session] { session.close(); }, [] {});

    m_result->setObjectName(QStringLiteral("closedShiftFigures"));
    m_result->setProperty("card", true);
    m_print->setObjectName(QStringLiteral("shiftReportPrintStatus"));
    m_print->setWordWrap(true);
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("closedShiftDoneButton"));
    done->setProperty("variant", "filled");
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    const std::pair<QString, QLabel*> rows[] = {
        {QStringLiteral("Expected cash"), m_expected},
        {QStringLiteral("Counted cash"), m_counted},
        {QStringLiteral("Difference"), m_difference},
    };
    // Caption and value share a row because the counter moves on only with the value: "Expected
    // cash" and its amount both go to row 0, then "Counted cash" starts at row 1.
    int at = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(new QLabel(label), at, 0);
        grid->addWidget(value, at++, 1);
    }
    auto* result = new QVBoxLayout(m_result);
    result->setContentsMargins(20, 18, 20, 20);
    result->setSpacing(14);
    result->addWidget(styledLabel(QStringLiteral("Shift closed"), TextStyle::heading));
    result->addLayout(grid);
    result->addWidget(m_print);
    result->addWidget(done, 0, Qt::AlignLeft);
    // The dialog has a layout only because bindFormDialog() installed one, so this must come after
    // that call. The panel goes below the card and stays hidden until the shift is closed.
    layout()->addWidget(m_result);
    m_result->hide();

    connect(&session, &ShiftSession::shiftClosed, this, &CloseShiftDialog::showClosed);
    connect(&session, &ShiftSession::reportPrintChanged, this, &CloseShiftDialog::showPrint);
    counted->setFocus();
}

// Turns the dialog from counting to results. The dialog stays open afterwards, until "Done"
// accepts it or the cashier dismisses it.
void CloseShiftDialog::showClosed() {
    const auto& closed = m_session.closedShift();
    // Tests whether there is a value, not whether it is zero: an amount of 0 is shown as money,
    // and only a missing one becomes a dash.
    const auto amount = [this](const std::optional<double>& value) {
        return value ? money(*value, m_symbol) : QStringLiteral("—");
    };
    m_expected->setText(amount(closed ? closed->expectedCash : std::nullopt));
    m_counted->setText(amount(closed ? closed->countedCash : std::nullopt));
    if (closed && closed->difference)
        showCashDifference(m_difference, *closed->difference, m_symbol);
    else
        m_difference->setText(QStringLiteral("—"));
    m_count->hide();
    m_result->show();
    // Fills in the print status straight away, so the panel does not depend on a later
    // reportPrintChanged to show it.
    showPrint();
}

void CloseShiftDialog::showPrint() {
    m_print->setText(m_session.reportPrint().text(ReceiptPrint::Job::shiftReport));
}

} // namespace brisklane
