/*
 * Builds one vendor's row, adding a line only for the details that have text. The optional fields
 * pass through present(), and phone and e-mail are first merged by vendorContactLine. The row
 * keeps no vendor, so its removeClicked carries none.
 */
#include "screens/vendors/vendor_row.h"

#include "components/elided_label.h"
#include "components/row_button.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace brisklane {

namespace {

// Treats an empty string like a missing value, so a blank field yields neither an empty line nor a
// stray separator.
bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

ElidedLabel* detailLabel(const QString& text, const char* name) {
    auto* label = new ElidedLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("textStyle", TextStyle::muted);
    return label;
}

} // namespace

// With phone "555" and an empty e-mail, parts holds just "555" and the result is "555" without a
// dot; with "a@b" as well it is "555 · a@b".
std::optional<QString> vendorContactLine(const Vendor& vendor) {
    QStringList parts;
    for (const auto& part : {vendor.phone, vendor.email})
        if (present(part))
            parts << *part;
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

VendorRow::VendorRow(const Vendor& vendor, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("vendorRow"));

    auto* name = new ElidedLabel(vendor.name);
    name->setObjectName(QStringLiteral("vendorName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(name);
    // An absent detail adds no label at all, so the lines below move up and the layout leaves no
    // gap.
    if (present(vendor.contactName))
        texts->addWidget(detailLabel(*vendor.contactName, "vendorContactName"));
    if (const auto contact = vendorContactLine(vendor))
        texts->addWidget(detailLabel(*contact, "vendorContactLine"));
    if (present(vendor.address))
        texts->addWidget(detailLabel(*vendor.address, "vendorAddress"));

    auto* remove = dangerRowButton(QStringLiteral("Remove"), QStringLiteral("removeVendorButton"));
    connect(remove, &QPushButton::clicked, this, &VendorRow::removeClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(8);
    row->addLayout(texts, 1);
    // Centred vertically, since the height of the texts varies from one to four lines.
    row->addWidget(remove, 0, Qt::AlignVCenter);
}

} // namespace brisklane
