/*
 * Asks the service for a sale's receipt and prints it on the default printer, telling each stage
 * through m_print and changed(). m_print is also the guard: while it holds the printing stage,
 * printAgain() starts nothing.
 */
#include "sessions/reprint_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "api/json.h"
#include "common/receipt_escpos.h"
#include "services/default_printer.h"
#include "state/app_state.h"

namespace brisklane {

ReprintSession::ReprintSession(AppState& state, QString saleId, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_saleId(std::move(saleId)) {}

void ReprintSession::printAgain() {
    if (!isPrinting())
        askAndPrint();
}

QCoro::Task<> ReprintSession::askAndPrint() {
    const QPointer self{this};
    // Has to come before the first co_await, or a second printAgain() could slip in while the
    // request is out.
    setPrint({ReceiptPrint::Stage::printing});
    Json receipt;
    std::optional<QString> refusal;
    try {
        const Json answer = co_await m_state.api()->reprintSale(m_saleId);
        receipt = answer.value("receipt", Json::object());
    } catch (const std::exception& error) {
        refusal = errorText(error);
    }
    if (!self)
        co_return;
    if (refusal) {
        setPrint({ReceiptPrint::Stage::notPrinted, *refusal});
        co_return;
    }
    // The builder holds its own copy of the receipt, so it needs nothing from the session while
    // printing.
    const std::function<std::string()> build = [receipt] { return buildReceiptEscPos(receipt); };
    const ReceiptPrint printed = co_await printOnDefaultPrinter(m_state.api(), build);
    if (self)
        setPrint(printed);
}

void ReprintSession::setPrint(ReceiptPrint print) {
    m_print = std::move(print);
    emit changed();
}

} // namespace brisklane
