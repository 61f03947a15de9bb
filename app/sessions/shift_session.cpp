/*
 * Follows the shift of this till from opening through cash movements to closing and printing its
 * report. Each of the three forms sends its own request, and a successful opening or cash movement
 * answers with the shift to show in place of the one held. A close instead keeps the answered
 * figures as the closed shift, empties the open one, announces it and only then prints. The
 * requests run as coroutines that hold a QPointer to the session and check it before they write
 * members after a wait.
 */
#include "sessions/shift_session.h"

#include "api/api_client.h"
#include "common/receipt_escpos.h"
#include "models/business_settings.h"
#include "services/till_printing.h"
#include "state/app_state.h"

#include <QPointer>

namespace brisklane {

namespace {

// Gives a reference into the answer, which must outlive it; a missing key gives the static empty
// value, which reads as no shift.
const Json& shiftOf(const Json& answer) {
    static const Json none;
    const auto found = answer.find("shift");
    return found != answer.end() ? *found : none;
}

} // namespace

ShiftSession::ShiftSession(AppState& state, PrinterOf printer, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_printer(std::move(printer)) {
    for (FormProgress* form : std::initializer_list<FormProgress*>{&m_open, &m_cash, &m_close})
        connect(form, &FormProgress::changed, this, &ShiftSession::changed);
}

// False until both the settings and the answer about the open shift are there, so a till that has
// not heard from the service is not reported as lacking a shift.
bool ShiftSession::needsShift() const {
    const auto& settings = m_state.settings();
    return settings && settings->requireShift && m_loaded && !m_shift;
}

// The shift an answer gives, or none for null; after a broken record the till knows of none.
void ShiftSession::showShift(const Json& answer) {
    const Json& shift = shiftOf(answer);
    try {
        m_shift = shift.is_null() ? std::nullopt : std::optional(Shift::fromJson(shift));
        m_loaded = true;
    } catch (const std::exception&) {
        m_shift.reset();
        // Not loaded, so needsShift() does not take an unreadable record for a till without a
        // shift.
        m_loaded = false;
    }
    emit changed();
}

void ShiftSession::setReportPrint(ReceiptPrint print) {
    m_reportPrint = std::move(print);
    emit reportPrintChanged();
}

void ShiftSession::load() {
    loadShift();
}

QCoro::Task<> ShiftSession::loadShift() {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->currentShift();
        if (self)
            showShift(answer);
    } catch (...) {
        // Out of reach or refused: the header shows what it knew.
    }
}

void ShiftSession::startOpening() {
    m_open.open();
}

void ShiftSession::startCashMovement() {
    m_cash.open();
}

void ShiftSession::startClosing() {
    m_closed.reset();
    // The report is printed as soon as the close goes through.
    m_reportPrint = {ReceiptPrint::Stage::printing};
    m_close.open();
}

void ShiftSession::open() {
    sendOpen();
}

QCoro::Task<> ShiftSession::sendOpen() {
    const QPointer self{this};
    Json answer;
    // The answer is written into this coroutine's frame, which stays alive until the form's save
    // returns.
    const FormSession<OpenShiftForm>::Send send =
        [&api = *m_state.api(), &answer](const OpenShiftForm& form) -> QCoro::Task<> {
        answer = co_await api.openShift(form.body());
    };
    const bool saved = co_await m_open.save(send);
    if (self && saved)
        showShift(answer);
}

// sendCash() reads the id from the open shift, so it must not start without one.
void ShiftSession::moveCash() {
    if (m_shift)
        sendCash();
}

QCoro::Task<> ShiftSession::sendCash() {
    const QPointer self{this};
    Json answer;
    // The id is copied now, because the open shift may be replaced or emptied while the request
    // waits.
    const FormSession<CashMovementForm>::Send send =
        [&api = *m_state.api(), &answer,
         id = m_shift->id](const CashMovementForm& form) -> QCoro::Task<> {
        answer = co_await api.moveShiftCash(id, form.body());
    };
    const bool saved = co_await m_cash.save(send);
    if (self && saved)
        showShift(answer);
}

void ShiftSession::close() {
    if (m_shift)
        sendClose();
}

QCoro::Task<> ShiftSession::sendClose() {
    const QPointer self{this};
    Json answer;
    const FormSession<CloseShiftForm>::Send send =
        [&api = *m_state.api(), &answer,
         id = m_shift->id](const CloseShiftForm& form) -> QCoro::Task<> {
        answer = co_await api.closeShift(id, form.body());
    };
    const bool saved = co_await m_close.save(send);
    if (!self || !saved)
        co_return;
    const Json record = shiftOf(answer);
    try {
        m_closed = Shift::fromJson(record);
    } catch (const std::exception&) {
        // Closed all the same; the report below says what it can.
        m_closed.reset();
    }
    // Emptied before the signals, so listeners find no open shift and, when the record was
    // readable, its figures in closedShift().
    m_shift.reset();
    emit changed();
    emit shiftClosed();
    co_await printReport(record);
}

// The report goes to the printer the receipts go to, when the till prints on it itself.
QCoro::Task<> ShiftSession::printReport(Json record) {
    const QPointer self{this};
    const std::optional<PrinterConfig> printer = m_printer();
    if (!printer) {
        setReportPrint({ReceiptPrint::Stage::noPrinter});
        co_return;
    }
    if (!printsFromThisTill(*printer)) {
        setReportPrint({ReceiptPrint::Stage::notPrinted,
                        printer->name + QStringLiteral(" cannot print from this till")});
        co_return;
    }
    setReportPrint({ReceiptPrint::Stage::printing});
    // This outcome stands when the report cannot be built: the job stays empty, nothing goes to
    // the printer and the error text becomes the detail.
    ReceiptPrint outcome{ReceiptPrint::Stage::notPrinted};
    QByteArray job;
    try {
        job = QByteArray::fromStdString(buildShiftSummaryEscPos(record));
    } catch (const std::exception& error) {
        outcome.detail = QString::fromUtf8(error.what());
    }
    if (!job.isEmpty())
        outcome = co_await printFromThisTill(*printer, std::move(job));
    if (self)
        setReportPrint(std::move(outcome));
}

} // namespace brisklane
