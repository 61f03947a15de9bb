/*
 * Runs one dialog for two jobs, receiving a delivery or counting stock, as the StockEntryKind
 * given to the constructor decides. Scanned codes, typed codes and picked matches go to a
 * StockEntrySession, which holds the form. Its linesChanged signal makes the rows afresh, while
 * its changed signal only refreshes the values in the rows that stand. Edits go back to the
 * session with the index of their line, so m_lineInputs must keep the order of the form's lines.
 * The session does the saving, and its saved signal accepts the dialog.
 */
#include "screens/products/stock_entry_dialog.h"

#include "components/app_badge.h"
#include "components/elided_label.h"
#include "components/form_card.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/text_style.h"
#include "components/wedge_scanner.h"
#include "components/whole_number.h"
#include "screens/products/stock_level.h"
#include "sessions/stock_entry_session.h"
#include "theme/icons.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace brisklane {

namespace {

constexpr int stockEntryDialogWidth = 640;
constexpr int stockQuantityWidth = 96;
constexpr int stockCostWidth = 116;
constexpr int stockVendorWidth = 280;
/// About six lines show before the list scrolls.
constexpr int stockLinesHeight = 290;
// Serves both as the limit of the search and as the rows the popup shows at once, so the full set
// of matches fits without scrolling.
constexpr int matchesOffered = 8;
// Where a match keeps its product's id, since its visible text is only a name and a stock level.
constexpr int productIdRole = Qt::UserRole;

// The words that differ between the two jobs. They are UTF-8 literals and need QString::fromUtf8
// where shown, because some hold a dash outside ASCII.
struct StockEntryTexts {
    const char* title;
    const char* intro;
    const char* save;
    const char* quantity;
    // Heading of the last input column: the cost price in a delivery, the difference badge in a
    // count.
    const char* fourth;
    const char* notePlaceholder;
};

// The strings are matched to the fields by position alone, so a new field needs its text at the
// same place in both tables.
const StockEntryTexts deliveryTexts{
    "Receive delivery",
    "Scan or search each product that came in. Its stock goes up by the quantity received.",
    "Save delivery",
    "Quantity",
    "Cost price",
    "Optional — an invoice number, say",
};

const StockEntryTexts countTexts{
    "Stock count",
    "Scan or search each product you counted and type what is on the shelf. Lines left blank "
    "are not saved.",
    "Save count",
    "Counted",
    "Difference",
    "Optional — which shelf or aisle, say",
};

// The hint only steers on-screen keyboards; it does not reject letters, so the session receives
// whatever was typed.
QLineEdit* numberInput(const char* name, int width) {
    QLineEdit* input = lineInput(name);
    input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    input->setFixedWidth(width);
    return input;
}

// The tone follows the rounded difference: -0.4 rounds to 0 and stays neutral, while -0.5 rounds
// to -1 and takes the danger tone, as std::lround rounds halves away from zero. A line without a
// difference shows a dash, also neutral.
void showDifference(AppBadge* badge, const StockEntryLine& line) {
    const std::optional<double> difference = countDifference(line);
    badge->setText(difference ? signedWholeNumberText(*difference) : QStringLiteral("—"));
    const long rounded = difference ? std::lround(*difference) : 0;
    badge->setTone(rounded > 0   ? BadgeTone::success
                   : rounded < 0 ? BadgeTone::danger
                                 : BadgeTone::neutral);
}

} // namespace

