#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class QPushButton;

namespace brisklane {

class AppState;

/// The page start-up shows when the shop's service this till uses does not answer, or shows a
/// certificate the till does not take: why, "Try again", and for a super admin (the last one
/// signed in on this till) "Use this computer instead" and this till's service card.
class ServiceUnreachableScreen : public QWidget {
    Q_OBJECT
public:
    explicit ServiceUnreachableScreen(AppState& state, QWidget* parent = nullptr);

signals:
    /// Start-up should run again.
    void retryRequested();

private:
    QCoro::Task<> useOwnService();

    AppState& m_state;
    QPushButton* m_own = nullptr;
};

} // namespace brisklane
