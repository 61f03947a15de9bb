/*
 * Offers the session's shown products to a view as a flat list with check marks. It keeps no copy
 * of them: rows, texts and checks are read from the session whenever the view asks, so the session
 * has to outlive the model. The session's signals become model signals, a reset for other products
 * and a smaller update for another choice.
 */
#include "screens/products/label_choice_model.h"

#include "components/money.h"
#include "sessions/shelf_labels_session.h"

namespace brisklane {

LabelChoiceModel::LabelChoiceModel(ShelfLabelsSession& session, QString currencySymbol,
                                   QObject* parent)
    : QAbstractListModel(parent)
    , m_session(session)
    , m_symbol(std::move(currencySymbol)) {
    connect(&session, &ShelfLabelsSession::shownChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&session, &ShelfLabelsSession::choiceChanged, this, [this] {
        // An empty list has no first and last index to report. Otherwise the range covers all
        // rows, but only their check marks.
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
    });
}

int LabelChoiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_session.shown().size());
}

QVariant LabelChoiceModel::data(const QModelIndex& index, int role) const {
    const Product* found = productAt(index.row());
    if (!found)
        return {};
    const Product& product = *found;
    switch (role) {
    case Qt::DisplayRole:
        return product.name;
    case detailRole:
        return product.barcode.value_or(QStringLiteral("no barcode")) + QStringLiteral(" · ") +
               money(product.sellingPrice, m_symbol);
    case Qt::CheckStateRole:
        return m_session.isChosen(product.id) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

// An invalid index has row -1 and gets null, which data() answers with an empty QVariant.
const Product* LabelChoiceModel::productAt(int row) const {
    const auto& shown = m_session.shown();
    return row >= 0 && static_cast<std::size_t>(row) < shown.size()
               ? shown[static_cast<std::size_t>(row)]
               : nullptr;
}

} // namespace brisklane
