// The service this till uses: waiting for it at start-up, checking another address, and
// switching to it.

#include "api/api_client.h"
#include "api/service_trust.h"
#include "services/offline_cache.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_choice.h"

#include <qcoro/qcorotimer.h>

namespace brisklane {

namespace {

// As the probes of this computer's own service: 40, 250 ms apart, each within 700 ms.
constexpr int kServiceProbes = 40;
// Someone who was signed in sells on offline sooner.
constexpr int kQuickServiceProbes = 6;
constexpr auto kServiceProbePause = std::chrono::milliseconds(250);
constexpr CallLimits kServiceProbeLimits{std::chrono::milliseconds(700), 64 * 1024};

} // namespace

bool AppState::usesOwnService() const {
    return isOwnService(m_baseUrl);
}

QCoro::Task<bool> AppState::waitForService() {
    prepareClient();
    m_serviceProblem.reset();
    m_serviceCertificateUnchecked = false;
    m_serviceMissing = false;
    // With no answer at all, the wait lasts about 6 × (700 + 250) ms = 5.7 s at most for a
    // remembered user, and 40 × 950 ms = 38 s for anyone else.
    const int probes = m_lastUser ? kQuickServiceProbes : kServiceProbes;
    for (int probe = 0; probe < probes; ++probe) {
        const ServiceCheck check = co_await m_api->checkService(
            m_baseUrl, m_api->pinnedCertificate(), kServiceProbeLimits);
        switch (check.outcome) {
        case ServiceCheck::Outcome::Ready:
        // A service without a business still answers, so the wait is over for it too.
        case ServiceCheck::Outcome::NotSetUp:
            co_return true;
        case ServiceCheck::Outcome::DifferentCertificate:
        case ServiceCheck::Outcome::UnknownCertificate:
            // A certificate problem ends the wait without the remaining probes. m_serviceMissing
            // stays false, which tells this case from a service that is silent.
            m_serviceProblem = check.reason;
            m_serviceCertificateUnchecked =
                check.outcome == ServiceCheck::Outcome::UnknownCertificate;
            co_return false;
        case ServiceCheck::Outcome::NoAnswer:
            break;
        }
        // Suspends the coroutine instead of blocking the thread, so the window keeps responding
        // between probes.
        QTimer pause;
        pause.start(kServiceProbePause);
        co_await pause;
    }
    m_serviceProblem = serviceDoesNotAnswer(m_baseUrl);
    m_serviceMissing = true;
    co_return false;
}

std::optional<QSslCertificate> AppState::pinnedCertificateFor(const QString& url) const {
    return pinnedCertificate(*m_preferences, url);
}

QCoro::Task<ServiceCheck> AppState::checkService(QString url,
                                                 std::optional<QSslCertificate> pinned) {
    prepareClient();
    co_return co_await m_api->checkService(url, std::move(pinned));
}

// Both parameters are taken by value because they are read after the waits, when the caller's own
// may be gone.
QCoro::Task<> AppState::switchService(QString url, std::optional<QSslCertificate> pinned) {
    prepareClient();
    // Signing out comes first: it needs the old token and must reach the old address, and both are
    // replaced below.
    if (m_api->token()) {
        try {
            co_await m_api->logout();
        } catch (...) {
            // The old service may be the one that no longer answers.
        }
    }
    co_await forgetToken();
    // The kept answers came from the old service; left in place, they would let resumeOffline
    // start with another shop's settings.
    m_cache->forgetAll();
    m_user.reset();
    m_settings.reset();
    m_needsSetup = false;
    m_serviceProblem.reset();
    m_serviceCertificateUnchecked = false;
    keepChosenServiceUrl(*m_preferences, url);
    // Skipped without a certificate, since pinCertificate would then erase a pin kept for this
    // address earlier.
    if (pinned)
        pinCertificate(*m_preferences, url, pinned);
    m_baseUrl = url;
    // Read back after the step above, so the client gets the new pin or else the earlier one.
    m_api->setService(url, pinnedCertificate(*m_preferences, url));
    emit serviceChanged();
}

} // namespace brisklane
