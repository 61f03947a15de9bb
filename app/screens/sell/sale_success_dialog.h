#pragma once

#include "api/json_fwd.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;

namespace brisklane {

class CheckMark;
struct ReceiptPrint;

/// What the receipt of a sale that waits on this till says about it.
inline const QString offlineSaleNotice =
    QStringLiteral("Saved on this till — it will be sent when the service is back.");

/// The on-screen receipt after a sale: an animated check mark, the receipt's facts, and a
/// countdown that closes it after five seconds. A click outside closes it too. A sale that
/// waits on this till says so, and what became of its printed receipt is shown once given.
class SaleSuccessDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int closeAfterSeconds = 5;

    explicit SaleSuccessDialog(Json receipt, QWidget* parent = nullptr);

    int countdown() const { return m_countdown; }
    /// Shows what became of the printed receipt, as often as that changes.
    void showPrint(const ReceiptPrint& print);

public slots:
    /// Stops the animation and both timers before closing, so nothing fires afterwards.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void showCountdown();

    CheckMark* m_check;
    QLabel* m_print;
    QVariantAnimation* m_entrance;
    QTimer* m_closeTimer;
    QTimer* m_tickTimer;
    QPushButton* m_newSale;
    int m_countdown = closeAfterSeconds;
    bool m_started = false;
};

} // namespace brisklane
