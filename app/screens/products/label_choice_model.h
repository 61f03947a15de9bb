#pragma once

#include <QAbstractListModel>
#include <QString>

namespace brisklane {

class ShelfLabelsSession;
struct Product;

/// The shelf labels dialog's rows: the products its session shows, each checked while chosen.
/// Texts are made when a row is asked for, so a catalogue of any size is shown at once.
class LabelChoiceModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        /// The barcode or "no barcode", then the price the label carries.
        detailRole = Qt::UserRole + 1,
    };

    LabelChoiceModel(ShelfLabelsSession& session, QString currencySymbol,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// The product of a row; null beyond the rows.
    const Product* productAt(int row) const;

private:
    ShelfLabelsSession& m_session;
    const QString m_symbol;
};

} // namespace brisklane
