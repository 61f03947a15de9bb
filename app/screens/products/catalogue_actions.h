#pragma once

#include <QWidget>

class QPushButton;

namespace brisklane {

/// The products screen's row of catalogue work beside single products: files in and out, shelf
/// labels, deliveries and stock counts. Each button only says it was clicked; "Export CSV" also
/// shows while an export runs.
class CatalogueActions : public QWidget {
    Q_OBJECT
public:
    explicit CatalogueActions(QWidget* parent = nullptr);

    /// While the catalogue is exported, "Export CSV" reads "Exporting…" and cannot be clicked.
    void setExporting(bool exporting);

signals:
    void importClicked();
    void exportClicked();
    void labelsClicked();
    void deliveryClicked();
    void countClicked();

private:
    QPushButton* m_export = nullptr;
};

} // namespace brisklane
