/*
 * Connects a set of inputs to one PrinterForm in both directions. A user's change goes into
 * m_form, and the type and default inputs then emit edited() with the whole form; showForm()
 * brings a form back, replaces m_form and updates the inputs. The connection type decides which
 * fields, labels and note are visible. Scan clicks and picked printers are passed on as signals
 * without touching m_form, so a picked printer appears here once the owner shows a form that holds
 * it.
 */
#include "screens/printers/printer_form_card.h"

#include "components/app_check_box.h"
#include "components/bound_input.h"
#include "components/input_text.h"
#include "components/text_style.h"
#include "screens/printers/printer_scan_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <array>

namespace brisklane {

namespace {

struct TypeOption {
    // Both members only point at their text, so an entry must name strings that outlive the table,
    // not temporaries.
    const char* label;
    const QString& type;
};

// The order here is the order in the drop-down. A new type also needs a look at the label, hint
// and note functions below, which treat unlisted types by their fallback.
const std::array<TypeOption, 3> typeOptions{{
    {"Network (Wi-Fi / Ethernet)", PrinterType::network},
    {"USB / system printer", PrinterType::usb},
    {"Bluetooth", PrinterType::bluetooth},
}};

/// A label above its input, as the forms stack them; the label is `caption` when given.
QWidget* fieldColumn(const QString& label, QWidget* input, QLabel* caption = nullptr) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // A caller that has to change the label later passes its own caption, and label is then
    // ignored; otherwise a fixed one is made here.
    if (!caption)
        caption = styledLabel(label, TextStyle::fieldLabel);
    caption->setBuddy(input);
    layout->addWidget(caption);
    layout->addWidget(input);
    return column;
}

// Divides the width 3 to 2 after the gap: 514 pixels less 14 leave 300 for the wide field and 200
// for the narrow one. The returned layout has no parent, so the caller must set it on a widget.
QHBoxLayout* fieldRow(QWidget* wide, QWidget* narrow) {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(wide, 3);
    row->addWidget(narrow, 2);
    return row;
}

QString addressLabelFor(const QString& type) {
    return type == PrinterType::bluetooth
               ? QStringLiteral("Bluetooth device address")
               : QStringLiteral("Printer identifier (auto-filled by scan)");
}

QString addressHintFor(const QString& type) {
    return type == PrinterType::bluetooth ? QStringLiteral("AA:BB:CC:DD:EE:FF")
                                          : QStringLiteral("Pick one above, or type a system "
                                                           "printer name");
}

QString noteFor(const QString& type) {
    if (type == PrinterType::usb)
        return QStringLiteral("USB printers are driven directly by the till app on this PC — pick "
                              "the detected printer above, no network hop needed.");
    if (type == PrinterType::bluetooth)
        return QStringLiteral("Bluetooth printers are paired and driven from the till app itself "
                              "(mainly Android/iOS) using the OS Bluetooth stack.");
    // The network type has no note; the empty result makes showForm() hide the label.
    return {};
}

} // namespace

