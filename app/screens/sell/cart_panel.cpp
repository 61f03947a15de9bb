/*
 * Shows a sale's cart and writes what the user enters back into it. The cart is held by reference,
 * so it must outlive the panel, which adds only widgets, the currency symbol, the tax rate and the
 * busy flag. An edit goes into the cart first, then the parts that depend on it are redrawn and
 * cartEdited is emitted. Nothing here watches the cart, so whoever changes it from outside has to
 * call refresh. Holding, charging and opening held sales are just passed on as signals.
 */
#include "screens/sell/cart_panel.h"

#include "common/wire_texts.h"
#include "components/elided_label.h"
#include "components/error_banner.h"
#include "components/input_text.h"
#include "components/money.h"
#include "components/text_style.h"
#include "models/business_settings.h"
#include "models/sale_cart.h"
#include "models/transfer_bank.h"
#include "theme/icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brisklane {

namespace {

constexpr int amountInputWidth = 120;
constexpr int quantityWidth = 58;

// These are the item data of the method combo, are written to the cart from there and are compared
// again in showPayment, so all these places must use the same texts.
const QString cash = QString::fromLatin1(wire::payments::cash);
const QString transfer = QString::fromLatin1(wire::payments::transfer);
const QString split = QString::fromLatin1(wire::payments::split);

QLineEdit* cartAmountInput(const char* name) {
    auto* input = lineInput(name);
    input->setAlignment(Qt::AlignRight);
    input->setFixedWidth(amountInputWidth);
    input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input;
}

QLabel* valueLabel(const char* name, const char* textStyle = nullptr) {
    auto* label = textStyle ? styledLabel(QString(), textStyle) : new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

/// A labelled input or drop-down stacked in a column, as the forms show them.
QVBoxLayout* fieldColumn(QWidget* owner, QLabel* caption, QWidget* field) {
    // Installed on the owner, which so becomes the parent of the caption and the field. The column
    // is returned for callers that append to it, as the change due and the prescription hint are.
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(caption);
    column->addWidget(field);
    return column;
}

// For a caption that stays as it is. The bank field uses the other overload, because showPayment
// changes its caption and needs the label.
QVBoxLayout* fieldColumn(QWidget* owner, const QString& label, QWidget* field) {
    return fieldColumn(owner, styledLabel(label, TextStyle::fieldLabel), field);
}

} // namespace

CartPanel::CartPanel(SaleCart& cart, QWidget* parent)
    : QFrame(parent)
    , m_cart(cart)
    , m_symbol(defaultCurrencySymbol)
    , m_title(styledLabel(QStringLiteral("Cart"), TextStyle::heading))
    , m_heldSales(new QPushButton(themedIcon(QStringLiteral("pause"), &AppTokens::text),
                                  QStringLiteral("Held sales")))
    , m_empty(styledLabel(QStringLiteral("Cart is empty."), TextStyle::muted))
    , m_lines(new QVBoxLayout)
    , m_error(new ErrorBanner)
    , m_hold(new QPushButton(themedIcon(QStringLiteral("pause"), &AppTokens::text),
                             QStringLiteral("Hold")))
    , m_charge(new QPushButton) {
    setObjectName(QStringLiteral("cartPanel"));
    setProperty("card", true);

    m_title->setObjectName(QStringLiteral("cartTitle"));
    m_heldSales->setObjectName(QStringLiteral("heldSalesButton"));
    m_heldSales->setCursor(Qt::PointingHandCursor);
    connect(m_heldSales, &QPushButton::clicked, this, &CartPanel::heldSalesClicked);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_heldSales);

