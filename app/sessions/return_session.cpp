/*
 * Sends one return of a sale, then prints its refund slip. submit() starts a run only while
 * nothing is recorded and the form is not saving. The run hands the form a sender that fills the
 * coroutine's locals; only after a successful save does the result move into the session,
 * returned() go out and the slip print.
 */
#include "sessions/return_session.h"

#include "api/api_client.h"
#include "models/refund_slip.h"
#include "services/default_printer.h"
#include "state/app_state.h"

#include <QUuid>

namespace brisklane {

// The key is drawn once per session, not per send, so a second submit() after a failed save
// carries the same one.
ReturnSession::ReturnSession(AppState& state, SaleRecord sale, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_sale(std::move(sale))
    , m_key(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_form(this) {
    m_form.stayOpenWhenSaved();
    m_form.open(ReturnForm::forSale(m_sale));
    connect(&m_form, &FormProgress::changed, this, &ReturnSession::changed);
}

void ReturnSession::submit() {
    if (!m_recorded && !m_form.isSaving())
        sendAndPrint();
}

QCoro::Task<> ReturnSession::sendAndPrint() {
    const QPointer self{this};
    ApiClient* api = m_state.api();
    const QString saleId = m_sale.id;
    const QString key = m_key;
    Json saleReturn;
    Json saleReceipt;
    std::optional<SaleReturn> recorded;
    // Touches nothing of the session once the answer is in: the session may be gone by then.
    const FormSession<ReturnForm>::Send send =
        [api, saleId, key, &saleReturn, &saleReceipt,
         &recorded](const ReturnForm& form) -> QCoro::Task<> {
        const Json answer = co_await api->createReturn(saleId, form.body(), key);
        saleReturn = answer.value("return", Json::object());
        saleReceipt = answer.value("saleReceipt", Json());
        recorded = SaleReturn::fromJson(saleReturn);
    };
    // The sender writes to this coroutine's locals by reference; they stay alive because the frame
    // waits here until the save is done.
    const bool saved = co_await m_form.save(send);
    if (!self || !saved)
        co_return;
    // From here on submit() does nothing, even if the slip then fails to print.
    m_recorded = std::move(recorded);
    setSlipPrint({ReceiptPrint::Stage::printing});
    emit returned();
    const BusinessSettings settings = m_state.settings().value_or(BusinessSettings{});
    const SaleRecord sale = m_sale;
    // Captures copies only, so the slip can be built without reaching into the session.
    const std::function<std::string()> build = [sale, settings, saleReturn, saleReceipt] {
        return refundSlipJob(sale, settings, saleReturn, saleReceipt);
    };
    const ReceiptPrint printed = co_await printOnDefaultPrinter(m_state.api(), build);
    if (self)
        setSlipPrint(printed);
}

void ReturnSession::setSlipPrint(ReceiptPrint print) {
    m_slipPrint = std::move(print);
    emit changed();
}

} // namespace brisklane
