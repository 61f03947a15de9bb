#pragma once

#include "api/json.h"
#include "models/form_session.h"
#include "models/printer_config.h"
#include "models/receipt_print.h"
#include "models/shift.h"
#include "models/shift_forms.h"

#include <QObject>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// This till's shift, without a widget: the shift open on it, the forms that open it, move cash
/// in or out and close it, and the close's figures with what became of their printed report. The
/// sell screen's header shows it and its dialogs edit the forms.
class ShiftSession : public QObject {
    Q_OBJECT
public:
    /// The printer the till prints its receipts on, when there is one.
    using PrinterOf = std::function<std::optional<PrinterConfig>()>;

    /// The state must outlive the session.
    ShiftSession(AppState& state, PrinterOf printer, QObject* parent = nullptr);

    /// Whether the service said which shift is open on this till.
    bool isLoaded() const { return m_loaded; }
    /// The shift open on this till.
    const std::optional<Shift>& shift() const { return m_shift; }
    /// The business sells only in a shift, and none is open on this till.
    bool needsShift() const;

    FormSession<OpenShiftForm>& openForm() { return m_open; }
    FormSession<CashMovementForm>& cashForm() { return m_cash; }
    FormSession<CloseShiftForm>& closeForm() { return m_close; }

    /// The shift as its close answered: the expected cash, the count and the difference.
    const std::optional<Shift>& closedShift() const { return m_closed; }
    /// What became of the report of the close.
    const ReceiptPrint& reportPrint() const { return m_reportPrint; }

public slots:
    /// Asks the service which shift is open on this till; a failure leaves it as it was.
    void load();
    /// Opens the form with nothing typed in place of any open one.
    void startOpening();
    void startCashMovement();
    void startClosing();
    void open();
    void moveCash();
    /// Closes the shift with the count, then prints its report on the till's printer.
    void close();

signals:
    void changed();
    void reportPrintChanged();
    /// The shift was closed: closedShift() holds its figures.
    void shiftClosed();

private:
    void showShift(const Json& answer);
    void setReportPrint(ReceiptPrint print);

    QCoro::Task<> loadShift();
    QCoro::Task<> sendOpen();
    QCoro::Task<> sendCash();
    QCoro::Task<> sendClose();
    QCoro::Task<> printReport(Json record);

    AppState& m_state;
    PrinterOf m_printer;
    bool m_loaded = false;
    std::optional<Shift> m_shift;
    std::optional<Shift> m_closed;
    ReceiptPrint m_reportPrint;
    FormSession<OpenShiftForm> m_open;
    FormSession<CashMovementForm> m_cash;
    FormSession<CloseShiftForm> m_close;
};

} // namespace brisklane
