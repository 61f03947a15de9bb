#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace brisklane {

class AppState;
class ErrorBanner;

/// The address of a shop's service and the button that joins it: the address checked, a
/// certificate no authority vouches for shown for its owner's fingerprint to be compared, then
/// the till switched to the service, which signs it out (asked first when `askBeforeSwitching`).
class ServiceJoinForm : public QWidget {
    Q_OBJECT
public:
    ServiceJoinForm(AppState& state, QString buttonText, bool askBeforeSwitching,
                    QWidget* parent = nullptr);

    QLineEdit* addressInput() const { return m_address; }

public slots:
    void submit();

private:
    QCoro::Task<> join(QString typed);

    AppState& m_state;
    QString m_buttonText;
    bool m_askBeforeSwitching;
    QLineEdit* m_address;
    ErrorBanner* m_error;
    QPushButton* m_join;
};

} // namespace brisklane
