/*
 * Builds the product form's inputs once and then keeps them in step with m_form, the card's own
 * copy of the form. The check boxes, the category and vendor choices and the photo removal write
 * into m_form and emit the whole form. The price inputs and the markup choice emit signals of
 * their own and leave m_form alone, since they bear on prices that are worked out elsewhere.
 * showForm replaces m_form and refreshes the inputs from it, while showChoices refills the
 * category and vendor lists and selects the form's ids again.
 */
#include "screens/products/product_form_card.h"

#include "components/app_check_box.h"
#include "components/bound_input.h"
#include "components/data_url.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/text_style.h"
#include "screens/products/photo_tile.h"
#include "screens/products/stock_history_view.h"
#include "theme/icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace brisklane {

namespace {

constexpr int productFieldWidth = 200;

struct MarkupOption {
    const char* label;
    std::optional<QString> marginType;
};

// The entry without a margin type must stay first: showForm selects index 0 when the form has
// none.
const std::array<MarkupOption, 3> markupOptions{{
    {"Set price manually", std::nullopt},
    {"% margin", MarginType::percent},
    {"Flat amount", MarginType::flat},
}};

// No margin type also gives "Margin %", but showForm hides the field in that case, so the text is
// not seen.
QString marginLabelFor(const std::optional<QString>& marginType) {
    return marginType == MarginType::flat ? QStringLiteral("Markup amount")
                                          : QStringLiteral("Margin %");
}

QWidget* flowOf(std::initializer_list<QWidget*> items) {
    auto* row = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, row);
    for (QWidget* item : items)
        flow->addWidget(item);
    return row;
}

QComboBox* choiceInput(const char* objectName) {
    auto* input = new QComboBox;
    input->setObjectName(QString::fromLatin1(objectName));
    input->setCursor(Qt::PointingHandCursor);
    return input;
}

// The hint only steers on-screen keyboards and sets no validator, so the text can still be
// something other than a number.
QLineEdit* numericInput(QLineEdit* input) {
    input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input;
}

// The choice's entries: the entry meaning none, then one per record, showing its name.
template <typename Record>
void fillChoices(QComboBox* input, const QString& noneLabel, const QList<Record>& records) {
    // Clearing also drops the selection, so the caller has to select the right entry again
    // afterwards.
    input->clear();
    // This entry carries no data, which is how idAt tells it from a record.
    input->addItem(noneLabel);
    for (const Record& record : records)
        input->addItem(record.name, record.id);
}

// Selects the entry of `id` (the first, meaning none, for no id); blank when it is not listed.
void selectId(QComboBox* input, const std::optional<QString>& id) {
    input->setCurrentIndex(id ? input->findData(*id) : 0);
}

// An entry added without data, like an index outside the list, gives an invalid QVariant and so no
// id. The markup input follows the same rule: "Set price manually" reads as no margin type.
std::optional<QString> idAt(const QComboBox* input, int index) {
    const QVariant id = input->itemData(index);
    return id.isValid() ? std::optional(id.toString()) : std::nullopt;
}

} // namespace

// The order of the addFields calls is the order in which the parts are added to the card. The
// title is fixed here by the mode, which is not kept, so a card cannot change from a new product
// to an existing one.
ProductFormCard::ProductFormCard(ProductFormMode mode, QWidget* parent)
    : FormCard({mode == ProductFormMode::edit ? QStringLiteral("Review / update product")
                                              : QStringLiteral("New product"),
                QStringLiteral("Save product")},
               {"productFormCard", "productFormError", "saveProductButton", "cancelProductButton",
                "formTitle"},
               parent) {
    layout()->setSpacing(16);
    addFields(buildPhotoRow());
    addFields(buildProductFields());
    addFields(buildPricing());
    addFields(buildPharmacy());
    m_history = new StockHistoryView;
    m_history->hide();
    addFields(m_history);
    // Gives both lists their first entry, so that showForm can select "none" before the real lists
    // are there. It needs the combo boxes from buildProductFields, so it has to come after that
    // call.
    showChoices({}, {});
}

