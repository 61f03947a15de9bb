/*
 * Serves the sales list from a copy of the records that showSales replaces as a whole. data()
 * formats texts on request, and both it and outside callers reach a record through saleAt, which
 * checks the row.
 */
#include "screens/reports/sales_list_model.h"

#include "components/money.h"
#include "models/business_settings.h"

namespace brisklane {

// Counts lines, not units: one line of five units is "1 item(s)".
QString saleSummary(const SaleRecord& sale) {
    return sale.cashierName + QStringLiteral(" · ") + QString::number(sale.items.size()) +
           QStringLiteral(" item(s)");
}

SalesListModel::SalesListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_symbol(defaultCurrencySymbol) {}

void SalesListModel::showSales(QList<SaleRecord> sales, const QString& currencySymbol,
                               bool canVoid) {
    // The symbol and the right to void affect every row's data, so they change inside the same
    // reset as the sales.
    beginResetModel();
    m_sales = std::move(sales);
    m_symbol = currencySymbol;
    m_canVoid = canVoid;
    endResetModel();
}

// The pointer is into m_sales and is good until the next showSales. An invalid index has row -1
// and so gives null.
const SaleRecord* SalesListModel::saleAt(int row) const {
    return row >= 0 && row < m_sales.size() ? &m_sales[row] : nullptr;
}

int SalesListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_sales.size());
}

QVariant SalesListModel::data(const QModelIndex& index, int role) const {
    const SaleRecord* sale = saleAt(index.row());
    if (!sale)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case summaryRole:
        return saleSummary(*sale);
    case timeRole:
        return sale->returns.isEmpty() ? sale->createdAt
                                       : sale->createdAt + QStringLiteral(" · Refunded ") +
                                             money(sale->refundedTotal, m_symbol);
    case paymentMethodRole:
        return sale->paymentMethod;
    case voidedRole:
        return sale->isVoided();
    case totalRole:
        return money(sale->total, m_symbol);
    case voidableRole:
        // The service voids no sale that took returns.
        return m_canVoid && !sale->isVoided() && sale->returns.isEmpty();
    case refundBadgeRole:
        if (sale->returns.isEmpty())
            return QString();
        return sale->isFullyReturned() ? QStringLiteral("Refunded")
                                       : QStringLiteral("Partly refunded");
    default:
        return {};
    }
}

} // namespace brisklane