// The bound inputs refer to m_form, which works because the header declares m_form ahead of them
// and members are built in that order. m_addressField starts as null since it wraps m_addressLabel
// and m_address, which are built after it; the body fills it in.
PrinterFormCard::PrinterFormCard(QWidget* parent)
    : FormCard({QStringLiteral("New printer"), QStringLiteral("Save printer")},
               {"printerFormCard", "printerFormError", "savePrinterButton", "cancelPrinterButton"},
               parent)
    , m_scanBox(new PrinterScanBox)
    , m_name(boundInput(this, m_form, &PrinterForm::name, "printerNameInput"))
    , m_type(new QComboBox)
    , m_networkFields(new QWidget)
    , m_host(boundInput(this, m_form, &PrinterForm::host, "printerHostInput"))
    , m_port(boundInput(this, m_form, &PrinterForm::port, "printerPortInput"))
    , m_addressField(nullptr)
    , m_addressLabel(styledLabel(QString(), TextStyle::fieldLabel))
    , m_address(boundInput(this, m_form, &PrinterForm::address, "printerAddressInput"))
    , m_default(new AppCheckBox(QStringLiteral("Set as default (used for drawer + receipts)")))
    , m_note(styledLabel(QString(), TextStyle::muted)) {
    m_type->setObjectName(QStringLiteral("printerTypeInput"));
    // Each item carries its type string as data, which is how the type is read back and looked up,
    // so labels can be reworded freely.
    for (const TypeOption& option : typeOptions)
        m_type->addItem(QString::fromUtf8(option.label), option.type);
    m_host->setPlaceholderText(QStringLiteral("192.168.1.50"));
    // The pattern also matches empty text, so the port can be cleared and typed anew.
    m_port->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_port));
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    m_addressField = fieldColumn(QString(), m_address, m_addressLabel);
    m_default->setObjectName(QStringLiteral("printerDefaultInput"));
    m_note->setObjectName(QStringLiteral("printerTypeNote"));
    m_note->setWordWrap(true);

    auto* networkLayout = fieldRow(fieldColumn(QStringLiteral("IP address"), m_host),
                                   fieldColumn(QStringLiteral("Port"), m_port));
    // A layout set on a widget brings the style's default margins, which would indent these fields
    // against the others.
    networkLayout->setContentsMargins(0, 0, 0, 0);
    m_networkFields->setLayout(networkLayout);

    auto* nameRow = new QWidget;
    auto* nameLayout = fieldRow(fieldColumn(QStringLiteral("Name"), m_name),
                                fieldColumn(QStringLiteral("Connection type"), m_type));
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameRow->setLayout(nameLayout);

    // The order of the list is the order on the card. The element type is spelled out because the
    // pointers have different classes.
    for (QWidget* fields : std::initializer_list<QWidget*>{m_scanBox, nameRow, m_networkFields,
                                                           m_addressField, m_default, m_note})
        addFields(fields);

    // activated() fires for a user's choice only, so setCurrentIndex() in showForm() does not come
    // back as an edit.
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_form.type = m_type->itemData(index).toString();
        emit edited(m_form);
    });
    // clicked() likewise stays silent when showForm() calls setChecked().
    connect(m_default, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.isDefault = checked;
        emit edited(m_form);
    });
    connect(m_scanBox, &PrinterScanBox::scanClicked, this, &PrinterFormCard::scanClicked);
    connect(m_scanBox, &PrinterScanBox::printerPicked, this, &PrinterFormCard::printerPicked);
}

void PrinterFormCard::showForm(const PrinterForm& form, const std::optional<QString>& error,
                               bool saving) {
    const bool network = form.type == PrinterType::network;
    // Compares with the previous call, so m_networkShown must be updated after this test. Going
    // from USB to network fills both inputs; further calls with network leave them alone, so text
    // being typed there is not overwritten.
    if (network && !m_networkShown) {
        m_host->setText(form.host);
        m_port->setText(PrinterForm::defaultPort);
    }
    m_networkShown = network;
    m_form = form;

    showInputText(m_name, form.name);
    // findData() gives -1 for a type that is not in the table, which leaves the drop-down with
    // nothing selected.
    m_type->setCurrentIndex(m_type->findData(form.type));
    // Exactly one of the two field groups is visible: host and port for network, the address for
    // the other types.
    m_networkFields->setVisible(network);
    m_addressField->setVisible(!network);
    m_addressLabel->setText(addressLabelFor(form.type));
    // The address input serves two meanings, so its accessible name has to follow the label just
    // set.
    m_address->setAccessibleName(m_addressLabel->text());
    m_address->setPlaceholderText(addressHintFor(form.type));
    showInputText(m_address, form.address);
    m_default->setChecked(form.isDefault);
    const QString note = noteFor(form.type);
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    showProgress(error, saving);
}

void PrinterFormCard::showScan(const std::vector<SystemPrinter>& detected, bool scanning,
                               const std::optional<QString>& message) {
    // The address comes from the form last shown or edited, so when both form and scan change,
    // call showForm() first or the box is given the old address.
    m_scanBox->showScan(detected, scanning, message, m_form.address);
}

} // namespace brisklane
