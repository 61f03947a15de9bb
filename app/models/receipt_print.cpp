#include "models/receipt_print.h"

namespace brisklane {

QString ReceiptPrint::text() const {
    switch (stage) {
    case Stage::printing:
        return QStringLiteral("Printing receipt…");
    case Stage::printed:
        return QStringLiteral("Receipt printed · drawer opened");
    case Stage::notPrinted:
        return QStringLiteral("Receipt not printed: ") + detail;
    case Stage::sentByService:
        return QStringLiteral("Receipt sent to ") + detail;
    case Stage::noPrinter:
        break;
    }
    return QStringLiteral("No receipt printer is set up");
}

} // namespace brisklane