    m_empty->setObjectName(QStringLiteral("emptyCartLabel"));
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(10);

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 4, 0);
    bodyLayout->setSpacing(14);
    bodyLayout->addWidget(m_empty);
    bodyLayout->addLayout(m_lines);
    bodyLayout->addWidget(divider());
    bodyLayout->addWidget(buildTotals());
    bodyLayout->addWidget(buildPayment());
    bodyLayout->addStretch(1);

    // The lines, totals and payment scroll together, while the title, error and buttons lie
    // outside and stay in view however long the cart grows.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    m_error->setObjectName(QStringLiteral("cartError"));
    m_hold->setObjectName(QStringLiteral("holdButton"));
    m_hold->setMinimumHeight(44);
    m_charge->setObjectName(QStringLiteral("chargeButton"));
    m_charge->setProperty("variant", "filled");
    m_charge->setMinimumHeight(44);
    for (QPushButton* button : {m_hold, m_charge})
        button->setCursor(Qt::PointingHandCursor);
    connect(m_hold, &QPushButton::clicked, this, &CartPanel::holdClicked);
    connect(m_charge, &QPushButton::clicked, this, &CartPanel::chargeClicked);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addWidget(m_hold);
    actions->addWidget(m_charge, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(titleRow);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_error);
    layout->addLayout(actions);

    refresh();
}

CartPanel::~CartPanel() {
    // A focused input reports editingFinished while the children are destroyed, after this
    // panel has stopped being one.
    for (QLineEdit* input : findChildren<QLineEdit*>())
        input->disconnect(this);
}

// Creates members that refresh and showAmounts write to, so it has to run before either of them,
// as does buildPayment.
QWidget* CartPanel::buildTotals() {
    m_subtotal = valueLabel("subtotalValue");
    m_discount = cartAmountInput("discountInput");
    m_vatLabel = new QLabel;
    m_vatLabel->setObjectName(QStringLiteral("vatLabel"));
    m_vat = valueLabel("vatValue");
    m_consumption = cartAmountInput("consumptionInput");
    m_total = valueLabel("totalValue", TextStyle::heading);
    connectInput(m_discount, &SaleCart::discountInput);
    connectInput(m_consumption, &SaleCart::consumptionInput);

    auto* totals = new QWidget;
    auto* grid = new QGridLayout(totals);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    const std::pair<QLabel*, QWidget*> rows[] = {
        {new QLabel(QStringLiteral("Subtotal")), m_subtotal},
        {new QLabel(QStringLiteral("Discount")), m_discount},
        {m_vatLabel, m_vat},
        {new QLabel(QStringLiteral("Consumption charge")), m_consumption},
        {styledLabel(QStringLiteral("Total"), TextStyle::heading), m_total},
    };
    // A label is placed at the current row and the call for its value then steps the number, so
    // each pair shares a row: Subtotal gets row 0 and Total row 4.
    int at = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(label, at, 0);
        grid->addWidget(value, at++, 1, Qt::AlignRight);
    }
    return totals;
}

// Makes all the sections at once and leaves it to showPayment to show those the method needs, so
// changing the method creates and deletes no inputs.
QWidget* CartPanel::buildPayment() {
    m_method = new QComboBox;
    m_method->setObjectName(QStringLiteral("paymentMethodCombo"));
    m_method->addItem(QStringLiteral("Cash"), cash);
    m_method->addItem(QStringLiteral("Card"), QStringLiteral("CARD"));
    m_method->addItem(QStringLiteral("Transfer"), transfer);
    m_method->addItem(QStringLiteral("Split"), split);
    // activated is sent for a user's choice but not for setCurrentIndex, so refresh can set the
    // combo without ending up here.
    connect(m_method, &QComboBox::activated, this, [this](int index) {
        m_cart.paymentMethod = m_method->itemData(index).toString();
        showPayment();
        showAmounts();
        emit cartEdited();
    });

    m_tendered = new QLineEdit;
    m_tendered->setObjectName(QStringLiteral("tenderedInput"));
    m_tendered->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connectInput(m_tendered, &SaleCart::tenderedInput);
    m_changeDue = styledLabel(QString(), TextStyle::muted);
    m_changeDue->setObjectName(QStringLiteral("changeDueLabel"));
    m_cashSection = new QWidget;
    fieldColumn(m_cashSection, QStringLiteral("Amount tendered"), m_tendered)
        ->addWidget(m_changeDue);

    m_bank = new QComboBox;
    m_bank->setObjectName(QStringLiteral("bankCombo"));
    m_bank->addItems(bankList());
    m_bank->setPlaceholderText(QStringLiteral("Choose a bank"));
    m_bank->setMaxVisibleItems(12);
    connect(m_bank, &QComboBox::activated, this, [this](int index) {
        m_cart.selectedBank = m_bank->itemText(index);
        showPayment();
        emit cartEdited();
    });
    m_otherBank = new QLineEdit;
    m_otherBank->setObjectName(QStringLiteral("otherBankInput"));
    connectInput(m_otherBank, &SaleCart::otherBankInput);
    m_otherBankSection = new QWidget;
    fieldColumn(m_otherBankSection, QStringLiteral("Bank name"), m_otherBank);
    m_transferSection = new QWidget;
    m_bankCaption = styledLabel(QString(), TextStyle::fieldLabel);
    fieldColumn(m_transferSection, m_bankCaption, m_bank)->addWidget(m_otherBankSection);

    m_prescription = new QLineEdit;
    m_prescription->setObjectName(QStringLiteral("prescriptionInput"));
    connectInput(m_prescription, &SaleCart::prescriptionInput);
    m_prescriptionSection = new QWidget;
    auto* hint = styledLabel(QStringLiteral("Required for prescription-only items in this cart."),
                             TextStyle::faint);
    hint->setWordWrap(true);
    fieldColumn(m_prescriptionSection, QStringLiteral("Prescription / doctor reference"),
                m_prescription)
        ->addWidget(hint);

    auto* payment = new QWidget;
    auto* column = new QVBoxLayout(payment);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* method = new QWidget;
    fieldColumn(method, QStringLiteral("Payment method"), m_method);
    for (QWidget* section :
         {method, buildSplit(), m_cashSection, m_transferSection, m_prescriptionSection})
        column->addWidget(section);
    return payment;
}