QWidget* ProductFormCard::buildPhotoRow() {
    m_photo = new PhotoTile;
    connect(m_photo, &PhotoTile::clicked, this, &ProductFormCard::photoClicked);
    m_removePhoto = new QPushButton(QStringLiteral("Remove photo"));
    m_removePhoto->setObjectName(QStringLiteral("removePhotoButton"));
    m_removePhoto->setProperty("variant", "text");
    m_removePhoto->setCursor(Qt::PointingHandCursor);
    m_removePhoto->setStyleSheet(QStringLiteral("font-size: 12px; padding: 0;"));
    // Only the form changes here. The tile keeps its picture until showForm runs with the form
    // that has no photo, and showPhoto then sees the difference from m_shownImageUrl.
    connect(m_removePhoto, &QPushButton::clicked, this, [this] {
        m_form.imageUrl.reset();
        emit edited(m_form);
    });

    auto* caption = new QLabel(QStringLiteral("Product photo"));
    caption->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch(1);
    texts->addWidget(caption);
    texts->addWidget(styledLabel(QStringLiteral("Optional — tap to upload"), TextStyle::muted));
    texts->addWidget(m_removePhoto, 0, Qt::AlignLeft);
    texts->addStretch(1);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(m_photo);
    layout->addLayout(texts, 1);
    return row;
}

// The line edit's signal is passed straight on to the card's signal given as the argument.
// textEdited is emitted for the user's typing but not for setText, so a price written by the
// program does not come back as an edit.
QLineEdit* ProductFormCard::priceInput(const char* objectName,
                                       void (ProductFormCard::*signal)(const QString&)) {
    auto* input = numericInput(new QLineEdit);
    input->setObjectName(QString::fromLatin1(objectName));
    connect(input, &QLineEdit::textEdited, this, signal);
    return input;
}

QWidget* ProductFormCard::buildProductFields() {
    m_barcode = boundInput(this, m_form, &ProductForm::barcode, "barcodeInput");
    m_name = boundInput(this, m_form, &ProductForm::name, "nameInput");
    m_category = choiceInput("categoryInput");
    m_category->setAccessibleName(QStringLiteral("Category"));
    m_vendor = choiceInput("vendorInput");
    m_lowStock =
        numericInput(boundInput(this, m_form, &ProductForm::lowStockThreshold, "lowStockInput"));
    m_stockQty = numericInput(boundInput(this, m_form, &ProductForm::stockQty, "stockQtyInput"));
    m_unlimited = new AppCheckBox(QStringLiteral("Unlimited / no stock tracking"));
    m_unlimited->setObjectName(QStringLiteral("unlimitedStockInput"));

    auto* addCategory = new QToolButton;
    addCategory->setObjectName(QStringLiteral("addCategoryButton"));
    addCategory->setProperty("variant", "icon");
    addCategory->setIcon(themedIcon(QStringLiteral("add"), &AppTokens::accent));
    addCategory->setIconSize(QSize(20, 20));
    addCategory->setToolTip(QStringLiteral("New category"));
    addCategory->setAccessibleName(QStringLiteral("New category"));
    addCategory->setCursor(Qt::PointingHandCursor);
    auto* categoryRow = new QWidget;
    auto* categoryLayout = new QHBoxLayout(categoryRow);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    categoryLayout->setSpacing(4);
    categoryLayout->addWidget(m_category, 1);
    categoryLayout->addWidget(addCategory);

    // activated is emitted only for the user's own choice. currentIndexChanged would also fire
    // when fillChoices or showIds moves the selection, and merely showing a form would then report
    // an edit and could overwrite its ids.
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        m_form.categoryId = idAt(m_category, index);
        emit edited(m_form);
    });
    connect(m_vendor, &QComboBox::activated, this, [this](int index) {
        m_form.vendorId = idAt(m_vendor, index);
        emit edited(m_form);
    });
    // clicked, unlike toggled, stays silent when showForm calls setChecked, so showing a form does
    // not emit edited.
    connect(m_unlimited, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.unlimitedStock = checked;
        emit edited(m_form);
    });
    connect(addCategory, &QToolButton::clicked, this, &ProductFormCard::addCategoryClicked);

    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(flowOf({
        sizedField(QStringLiteral("Barcode"), m_barcode, productFieldWidth),
        sizedField(QStringLiteral("Name"), m_name, productFieldWidth),
        sizedField(QStringLiteral("Category"), categoryRow, productFieldWidth),
        sizedField(QStringLiteral("Vendor / supplier"), m_vendor, productFieldWidth),
        sizedField(QStringLiteral("Low-stock alert at"), m_lowStock, productFieldWidth),
        sizedField(QStringLiteral("Stock quantity"), m_stockQty, productFieldWidth),
    }));
    layout->addWidget(m_unlimited);
    return box;
}