// The card starts as null and is made in the body, once the texts for the kind are chosen. The
// closing rebuildLines call fills the list and, through showForm, the rest of the dialog.
StockEntryDialog::StockEntryDialog(AppState& state, StockEntryKind kind, SharedCatalogue catalogue,
                                   const QList<Vendor>& vendors, QWidget* parent)
    : QDialog(parent)
    , m_session(new StockEntrySession(state, kind, std::move(catalogue), this))
    , m_delivery(kind == StockEntryKind::delivery)
    , m_card(nullptr)
    , m_code(lineInput("stockCodeInput"))
    , m_matches(new QStandardItemModel(this))
    , m_completer(new QCompleter(m_matches, this))
    , m_addMessage(new QLabel)
    , m_linesScroll(new QScrollArea)
    , m_note(lineInput("stockNoteInput"))
    , m_fields(new QWidget) {
    const StockEntryTexts& texts = m_delivery ? deliveryTexts : countTexts;
    setObjectName(QStringLiteral("stockEntryDialog"));
    setWindowTitle(QString::fromUtf8(texts.title));
    setModal(true);
    setFixedWidth(stockEntryDialogWidth);

    m_card = new FormCard({QString::fromUtf8(texts.title), QString::fromUtf8(texts.save)},
                          {"stockEntryCard", "stockEntryError", "saveStockEntryButton",
                           "cancelStockEntryButton", "stockEntryTitle"});
    // Enter belongs to the code input: it adds the product, never saves or cancels.
    for (QPushButton* button : {m_card->saveButton(), m_card->cancelButton()})
        button->setAutoDefault(false);

    auto* intro = styledLabel(QString::fromUtf8(texts.intro), TextStyle::muted);
    intro->setWordWrap(true);
    m_addMessage->setObjectName(QStringLiteral("stockAddMessage"));
    m_addMessage->setProperty("banner", "warning");
    m_addMessage->setWordWrap(true);
    m_addMessage->hide();

    m_linesScroll->setObjectName(QStringLiteral("stockLines"));
    // The row widget follows the width of the scroll area, so the horizontal bar can stay off;
    // long product names are elided instead.
    m_linesScroll->setWidgetResizable(true);
    m_linesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_linesScroll->setFrameShape(QFrame::NoFrame);
    m_linesScroll->setMaximumHeight(stockLinesHeight);

    m_note->setPlaceholderText(QString::fromUtf8(texts.notePlaceholder));
    connect(m_note, &QLineEdit::textEdited, m_session, &StockEntrySession::editNote);

    auto* column = new QVBoxLayout(m_fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(intro);
    if (m_delivery)
        column->addWidget(buildVendorInput(vendors));
    column->addWidget(buildCodeInput());
    column->addWidget(m_addMessage);
    column->addWidget(m_linesScroll);
    column->addWidget(new LabelledField(QStringLiteral("Note"), m_note));
    // The inputs share one parent, so showForm can disable them together during a save without
    // touching the card's own buttons.
    m_card->addFields(m_fields);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    connect(m_card, &FormCard::saveClicked, m_session, &StockEntrySession::save);
    connect(m_card, &FormCard::cancelClicked, this, &QDialog::reject);
    connect(m_session, &StockEntrySession::changed, this, &StockEntryDialog::showForm);
    connect(m_session, &StockEntrySession::linesChanged, this, &StockEntryDialog::rebuildLines);
    connect(m_session, &StockEntrySession::saved, this, &QDialog::accept);
    // A code scanned while a text input has the focus arrives through that input's Enter.
    connect(new WedgeScanner(m_code, this, WedgeScanner::LeavesTo::anyTextInput),
            &WedgeScanner::scanned, m_session, &StockEntrySession::addCode);

    rebuildLines();
    m_code->setFocus();
}

QWidget* StockEntryDialog::buildVendorInput(const QList<Vendor>& vendors) {
    auto* vendor = new QComboBox;
    vendor->setObjectName(QStringLiteral("stockVendorInput"));
    vendor->setCursor(Qt::PointingHandCursor);
    // Added without data, which is how the handler below tells it from a vendor: index 0 gives an
    // invalid QVariant and so nullopt, index 2 gives the id of the second vendor.
    vendor->addItem(QStringLiteral("No vendor"));
    for (const Vendor& record : vendors)
        vendor->addItem(record.name, record.id);
    connect(vendor, &QComboBox::activated, this, [this, vendor](int index) {
        const QVariant id = vendor->itemData(index);
        m_session->chooseVendor(id.isValid() ? std::optional(id.toString()) : std::nullopt);
    });
    return sizedField(QStringLiteral("Vendor / supplier"), vendor, stockVendorWidth);
}

QWidget* StockEntryDialog::buildCodeInput() {
    m_code->setPlaceholderText(QStringLiteral("Scan a barcode, or type a name to search…"));
    m_code->addAction(themedIcon(QStringLiteral("search"), &AppTokens::textMuted),
                      QLineEdit::LeadingPosition);
    // The matches are the catalogue's own search: the completer only shows them.
    m_completer->setWidget(m_code);
    // Unfiltered, because the model already holds just what the session found; the completer's own
    // prefix filter would drop a product whose name starts differently from the typed text. As the
    // completer is attached with setWidget, typing does not open it, and offerMatches has to.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(matchesOffered);
    m_completer->popup()->setObjectName(QStringLiteral("stockMatches"));
    // textEdited fires for the user's typing only, so clearing the input after a product is added
    // starts no new search.
    connect(m_code, &QLineEdit::textEdited, this, &StockEntryDialog::offerMatches);
    connect(m_code, &QLineEdit::returnPressed, this, &StockEntryDialog::addTypedCode);
    // The overload with the index is needed to reach the id; the text alone could not tell apart
    // two products of the same name and stock level.
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                m_session->addProduct(index.data(productIdRole).toString());
                m_code->clear();
            });
    return new LabelledField(QStringLiteral("Product"), m_code);
}