// A split payment's card and transfer parts; what they leave of the total is cash.
QWidget* CartPanel::buildSplit() {
    m_cardPart = cartAmountInput("cardPartInput");
    m_transferPart = cartAmountInput("transferPartInput");
    connectInput(m_cardPart, &SaleCart::cardPartInput);
    connectInput(m_transferPart, &SaleCart::transferPartInput);
    m_cashPart = valueLabel("cashPartValue");

    m_splitSection = new QWidget;
    auto* grid = new QGridLayout(m_splitSection);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    const std::pair<QString, QWidget*> rows[] = {
        {QStringLiteral("Card part"), m_cardPart},
        {QStringLiteral("Transfer part"), m_transferPart},
        {QStringLiteral("Cash part"), m_cashPart},
    };
    int at = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(new QLabel(label), at, 0);
        grid->addWidget(value, at++, 1, Qt::AlignRight);
    }
    return m_splitSection;
}

// Ties an input to one of the cart's text fields through a member pointer, so one slot serves them
// all. The text is stored as typed and turning it into amounts is left to the cart. textEdited
// isn't sent for setText, so text set by the program causes no cartEdited.
void CartPanel::connectInput(QLineEdit* input, QString SaleCart::*field) {
    connect(input, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        m_cart.*field = text;
        showAmounts();
        emit cartEdited();
    });
}

void CartPanel::setContext(const QString& currencySymbol, double taxRate) {
    m_symbol = currencySymbol;
    m_taxRate = taxRate;
    refresh();
}

// A count of 0 gives "Held sales" and a count of 3 gives "Held (3)".
void CartPanel::setHeldCount(int count) {
    m_heldSales->setText(count < 1 ? QStringLiteral("Held sales")
                                   : QStringLiteral("Held (%1)").arg(count));
}

// The charge button's text and the enabled state of both buttons depend on the flag, and
// showAmounts sets them.
void CartPanel::setBusy(bool busy) {
    m_busy = busy;
    showAmounts();
}

void CartPanel::setError(const std::optional<QString>& error) {
    m_error->setMessage(error);
}

// Redraws the whole panel from the cart and emits no cartEdited, so a listener of that signal can
// call it without starting a loop.
void CartPanel::refresh() {
    m_title->setText(m_cart.resumedHeldSaleId ? QStringLiteral("Cart (resumed)")
                                              : QStringLiteral("Cart"));
    syncLines();
    m_empty->setVisible(m_cart.isEmpty());
    showInputText(m_discount, m_cart.discountInput);
    showInputText(m_consumption, m_cart.consumptionInput);
    showInputText(m_tendered, m_cart.tenderedInput);
    showInputText(m_otherBank, m_cart.otherBankInput);
    showInputText(m_cardPart, m_cart.cardPartInput);
    showInputText(m_transferPart, m_cart.transferPartInput);
    showInputText(m_prescription, m_cart.prescriptionInput);
    // findData gives -1 for a method that has no entry; max turns that into 0, so the combo shows
    // Cash.
    m_method->setCurrentIndex(std::max(0, m_method->findData(m_cart.paymentMethod)));
    // With -1 nothing is selected and the combo shows its placeholder.
    m_bank->setCurrentIndex(m_cart.selectedBank ? m_bank->findText(*m_cart.selectedBank) : -1);
    showPayment();
    showAmounts();
}

