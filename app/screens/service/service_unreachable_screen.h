#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace brisklane {

class AppState;

/// The page start-up shows when the shop's service this till uses does not answer, or shows a
/// certificate the till does not take: why, "Try again"; for a certificate never checked (a till
/// pointed at the service by --service), "Check this service's certificate"; and for a super
/// admin (the last one signed in on this till) "Use this computer instead" and this till's
/// service card.
class ServiceUnreachableScreen : public QWidget {
    Q_OBJECT
public:
    explicit ServiceUnreachableScreen(AppState& state, QWidget* parent = nullptr);

signals:
    /// Start-up should run again.
    void retryRequested();

private:
    QCoro::Task<> useOwnService();
    QCoro::Task<> checkCertificate();

    AppState& m_state;
    QLabel* m_problem;
    QPushButton* m_own = nullptr;
    QPushButton* m_check = nullptr;
};

} // namespace brisklane