QWidget* ProductFormCard::buildPricing() {
    m_cost = priceInput("costPriceInput", &ProductFormCard::costEdited);
    m_markup = choiceInput("markupInput");
    // The margin type is stored as the entry's data, so showForm can find the entry by type and
    // idAt can read it back; the manual entry gets an invalid QVariant.
    for (const MarkupOption& option : markupOptions)
        m_markup->addItem(QString::fromUtf8(option.label),
                          option.marginType ? QVariant(*option.marginType) : QVariant());
    m_margin = priceInput("marginValueInput", &ProductFormCard::marginEdited);
    // A starting label only: showForm sets it again from the form's margin type and hides the
    // field when there is none.
    m_marginField = sizedField(marginLabelFor(std::nullopt), m_margin, productFieldWidth);
    m_marginField->setObjectName(QStringLiteral("marginField"));
    m_selling = priceInput("sellingPriceInput", &ProductFormCard::sellingEdited);
    m_suggested = styledLabel(QStringLiteral("Suggested — editable"), TextStyle::faint);
    m_suggested->setObjectName(QStringLiteral("suggestedNote"));

    // The choice is reported without writing it into m_form, because a new margin type also
    // affects the prices, which the card does not work out.
    connect(m_markup, &QComboBox::activated, this,
            [this](int index) { emit markupChosen(idAt(m_markup, index)); });

    // The note sits under the selling price and keeps its room, so the row never jumps.
    auto* selling = new QWidget;
    selling->setFixedWidth(productFieldWidth);
    auto* sellingLayout = new QVBoxLayout(selling);
    sellingLayout->setContentsMargins(0, 0, 0, 0);
    sellingLayout->setSpacing(4);
    sellingLayout->addWidget(new LabelledField(QStringLiteral("Selling price"), m_selling));
    sellingLayout->addWidget(m_suggested);
    m_suggested->setMinimumHeight(m_suggested->sizeHint().height());
    auto policy = m_suggested->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_suggested->setSizePolicy(policy);

    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(styledLabel(QStringLiteral("Pricing"), TextStyle::section));
    layout->addWidget(flowOf({
        sizedField(QStringLiteral("Cost price"), m_cost, productFieldWidth),
        sizedField(QStringLiteral("Markup"), m_markup, productFieldWidth),
        m_marginField,
        selling,
    }));
    return box;
}

QWidget* ProductFormCard::buildPharmacy() {
    m_expiry = boundInput(this, m_form, &ProductForm::expiryDate, "expiryDateInput");
    m_expiry->setPlaceholderText(QStringLiteral("2025-12-31"));
    m_batch = boundInput(this, m_form, &ProductForm::batchNumber, "batchNumberInput");
    m_prescription = new AppCheckBox(QStringLiteral("Prescription only"));
    m_prescription->setObjectName(QStringLiteral("prescriptionOnlyInput"));
    connect(m_prescription, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.prescriptionOnly = checked;
        emit edited(m_form);
    });
    auto* note = styledLabel(
        QStringLiteral("Cashier will be asked for a prescription/doctor reference at checkout."),
        TextStyle::muted);
    note->setWordWrap(true);

    m_pharmacy = new QWidget;
    m_pharmacy->setObjectName(QStringLiteral("pharmacyFields"));
    auto* layout = new QVBoxLayout(m_pharmacy);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(flowOf({
        sizedField(QStringLiteral("Expiry date (YYYY-MM-DD)"), m_expiry, productFieldWidth),
        sizedField(QStringLiteral("Batch number"), m_batch, productFieldWidth),
    }));
    layout->addSpacing(4);
    layout->addWidget(m_prescription);
    layout->addWidget(note);
    // Stays hidden until setPharmacy(true).
    m_pharmacy->hide();
    return m_pharmacy;
}

