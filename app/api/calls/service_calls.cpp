/*
 * Probes a service address in two steps, first its health and then its setup status, and reports
 * the result as a value instead of throwing. It calls send and exchange directly, not reach, so a
 * failed probe does not signal that the till's own service is offline.
 */
#include "api/api_client.h"
#include "api/network_error.h"
#include "api/request_building.h"
#include "api/transport.h"

namespace brisklane {

QCoro::Task<ServiceCheck>
ApiClient::checkService(QString baseUrl, std::optional<QSslCertificate> pinned, CallLimits limits) {
    // Keeps the client's authorities but takes the pin from the caller, so the client's own pin
    // plays no part.
    const ServiceTrust trust{m_trust.authorities, std::move(pinned)};
    // Each check is made under its own trust, never on a connection opened under another.
    forgetConnections();
    // Built by hand because headers() would add the sign-in token, which belongs to the client's
    // own service.
    const Headers plain{{"Content-Type", "application/json"},
                        {"x-terminal-id", m_terminalId.toUtf8()}};
    ServiceCheck check;
    try {
        const RawAnswer health =
            co_await send(m_network, "GET",
                          makeRequest(requestUrl(baseUrl, "/health", std::nullopt), plain, trust),
                          std::nullopt, limits);
        // Only a server error ends the check here; a 404, for example, goes on to the setup
        // status, which decides.
        if (health.status >= 500) {
            check.reason = QStringLiteral("It answered with status %1.").arg(health.status);
            co_return check;
        }
        const Json status = co_await exchange(
            m_network, "GET",
            makeRequest(requestUrl(baseUrl, "/api/setup/status", std::nullopt), plain, trust),
            std::nullopt, QStringLiteral("Request failed"), limits);
        const auto needsSetup = status.find("needsSetup");
        if (needsSetup == status.end() || !needsSetup->is_boolean()) {
            check.reason = QStringLiteral("It does not answer as a Brisklane service does.");
            co_return check;
        }
        check.outcome = needsSetup->get<bool>() ? ServiceCheck::Outcome::NotSetUp
                                                : ServiceCheck::Outcome::Ready;
    } catch (const CertificateError& error) {
        // Must precede the general handler, which would catch this type too and lose the
        // certificate and the outcome.
        check.outcome = error.notThePinnedOne() ? ServiceCheck::Outcome::DifferentCertificate
                                                : ServiceCheck::Outcome::UnknownCertificate;
        check.certificate = error.certificate();
        check.reason = error.message();
    } catch (const std::exception& error) {
        check.reason = QString::fromUtf8(error.what());
    }
    co_return check;
}

} // namespace brisklane
