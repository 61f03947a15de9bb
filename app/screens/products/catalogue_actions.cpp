/*
 * Lays out five buttons that do no work themselves: a click on one is passed on as the matching
 * signal of this widget. Only the export button is kept in a member, because setExporting changes
 * it later.
 */
#include "screens/products/catalogue_actions.h"

#include "components/flow_layout.h"
#include "components/header_action.h"

#include <QPushButton>

namespace brisklane {

namespace {

// Used both when the button is made and when an export ends, so the button gets back the very text
// it had.
constexpr char catalogueExportLabel[] = "Export CSV";

} // namespace

CatalogueActions::CatalogueActions(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("catalogueActions"));
    auto* row = new FlowLayout(10, 10, this);
    row->setContentsMargins(0, 0, 0, 0);
    // The last argument is a pointer to one of the class's signals, so the button's click is
    // connected straight to that signal, with no slot between them.
    const auto add = [this, row](const char* icon, const char* text, const char* name,
                                 void (CatalogueActions::*clicked)()) {
        QPushButton* button =
            headerAction(QString::fromLatin1(icon), QString::fromUtf8(text), name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, clicked);
        row->addWidget(button);
        return button;
    };
    add("upload", "Import from CSV", "importCsvButton", &CatalogueActions::importClicked);
    m_export =
        add("download", catalogueExportLabel, "exportCsvButton", &CatalogueActions::exportClicked);
    add("printer", "Print labels", "printLabelsButton", &CatalogueActions::labelsClicked);
    add("truck", "Receive delivery", "receiveDeliveryButton", &CatalogueActions::deliveryClicked);
    add("inventory", "Stock count", "stockCountButton", &CatalogueActions::countClicked);
}

void CatalogueActions::setExporting(bool exporting) {
    m_export->setEnabled(!exporting);
    m_export->setText(exporting ? QStringLiteral("Exporting…")
                                : QString::fromUtf8(catalogueExportLabel));
}

} // namespace brisklane
