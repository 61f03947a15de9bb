/*
 * Runs a return from choosing goods to the refund's confirmation in one dialog with two parts, of
 * which one is visible at a time. The constructor fills the inputs from the session's form. After
 * that each input change goes through takeInputs, which writes all inputs into the form, while
 * rebuild reads the session and updates the amount, the error, the button and the visible part.
 * rebuild never writes to an input, so the two cannot trigger each other in a loop. Sending is
 * left to the session.
 */
#include "screens/reports/return_dialog.h"

#include "common/wire_texts.h"
#include "components/app_check_box.h"
#include "components/error_banner.h"
#include "components/labelled_field.h"
#include "components/money.h"
#include "components/text_style.h"
#include "components/value_row.h"
#include "components/whole_number.h"
#include "models/business_settings.h"
#include "models/sale_return.h"
#include "sessions/return_session.h"
#include "state/app_state.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int returnDialogWidth = 440;

// Whatever is neither card nor transfer is labelled "Cash", so a new payment method needs its own
// case here.
QString methodLabel(std::string_view method) {
    if (method == wire::payments::card)
        return QStringLiteral("Card");
    if (method == wire::payments::transfer)
        return QStringLiteral("Transfer");
    return QStringLiteral("Cash");
}

QComboBox* choices(const QString& objectName) {
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// "Sold 3 · 2 left", or "Sold 3 · all returned".
QString leftText(const ReturnFormLine& line) {
    return QStringLiteral("Sold ") + wholeNumberText(line.sold) + QStringLiteral(" · ") +
           (line.left > 0 ? wholeNumberText(line.left) + QStringLiteral(" left")
                          : QStringLiteral("all returned"));
}

} // namespace

ReturnDialog::ReturnDialog(AppState& state, const SaleRecord& sale, QWidget* parent)
    : QDialog(parent)
    , m_session(new ReturnSession(state, sale, this))
    , m_symbol(currencySymbolOf(state.settings()))
    , m_reason(choices(QStringLiteral("returnReason")))
    , m_note(new QLineEdit)
    , m_noteField(new LabelledField(QStringLiteral("Note"), m_note))
    , m_method(choices(QStringLiteral("refundMethod")))
    , m_refund(styledLabel(QString(), TextStyle::heading))
    , m_error(new ErrorBanner)
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
    , m_send(new QPushButton)
    , m_formPart(new QWidget)
    , m_donePart(new QWidget)
    , m_doneTitle(styledLabel(QString(), TextStyle::heading))
    , m_slipStatus(styledLabel(QString(), TextStyle::muted)) {
    setObjectName(QStringLiteral("returnDialog"));
    setWindowTitle(QStringLiteral("Return items"));
    setModal(true);
    setFixedWidth(returnDialogWidth);
    // The session must already hold a form at this point; takeInputs and rebuild dereference it
    // unchecked as well.
    const ReturnForm& form = *m_session->form().form();

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(12);
    lines->setVerticalSpacing(8);
    lines->setColumnStretch(0, 1);
    for (qsizetype i = 0; i < form.lines.size(); ++i) {
        const ReturnFormLine& line = form.lines[i];
        auto* name = new QLabel(line.name);
        name->setWordWrap(true);
        auto* left = styledLabel(leftText(line), TextStyle::muted);
        left->setObjectName(QStringLiteral("returnLeft"));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(name);
        texts->addWidget(left);
        auto* quantity = new QSpinBox;
        quantity->setObjectName(QStringLiteral("returnQuantity"));
        // With 3 sold and 2 left the box accepts 0 to 2. With nothing left the range is 0 to 0,
        // and the box and its stock choice are disabled, though the line stays visible.
        quantity->setRange(0, static_cast<int>(line.left));
        quantity->setEnabled(line.left > 0);
        auto* restock = new AppCheckBox(QStringLiteral("Back to stock"));
        restock->setObjectName(QStringLiteral("restockBox"));
        restock->setChecked(line.restock);
        restock->setEnabled(line.left > 0);
        const int row = static_cast<int>(i);
        lines->addLayout(texts, row, 0);
        lines->addWidget(quantity, row, 1);
        lines->addWidget(restock, row, 2);
        // Both lists grow once per line, in the form's order, because takeInputs finds a line's
        // inputs by its index.
        m_quantities.push_back(quantity);
        m_restocks.push_back(restock);
        // Connected only after the range and the check mark are set. A signal during that setup
        // would run takeInputs while the lists are still shorter than the form's lines, and it
        // would index past their end.
        connect(quantity, &QSpinBox::valueChanged, this, &ReturnDialog::takeInputs);
        connect(restock, &QCheckBox::toggled, this, &ReturnDialog::takeInputs);
    }

    for (const std::string_view reason : wire::returnReasons::all) {
        // A string_view need not end in a zero byte, so the length is passed along.
        const QString value = QString::fromLatin1(reason.data(), reason.size());
        // The label is for the user, and the wire value travels as the item's data, which is what
        // takeInputs reads back; labels can be reworded without changing what the form holds.
        m_reason->addItem(returnReasonLabel(value), value);
    }
    // findData gives -1 for a value that is not in the list, which leaves the box with nothing
    // selected. Like the method below, this is set before the signals are connected, so
    // preselecting does not count as user input.
    m_reason->setCurrentIndex(m_reason->findData(form.reason));
    for (const std::string_view method : wire::payments::ofSale)
        m_method->addItem(methodLabel(method), QString::fromLatin1(method.data(), method.size()));
    m_method->setCurrentIndex(m_method->findData(form.refundMethod));
    m_note->setObjectName(QStringLiteral("returnNote"));
    m_note->setPlaceholderText(QStringLiteral("Why did the goods come back?"));
    connect(m_reason, &QComboBox::currentIndexChanged, this, &ReturnDialog::takeInputs);
    connect(m_method, &QComboBox::currentIndexChanged, this, &ReturnDialog::takeInputs);
    connect(m_note, &QLineEdit::textChanged, this, &ReturnDialog::takeInputs);

    m_refund->setObjectName(QStringLiteral("refundAmount"));
    m_error->setObjectName(QStringLiteral("returnError"));
    m_cancel->setObjectName(QStringLiteral("cancelReturnButton"));
    m_send->setObjectName(QStringLiteral("refundButton"));
    m_send->setProperty("variant", "primary");
    for (QPushButton* button : {m_cancel, m_send}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click carries no data: the session submits the form as takeInputs last left it.
    connect(m_send, &QPushButton::clicked, m_session, &ReturnSession::submit);

    auto* refundRow = new QHBoxLayout;
    refundRow->addWidget(styledLabel(QStringLiteral("Refund"), TextStyle::heading));
    refundRow->addStretch(1);
    refundRow->addWidget(m_refund);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_send, 2);

    auto* formLayout = new QVBoxLayout(m_formPart);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(10);
    formLayout->addLayout(lines);
    formLayout->addWidget(divider());
    formLayout->addWidget(new LabelledField(QStringLiteral("Reason"), m_reason));
    formLayout->addWidget(m_noteField);
    formLayout->addWidget(new LabelledField(QStringLiteral("Refund method"), m_method));
    formLayout->addLayout(refundRow);
    formLayout->addWidget(m_error);
    formLayout->addLayout(buttons);

    m_doneTitle->setObjectName(QStringLiteral("returnDoneTitle"));
    m_slipStatus->setObjectName(QStringLiteral("refundSlipStatus"));
    m_slipStatus->setWordWrap(true);
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("doneReturnButton"));
    done->setMinimumHeight(40);
    done->setCursor(Qt::PointingHandCursor);
    // Leaves through accept, so a finished return closes with the accepted result while Cancel
    // gives the rejected one.
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    auto* doneLayout = new QVBoxLayout(m_donePart);
    doneLayout->setContentsMargins(0, 0, 0, 0);
    doneLayout->setSpacing(10);
    doneLayout->addWidget(m_doneTitle);
    doneLayout->addWidget(m_slipStatus);
    doneLayout->addWidget(done);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 20);
    layout->setSpacing(10);
    layout->addWidget(styledLabel(QStringLiteral("Return items"), TextStyle::heading));
    layout->addWidget(styledLabel(sale.createdAt, TextStyle::muted));
    layout->addWidget(m_formPart);
    layout->addWidget(m_donePart);

    connect(m_session, &ReturnSession::changed, this, &ReturnDialog::rebuild);
    // Has to follow the layouts above: they give both parts a parent, and showing a widget that
    // has none would open it as a separate window.
    rebuild();
}