// m_form has to be replaced first, because showIds and showPhoto read it and not the argument. The
// prices come separately as the texts for their three inputs. The whole card is refreshed on each
// call, so a new form field needs a line here as well as an input.
void ProductFormCard::showForm(const ProductForm& form, const PriceInputs& prices) {
    m_form = form;
    showInputText(m_barcode, form.barcode);
    showInputText(m_name, form.name);
    showInputText(m_lowStock, form.lowStockThreshold);
    showInputText(m_stockQty, form.stockQty);
    m_unlimited->setChecked(form.unlimitedStock);
    // Stock numbers mean nothing without tracking, so both inputs are locked, but their texts stay
    // and can be edited again once the box is unticked.
    m_lowStock->setEnabled(!form.unlimitedStock);
    m_stockQty->setEnabled(!form.unlimitedStock);
    showIds();

    showInputText(m_cost, prices.cost);
    showInputText(m_margin, prices.margin);
    showInputText(m_selling, prices.selling);
    // With the flat type, findData gives index 2, the margin field appears as "Markup amount" and
    // the suggestion note is shown. With no type, index 0 is selected and both the field and the
    // note are hidden.
    m_markup->setCurrentIndex(form.marginType ? m_markup->findData(*form.marginType) : 0);
    m_marginField->setVisible(form.marginType.has_value());
    m_marginField->setLabel(marginLabelFor(form.marginType));
    m_suggested->setVisible(form.marginType.has_value());

    showInputText(m_expiry, form.expiryDate);
    showInputText(m_batch, form.batchNumber);
    m_prescription->setChecked(form.prescriptionOnly);
    showPhoto();
}

// Called from showForm and from showChoices, since the form and the lists can arrive in either
// order and each one can change which entry fits.
void ProductFormCard::showIds() {
    selectId(m_category, m_form.categoryId);
    selectId(m_vendor, m_form.vendorId);
}

// The photo is decoded again only when it changed.
void ProductFormCard::showPhoto() {
    // This has to come before the early return: on a first form without a photo both URLs are
    // none, so the return is taken, yet the button must still be hidden.
    m_removePhoto->setVisible(m_form.imageUrl.has_value());
    if (m_form.imageUrl == m_shownImageUrl)
        return;
    m_shownImageUrl = m_form.imageUrl;
    // No photo, or a URL that gives no image, becomes a null image, for which the tile shows its
    // add-photo icon.
    m_photo->setImage(imageFromDataUrl(m_form.imageUrl).value_or(QImage()));
}

// fillChoices loses the selection, so showIds must follow both calls. An id missing from the new
// lists stays in m_form although its input is blank, and it is selected again once a later list
// contains it.
void ProductFormCard::showChoices(const QList<Category>& categories, const QList<Vendor>& vendors) {
    fillChoices(m_category, QStringLiteral("Uncategorized"), categories);
    fillChoices(m_vendor, QStringLiteral("No vendor"), vendors);
    showIds();
}

// Only the visibility changes. showForm fills these inputs in either case, so an expiry date,
// batch number or prescription mark stays in the form while the section is hidden.
void ProductFormCard::setPharmacy(bool pharmacy) {
    m_pharmacy->setVisible(pharmacy);
}

// With no history the view is only hidden and keeps its last content, which the next history
// replaces.
void ProductFormCard::showStockHistory(const std::optional<StockHistory>& history) {
    m_history->setVisible(history.has_value());
    if (history)
        m_history->showHistory(*history);
}

} // namespace brisklane
