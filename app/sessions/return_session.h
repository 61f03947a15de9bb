#pragma once

#include "api/json.h"
#include "models/form_session.h"
#include "models/receipt_print.h"
#include "models/return_form.h"
#include "models/sale_record.h"
#include "models/sale_return.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// One return being made of a sale: the form as chosen, sent once under one idempotency key (a
/// retry after a lost answer records it once), then its refund slip printed on the default
/// printer. A refusal shows in the form, which keeps what was chosen.
class ReturnSession : public QObject {
    Q_OBJECT
public:
    ReturnSession(AppState& state, SaleRecord sale, QObject* parent = nullptr);

    const SaleRecord& sale() const { return m_sale; }
    FormSession<ReturnForm>& form() { return m_form; }
    const FormSession<ReturnForm>& form() const { return m_form; }
    /// The return once the service recorded it.
    const std::optional<SaleReturn>& recorded() const { return m_recorded; }
    /// What became of its refund slip; none until the return is recorded.
    const std::optional<ReceiptPrint>& slipPrint() const { return m_slipPrint; }

public slots:
    /// Sends the form, once at a time, and prints the slip of the recorded return.
    void submit();

signals:
    void changed();
    /// The service recorded the return: the sale's figures have changed.
    void returned();

private:
    QCoro::Task<> sendAndPrint();
    void setSlipPrint(ReceiptPrint print);

    AppState& m_state;
    const SaleRecord m_sale;
    const QString m_key;
    FormSession<ReturnForm> m_form;
    std::optional<SaleReturn> m_recorded;
    std::optional<ReceiptPrint> m_slipPrint;
};

} // namespace brisklane
