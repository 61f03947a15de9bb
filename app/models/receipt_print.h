#pragma once

#include <QString>

namespace brisklane {

/// What became of the receipt of the last sale, as the sale-complete dialog tells the cashier.
struct ReceiptPrint {
    enum class Stage { printing, printed, notPrinted, sentByService, noPrinter };

    Stage stage = Stage::noPrinter;
    /// Why the receipt was not printed, or the printer that the service sends it to.
    QString detail = {};

    /// The line the dialog shows.
    QString text() const;

    bool operator==(const ReceiptPrint&) const = default;
};

} // namespace brisklane
