#pragma once

#include "api/api_base_url.h"
#include "api/service_check.h"
#include "models/app_user.h"
#include "models/business_settings.h"
#include "state/brightness.h"

#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class ApiClient;
class CredentialStore;
class PreferencesStore;

/// The state every screen shares: the service client, this till's identity, the signed-in user,
/// the business settings and the theme override. Emits changed() once per change that the
/// window must follow (bootstrap, login, logout, refreshSettings, setThemeOverride), and
/// serviceChanged() when the till is pointed at another service.
/// Lives for the whole program: its coroutines resume on it after every await.
class AppState : public QObject {
    Q_OBJECT
public:
    AppState(std::shared_ptr<PreferencesStore> preferences,
             std::shared_ptr<CredentialStore> credentials, QString baseUrl = defaultApiBaseUrl(),
             QObject* parent = nullptr);
    ~AppState() override;

    /// The client for every service call; null before bootstrap. Lives as long as this state.
    ApiClient* api() const { return m_api.get(); }
    const std::optional<AppUser>& user() const { return m_user; }
    const std::optional<BusinessSettings>& settings() const { return m_settings; }
    bool needsSetup() const { return m_needsSetup; }
    const std::optional<QString>& themeOverride() const { return m_themeOverride; }
    const QString& terminalId() const { return m_terminalId; }

    /// The override, else the settings' theme mode, else light; dark only for "dark".
    Brightness brightness() const;

    /// The address of the service this till uses.
    const QString& serviceUrl() const { return m_baseUrl; }
    /// Whether that is this computer's own service, which start-up runs itself.
    bool usesOwnService() const;
    /// Why start-up could not use the shop's service; none when it could.
    const std::optional<QString>& serviceProblem() const { return m_serviceProblem; }
    /// Whether that was a certificate that no authority vouches for and that was never pinned:
    /// the service can still be joined by its fingerprint.
    bool serviceCertificateUnchecked() const { return m_serviceCertificateUnchecked; }
    /// Who was signed in on this till when it last ran, kept until sign-out (never a token).
    const std::optional<AppUser>& lastSignedInUser() const { return m_lastUser; }

    /// Checks, up to 40 times 250 ms apart, that the chosen service answers; false, with
    /// serviceProblem() saying why, when it never does or shows a certificate the till does not
    /// take. Notifies only through the start-up that follows.
    QCoro::Task<bool> waitForService();
    /// The certificate pinned for an address when this till joined it by its fingerprint.
    std::optional<QSslCertificate> pinnedCertificateFor(const QString& url) const;
    /// What is at an address, trusting `pinned` alone when given, the authorities otherwise.
    QCoro::Task<ServiceCheck> checkService(QString url, std::optional<QSslCertificate> pinned);
    /// Signs out, then uses the service at `url` from now on (kept in the preferences), trusting
    /// `pinned` alone for it when given. Emits serviceChanged(): start-up runs again for it.
    QCoro::Task<> switchService(QString url, std::optional<QSslCertificate> pinned);

    /// Restores this till's identity, theme override and stored sign-in, then asks whether
    /// setup is needed. A stored token that no longer works is dropped. Notifies at its end.
    QCoro::Task<> bootstrap();
    /// Signs in, remembers the token, loads the settings, notifies. Throws on failure.
    QCoro::Task<> login(QString email, QString password);
    /// Signs out (the service's answer does not matter) and forgets the token. Notifies.
    QCoro::Task<> logout();
    /// Creates the business and its owner, then signs the owner in.
    QCoro::Task<> completeSetup(QString businessName, QString businessProfile, QString ownerName,
                                QString ownerEmail, QString ownerPassword);
    /// loadSettings, then notify.
    QCoro::Task<> refreshSettings();
    /// Replaces the settings with the service's; does not notify.
    QCoro::Task<> loadSettings();
    /// Keeps "light" or "dark" for this till. Notifies.
    void setThemeOverride(QString mode);

    /// "till-" and six random digits.
    static QString newTerminalId();

signals:
    void changed();
    void serviceChanged();

private:
    ApiClient& requireApi() const;
    /// This till's identity and the client for its service, once per run.
    void prepareClient();
    void rememberUser(const std::optional<AppUser>& user);
    QCoro::Task<> restoreSignIn();
    QCoro::Task<> forgetToken();

    std::shared_ptr<PreferencesStore> m_preferences;
    std::shared_ptr<CredentialStore> m_credentials;
    QString m_baseUrl;
    std::unique_ptr<ApiClient> m_api;
    std::optional<AppUser> m_user;
    std::optional<BusinessSettings> m_settings;
    bool m_needsSetup = false;
    std::optional<QString> m_themeOverride;
    QString m_terminalId;
    std::optional<QString> m_serviceProblem;
    bool m_serviceCertificateUnchecked = false;
    std::optional<AppUser> m_lastUser;
};

} // namespace brisklane