void CartPanel::syncLines() {
    // Rows of products still in the cart are kept (with any field being typed in); the others
    // leave at once, though their deletion waits, since one may be handling its own click.
    std::vector<LineRow> rows;
    // Collects the rows in the cart's order. A kept LineRow is copied with its widget pointers, so
    // replacing m_rows below leaves the widgets themselves alone.
    for (const CartLine& line : m_cart.lines()) {
        const auto kept = std::ranges::find(m_rows, line.product.id, &LineRow::productId);
        rows.push_back(kept != m_rows.end() ? *kept : makeLineRow(line.product.id));
    }
    for (const LineRow& old : m_rows)
        if (std::ranges::find(rows, old.productId, &LineRow::productId) == rows.end()) {
            old.row->hide();
            // Losing its parent also takes the row out of m_lines, so the positions compared below
            // count only rows that stay.
            old.row->setParent(nullptr);
            old.row->deleteLater();
        }
    m_rows = std::move(rows);
    for (int at = 0; const LineRow& row : m_rows) {
        // Moves only what is out of place, from the top down, so the rows above are already
        // settled. With A, C shown and C, A wanted, C is found at 1 instead of 0 and moved up,
        // after which A is at 1 as it should be. A new row has index -1 and is simply inserted.
        if (m_lines->indexOf(row.row) != at) {
            m_lines->removeWidget(row.row);
            m_lines->insertWidget(at, row.row);
        }
        ++at;
        showLine(row);
    }
}

// Builds a row and its connections but leaves the line's texts to showLine. The initializers must
// follow the order of LineRow's fields. The row has no parent until syncLines inserts it into the
// layout.
CartPanel::LineRow CartPanel::makeLineRow(const QString& productId) {
    LineRow r{productId,
              new QWidget,
              new ElidedLabel(QString()),
              styledLabel(QString(), TextStyle::faint),
              new QLineEdit,
              new QLabel};
    r.row->setObjectName(QStringLiteral("cartLine"));
    r.name->setObjectName(QStringLiteral("lineName"));
    r.quantity->setObjectName(QStringLiteral("lineQuantity"));
    r.quantity->setFixedWidth(quantityWidth);
    r.quantity->setAlignment(Qt::AlignCenter);
    r.quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    r.amount->setObjectName(QStringLiteral("lineAmount"));
    r.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.amount->setMinimumWidth(84);
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("lineRemove"));
    remove->setProperty("variant", "icon");
    remove->setIcon(themedIcon(QStringLiteral("close"), &AppTokens::textMuted));
    remove->setIconSize(QSize(16, 16));
    remove->setToolTip(QStringLiteral("Remove"));
    remove->setCursor(Qt::PointingHandCursor);

    // The slots hold the product id rather than the row, since syncLines replaces m_rows; each
    // call looks the row or line up again.
    connect(r.quantity, &QLineEdit::textEdited, this,
            [this, productId](const QString& text) { quantityEdited(productId, text); });
    connect(r.quantity, &QLineEdit::editingFinished, this,
            [this, productId] { quantityFinished(productId); });
    connect(remove, &QToolButton::clicked, this, [this, productId] { removeLine(productId); });

    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(2);
    nameColumn->addWidget(r.name);
    nameColumn->addWidget(r.unitPrice);
    auto* layout = new QHBoxLayout(r.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(nameColumn, 1);
    layout->addWidget(r.quantity);
    layout->addWidget(r.amount);
    layout->addWidget(remove);
    return r;
}

