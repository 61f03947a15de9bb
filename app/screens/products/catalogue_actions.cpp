#include "screens/products/catalogue_actions.h"

#include "components/flow_layout.h"
#include "components/header_action.h"

#include <QPushButton>

namespace brisklane {

CatalogueActions::CatalogueActions(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("catalogueActions"));
    auto* row = new FlowLayout(10, 10, this);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [this, row](const char* icon, const char* text, const char* name,
                                 void (CatalogueActions::*clicked)()) {
        QPushButton* button =
            headerAction(QString::fromLatin1(icon), QString::fromUtf8(text), name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, clicked);
        row->addWidget(button);
    };
    add("upload", "Import from CSV", "importCsvButton", &CatalogueActions::importClicked);
    add("download", "Export CSV", "exportCsvButton", &CatalogueActions::exportClicked);
    add("printer", "Print labels", "printLabelsButton", &CatalogueActions::labelsClicked);
    add("truck", "Receive delivery", "receiveDeliveryButton", &CatalogueActions::deliveryClicked);
    add("inventory", "Stock count", "stockCountButton", &CatalogueActions::countClicked);
}

} // namespace brisklane
