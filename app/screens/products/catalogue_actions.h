#pragma once

#include <QWidget>

namespace brisklane {

/// The products screen's row of catalogue work beside single products: files in and out, shelf
/// labels, deliveries and stock counts. Each button only says it was clicked.
class CatalogueActions : public QWidget {
    Q_OBJECT
public:
    explicit CatalogueActions(QWidget* parent = nullptr);

signals:
    void importClicked();
    void exportClicked();
    void labelsClicked();
    void deliveryClicked();
    void countClicked();
};

} // namespace brisklane