// Cancel, Escape and the window's close button all end up here. While the return is being saved
// the call does nothing, so the dialog stays open to show the outcome or the error.
void ReturnDialog::reject() {
    if (!m_session->form().isSaving())
        QDialog::reject();
}

// The inputs are what the user chose; the form follows them.
void ReturnDialog::takeInputs() {
    // Works on a copy of the whole form and hands it back in one edit, so the session is never
    // given a half-updated form, and fields without an input here keep their values.
    ReturnForm form = *m_session->form().form();
    for (qsizetype i = 0; i < form.lines.size(); ++i) {
        form.lines[i].quantity = m_quantities[i]->value();
        form.lines[i].restock = m_restocks[i]->isChecked();
    }
    form.reason = m_reason->currentData().toString();
    form.note = m_note->text();
    form.refundMethod = m_method->currentData().toString();
    m_session->form().edit(std::move(form));
}

void ReturnDialog::rebuild() {
    const FormSession<ReturnForm>& progress = m_session->form();
    const ReturnForm& form = *progress.form();
    const QString refund = money(form.refund(), m_symbol);
    const bool saving = progress.isSaving();
    m_refund->setText(refund);
    // Hiding the field does not clear it, so text typed earlier is there again when the user
    // returns to this reason.
    m_noteField->setVisible(form.reason == QLatin1String(wire::returnReasons::other));
    m_error->setMessage(progress.error());
    m_send->setText(saving ? QStringLiteral("Processing…") : QStringLiteral("Refund ") + refund);
    // Disabling the part disables everything inside it, including Cancel and the refund button, so
    // nothing can be edited or sent twice during a save.
    m_formPart->setEnabled(!saving);

    // Once a return is recorded, the form gives way to the closing part, whose title takes the
    // total from the record and not from the form.
    const auto& recorded = m_session->recorded();
    m_formPart->setVisible(!recorded);
    m_donePart->setVisible(recorded.has_value());
    if (recorded)
        m_doneTitle->setText(QStringLiteral("Refunded ") + money(recorded->refundTotal, m_symbol));
    // The slip's progress can arrive in later changes; until there is one, the status label keeps
    // its empty text.
    if (const auto& slip = m_session->slipPrint())
        m_slipStatus->setText(slip->text(ReceiptPrint::Job::refundSlip));
}

} // namespace brisklane
