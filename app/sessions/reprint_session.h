#pragma once

#include "models/receipt_print.h"

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// "Print receipt again" for one sale: the service answers the recorded receipt marked as a
/// copy (and logs who asked), and the copy prints on the default printer as receipts do.
class ReprintSession : public QObject {
    Q_OBJECT
public:
    ReprintSession(AppState& state, QString saleId, QObject* parent = nullptr);

    /// What became of the last copy asked for; none before the first.
    const std::optional<ReceiptPrint>& print() const { return m_print; }
    /// While a copy is on its way; no other is asked for meanwhile.
    bool isPrinting() const { return m_print && m_print->stage == ReceiptPrint::Stage::printing; }

public slots:
    void printAgain();

signals:
    void changed();

private:
    QCoro::Task<> askAndPrint();
    void setPrint(ReceiptPrint print);

    AppState& m_state;
    const QString m_saleId;
    std::optional<ReceiptPrint> m_print;
};

} // namespace brisklane
