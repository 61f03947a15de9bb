#pragma once

#include "services/outbox/queued_sale.h"

#include <QDialog>
#include <optional>
#include <vector>

namespace brisklane {

/// The sales that wait on this till, for a manager: those that need attention first, each with
/// the service's sentence, then those still to be sent. "Send again" on a card chooses to send
/// that sale now, with the manager's sign-in, and closes the dialog; "Close" chooses nothing.
class SalesWaitingDialog : public QDialog {
    Q_OBJECT
public:
    SalesWaitingDialog(std::vector<QueuedSale> attention, std::vector<QueuedSale> waiting,
                       QString currencySymbol, QWidget* parent = nullptr);

    /// After finished(): the queued sale to send again, if one was chosen.
    std::optional<qint64> sendAgainChoice() const { return m_sendAgain; }

private:
    QWidget* card(const QueuedSale& sale, const QString& currencySymbol);

    std::optional<qint64> m_sendAgain;
};

} // namespace brisklane
