#pragma once

#include "models/product_catalogue.h"

#include <QFrame>

class QLabel;

namespace brisklane {

class ProductListView;

/// The "All products" card: its heading with the count, then every product as a row.
class ProductList : public QFrame {
    Q_OBJECT
public:
    explicit ProductList(QWidget* parent = nullptr);

    void showProducts(SharedCatalogue catalogue);
    void setCurrencySymbol(const QString& symbol);
    /// Whether the rows offer "Delete".
    void setCanDelete(bool canDelete);

    ProductListView* view() const { return m_view; }
    QString heading() const;

signals:
    void editClicked(const brisklane::Product& product);
    void deleteClicked(const brisklane::Product& product);

private:
    QLabel* m_heading;
    ProductListView* m_view;
};

} // namespace brisklane
