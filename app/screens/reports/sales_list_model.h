#pragma once

#include "models/sale_record.h"

#include <QAbstractListModel>
#include <QList>

namespace brisklane {

/// The cashier and the number of lines, e.g. "Ada Obi · 3 item(s)".
QString saleSummary(const SaleRecord& sale);

/// The sales list's rows, in the service's order. Texts are made when a row is asked for.
class SalesListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        /// saleSummary.
        summaryRole = Qt::UserRole + 1,
        /// "createdAt" as sent, then " · Refunded " and the money refunded when it has returns.
        timeRole,
        paymentMethodRole,
        /// True for a voided sale.
        voidedRole,
        /// The total as money.
        totalRole,
        /// True when the row offers "Void": the sale is not voided, took no returns, and the user
        /// may void.
        voidableRole,
        /// "Refunded" when every unit came back, "Partly refunded" when some did, else empty.
        refundBadgeRole,
    };

    explicit SalesListModel(QObject* parent = nullptr);

    void showSales(QList<SaleRecord> sales, const QString& currencySymbol, bool canVoid);

    const SaleRecord* saleAt(int row) const;
    /// Whether the user may void sales, so the rows keep a place for "Void".
    bool canVoid() const { return m_canVoid; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<SaleRecord> m_sales;
    QString m_symbol;
    bool m_canVoid = false;
};

} // namespace brisklane
