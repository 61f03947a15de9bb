#pragma once

#include "screens/branding/settings_card.h"

#include <qcoro/qcorotask.h>

class QPushButton;

namespace brisklane {

class AppState;
class ErrorBanner;

/// "This till's service": which service keeps this till's records, and the ways to another:
/// this computer's own, another shop's address, or (for a super admin) the same service's new
/// certificate once its fingerprint is checked. Each switch asks first and signs the till out.
class ServiceCard : public SettingsCard {
    Q_OBJECT
public:
    explicit ServiceCard(AppState& state, QWidget* parent = nullptr);

private:
    QCoro::Task<> useOwnService();
    QCoro::Task<> checkCertificateAgain();

    AppState& m_state;
    ErrorBanner* m_error;
    QPushButton* m_own = nullptr;
    QPushButton* m_checkAgain = nullptr;
};

} // namespace brisklane