void StockEntryDialog::offerMatches(const QString& text) {
    m_matches->clear();
    for (const Product* product : m_session->matches(text, matchesOffered)) {
        auto* item =
            new QStandardItem(product->name + QStringLiteral(" · ") + stockLevelOf(*product).label);
        item->setData(product->id, productIdRole);
        item->setEditable(false);
        m_matches->appendRow(item);
    }
    // A popup left open from the previous keystroke would otherwise stay up with nothing in it.
    if (m_matches->rowCount() == 0) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->complete();
    // Nothing is highlighted until the user moves into the list, so that Enter alone takes the
    // text as a code rather than the first match.
    m_completer->popup()->setCurrentIndex(QModelIndex());
}

// Enter on a highlighted match is the completer's to take; otherwise the text is a code.
void StockEntryDialog::addTypedCode() {
    // Without this return, one Enter could add the highlighted product and also send the
    // half-typed name to the session as a code.
    const QAbstractItemView* popup = m_completer->popup();
    if (popup->isVisible() && popup->currentIndex().isValid())
        return;
    m_completer->popup()->hide();
    m_session->addCode(m_code->text());
    // If the session has a message after the attempt, the text stays so that the user can correct
    // it; otherwise the input is emptied for the next code.
    if (!m_session->addMessage())
        m_code->clear();
}

// Made afresh when a line comes or goes; the old rows go once control is back in the event
// loop, for a row's own remove button may have asked for this.
void StockEntryDialog::rebuildLines() {
    // The form must be open here, from the constructor's call on, since it is read without a test.
    const StockEntryForm& form = *m_session->form().form();
    const StockEntryTexts& texts = m_delivery ? deliveryTexts : countTexts;
    auto* list = new QWidget;
    auto* grid = new QGridLayout(list);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    // Emptied before addLine appends again, so that entry i belongs to line i. The old rows may
    // live a little longer, but showForm no longer reaches them.
    m_lineInputs.clear();
    if (form.lines.isEmpty()) {
        auto* empty = styledLabel(QStringLiteral("No products yet."), TextStyle::muted);
        empty->setObjectName(QStringLiteral("stockLinesEmpty"));
        grid->addWidget(empty, 0, 0);
    } else {
        int column = 0;
        for (const char* heading : {"Product", "In stock", texts.quantity, texts.fourth})
            grid->addWidget(styledLabel(QString::fromUtf8(heading), TextStyle::fieldLabel), 0,
                            column++);
        for (qsizetype line = 0; line < form.lines.size(); ++line)
            addLine(grid, static_cast<int>(line) + 1, line);
    }
    // The old widget has to be taken out first, because setWidget deletes the one it replaces at
    // once, and with it a remove button whose click may still be running.
    if (QWidget* old = m_linesScroll->takeWidget())
        old->deleteLater();
    m_linesScroll->setWidget(list);
    // Short lists show whole and long ones scroll: a list 120 pixels high asks for 120, one of 400
    // is held to 290.
    m_linesScroll->setMinimumHeight(qMin(stockLinesHeight, list->sizeHint().height()));
    // The new inputs are still blank; this fills in the values from the form before the dialog is
    // resized.
    showForm();
    adjustSize();
    m_code->setFocus();
}