void CartPanel::showLine(const LineRow& row) {
    const auto& lines = m_cart.lines();
    const auto line =
        std::ranges::find(lines, row.productId, [](const CartLine& l) { return l.product.id; });
    // The line may be gone while its row still exists: hiding a row in syncLines can take the
    // focus from its field, which reports the end of editing before m_rows is replaced.
    if (line == lines.end())
        return;
    row.name->setText(line->product.name);
    row.unitPrice->setText(money(line->product.sellingPrice, m_symbol) + QStringLiteral(" each"));
    // A price of 250 and a quantity of 3 show 750.
    row.amount->setText(
        money(line->product.sellingPrice * static_cast<double>(line->quantity), m_symbol));
    // A field being typed in keeps its text while that text still means the stored quantity.
    const bool typing = row.quantity->hasFocus() &&
                        parseQuantity(row.quantity->text()).value_or(0) == line->quantity;
    if (!typing)
        showInputText(row.quantity, QString::number(line->quantity));
}

// When setQuantityText returns false nothing is redrawn or emitted, and the typed text stays until
// quantityFinished puts the stored quantity back. Otherwise only the lines and amounts are
// redrawn, not the other inputs.
void CartPanel::quantityEdited(const QString& productId, const QString& text) {
    if (!m_cart.setQuantityText(productId, text))
        return;
    syncLines();
    showAmounts();
    emit cartEdited();
}

void CartPanel::quantityFinished(const QString& productId) {
    const auto row = std::ranges::find(m_rows, productId, &LineRow::productId);
    if (row == m_rows.end())
        return;
    // Enter ends the editing with the focus still in the field, and showLine could then keep the
    // typed text. Without the focus it writes the stored quantity.
    row->quantity->clearFocus();
    showLine(*row);
}

// The click comes from a button in the very row that goes. As that row's deletion waits for the
// event loop, the button and the product id held by its slot outlast this call. The full refresh
// also brings the empty label and the prescription section up to date.
void CartPanel::removeLine(const QString& productId) {
    m_cart.remove(productId);
    refresh();
    emit cartEdited();
}

// Cash shows the tendered field, Transfer the bank, Split both of them and the parts, and Card
// none of these. The prescription section depends on the cart alone, whatever the method.
void CartPanel::showPayment() {
    // Inside this method the name means this flag and hides the payment text of the same name.
    const bool split = m_cart.isSplit();
    m_splitSection->setVisible(split);
    m_cashSection->setVisible(m_cart.paymentMethod == cash || split);
    m_transferSection->setVisible(m_cart.paymentMethod == transfer || split);
    // A transfer names its bank if it likes; a split's transfer part must.
    m_bankCaption->setText(split ? QStringLiteral("Bank of the transfer part")
                                 : QStringLiteral("Bank (optional)"));
    // With no bank chosen selectedBank is empty and compares unequal, so the name field stays
    // hidden.
    m_otherBankSection->setVisible(m_cart.selectedBank == otherBank);
    m_prescriptionSection->setVisible(m_cart.needsPrescriptionRef());
}

// Takes all the amounts afresh from the cart on each call, so it can follow any edit. It writes to
// labels and buttons but to no input, and so doesn't disturb what is being typed.
void CartPanel::showAmounts() {
    const SaleAmounts amounts = m_cart.amounts(m_taxRate);
    m_subtotal->setText(money(amounts.subtotal, m_symbol));
    // The rate is shown with one decimal: 7.5 gives "VAT (7.5%)" and 5 gives "VAT (5.0%)".
    m_vatLabel->setText(QStringLiteral("VAT (%1%)").arg(m_taxRate, 0, 'f', 1));
    m_vat->setText(money(amounts.taxAmount, m_symbol));
    m_total->setText(money(amounts.total, m_symbol));
    m_cashPart->setText(money(m_cart.cashPart(amounts.total), m_symbol));
    m_changeDue->setVisible(!m_cart.tenderedInput.isEmpty());
    m_changeDue->setText(QStringLiteral("Change due: ") +
                         money(m_cart.change(m_taxRate), m_symbol));
    m_charge->setText(m_busy ? QStringLiteral("Processing…")
                             : QStringLiteral("Charge ") + money(amounts.total, m_symbol));
    const bool canAct = !m_cart.isEmpty() && !m_busy;
    m_hold->setEnabled(canAct);
    m_charge->setEnabled(canAct);
}

} // namespace brisklane
