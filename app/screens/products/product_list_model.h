#pragma once

#include "models/product_catalogue.h"

#include <QAbstractListModel>

namespace brisklane {

/// The products list's rows over the shared catalogue, in the order the service sent them.
/// Texts are made when a row is asked for, so a catalogue of any size is shown at once.
class ProductListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        /// The barcode or "no barcode", the category or "uncategorized", then any vendor.
        detailRole = Qt::UserRole + 1,
        /// The selling price as money.
        priceRole,
        /// The stock badge's label and tone (a BadgeTone as int).
        stockLabelRole,
        stockToneRole,
    };

    explicit ProductListModel(QObject* parent = nullptr);

    void setCatalogue(SharedCatalogue catalogue);
    const SharedCatalogue& catalogue() const { return m_catalogue; }
    void setCurrencySymbol(const QString& symbol);

    const Product* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    SharedCatalogue m_catalogue;
    QString m_symbol;
};

/// A product's detail line: barcode or "no barcode", " · ", category or "uncategorized", and
/// " · " with the vendor when it has one.
QString productDetailLine(const Product& product);

} // namespace brisklane