void StockEntryDialog::addLine(QGridLayout* grid, int row, qsizetype line) {
    const StockEntryLine& entry = m_session->form().form()->lines[line];
    auto* name = new ElidedLabel(entry.name);
    name->setObjectName(QStringLiteral("lineName"));
    name->setToolTip(entry.name);
    auto* stock = styledLabel(wholeNumberText(entry.stock), TextStyle::muted);
    stock->setObjectName(QStringLiteral("lineStock"));

    LineInputs inputs{numberInput("lineQuantity", stockQuantityWidth), nullptr, nullptr};
    inputs.quantity->setAccessibleName(QStringLiteral("Quantity of ") + entry.name);
    connect(inputs.quantity, &QLineEdit::textEdited, m_session,
            [this, line](const QString& text) { m_session->editQuantity(line, text); });
    // Either the cost or the difference is made and the other pointer stays null, which showForm
    // tests before using it.
    QWidget* fourth = nullptr;
    if (m_delivery) {
        inputs.cost = numberInput("lineCost", stockCostWidth);
        inputs.cost->setAccessibleName(QStringLiteral("Cost price of ") + entry.name);
        connect(inputs.cost, &QLineEdit::textEdited, m_session,
                [this, line](const QString& text) { m_session->editCost(line, text); });
        fourth = inputs.cost;
    } else {
        inputs.difference = new AppBadge(QString(), BadgeTone::neutral);
        inputs.difference->setObjectName(QStringLiteral("lineDifference"));
        inputs.difference->setMinimumWidth(48);
        fourth = inputs.difference;
    }

    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("removeLineButton"));
    remove->setProperty("variant", "icon");
    remove->setIcon(themedIcon(QStringLiteral("close"), &AppTokens::textMuted));
    remove->setIconSize(QSize(16, 16));
    remove->setToolTip(QStringLiteral("Remove"));
    remove->setAccessibleName(QStringLiteral("Remove ") + entry.name);
    remove->setCursor(Qt::PointingHandCursor);
    connect(remove, &QToolButton::clicked, m_session,
            [this, line] { m_session->removeLine(line); });

    grid->addWidget(name, row, 0);
    grid->addWidget(stock, row, 1);
    grid->addWidget(inputs.quantity, row, 2);
    grid->addWidget(fourth, row, 3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(remove, row, 4);
    m_lineInputs.append(inputs);
}

void StockEntryDialog::showForm() {
    const FormSession<StockEntryForm>& progress = m_session->form();
    m_card->showProgress(progress.error(), progress.isSaving());
    const auto& message = m_session->addMessage();
    m_addMessage->setText(message.value_or(QString()));
    m_addMessage->setVisible(message.has_value());
    // The error, the saving state and the message are already shown by now; without an open form
    // there are no lines to read, so the rows keep what they had.
    if (!progress.isOpen())
        return;
    const StockEntryForm& form = *progress.form();
    // Rows and lines can differ in number if this runs before the rows are rebuilt. With three
    // lines and two rows, the first two are refreshed and the third waits for its row.
    for (qsizetype i = 0; i < m_lineInputs.size() && i < form.lines.size(); ++i) {
        const LineInputs& inputs = m_lineInputs[i];
        showInputText(inputs.quantity, form.lines[i].quantity);
        if (inputs.cost)
            showInputText(inputs.cost, form.lines[i].cost);
        if (inputs.difference)
            showDifference(inputs.difference, form.lines[i]);
    }
    m_fields->setEnabled(!progress.isSaving());
}

// Cancel, Escape and the window's close button all end here and do nothing during a save. The
// saved signal goes to accept instead, so a finished save still closes the dialog.
void StockEntryDialog::reject() {
    if (!m_session->form().isSaving())
        QDialog::reject();
}

} // namespace brisklane
