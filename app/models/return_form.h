#pragma once

#include "api/json_fwd.h"
#include "common/refund_amounts.h"
#include "models/sale_record.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One line of the sale in a return being made: what is left of it to return, and what comes
/// back now.
struct ReturnFormLine {
    QString productId;
    QString name;
    double unitPrice = 0;
    double sold = 0;
    /// The units still with the customer after the sale's earlier returns.
    double left = 0;
    int quantity = 0;
    /// Whether the units go back on the shelf; damaged goods do not.
    bool restock = true;
};

/// The "Return items" form as chosen: a quantity per line, the reason (a note says why for
/// "Other"), and the refund method. Its refund is the service's, to the cent.
struct ReturnForm {
    QList<ReturnFormLine> lines;
    RefundBasis basis;
    QString reason;
    QString note;
    QString refundMethod;

    /// The form for a return of the sale: every line with what is left of it, nothing chosen,
    /// "Changed mind", and the refund in the sale's own method (cash for a split sale).
    static ReturnForm forSale(const SaleRecord& sale);

    /// What the service refunds for the chosen units: their share of what the customer paid, or
    /// everything still unrefunded when they are the last units out (common/refund_amounts).
    double refund() const;

    /// Why the form cannot be sent (nothing chosen, more than is left, "Other" without a note),
    /// or none.
    std::optional<QString> validationError() const;

    /// The createReturn body: the chosen lines in order, the reason, the trimmed note or null,
    /// and the refund method.
    Json body() const;
};

} // namespace brisklane
