#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace brisklane {

class AppBadge;
class ShiftSession;

/// The sell screen header's shift row: the open shift's float and opening time with "Cash in /
/// out" and "Close shift", or "Open shift" and, when the business sells only in a shift, a badge
/// that says one is needed. Shows its session and forwards the clicks.
class ShiftBar : public QWidget {
    Q_OBJECT
public:
    explicit ShiftBar(ShiftSession& session, QWidget* parent = nullptr);

    /// Shows the session as it now is, money in `currencySymbol`.
    void showShift(const QString& currencySymbol);

signals:
    void openClicked();
    void cashClicked();
    void closeClicked();

private:
    ShiftSession& m_session;
    AppBadge* m_needed;
    QLabel* m_status;
    QPushButton* m_open;
    QPushButton* m_cash;
    QPushButton* m_close;
};

} // namespace brisklane
