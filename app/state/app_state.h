#pragma once

#include "api/api_base_url.h"
#include "api/service_check.h"
#include "models/app_user.h"
#include "models/business_settings.h"
#include "state/brightness.h"
#include "state/service_watch.h"

#include <QHash>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class ApiClient;
class CredentialStore;
class OfflineCache;
class OutboxSender;
class OutboxStore;
class PreferencesStore;
struct QueuedSale;

/// The state every screen shares: the service client, this till's identity, the signed-in user,
/// the business settings, the theme override, and what lets the till sell while its service is
/// out of reach: the queue of sales it could not confirm and what it loaded last. Emits changed()
/// once per change that the window must follow (bootstrap, login, logout, refreshSettings,
/// setThemeOverride, the service back after an offline start), serviceChanged() when the till is
/// pointed at another service, and outboxChanged() when the queue or the offline state changes.
/// Lives for the whole program: its coroutines resume on it after every await.
class AppState : public QObject {
    Q_OBJECT
public:
    AppState(std::shared_ptr<PreferencesStore> preferences,
             std::shared_ptr<CredentialStore> credentials, QString baseUrl = defaultApiBaseUrl(),
             QObject* parent = nullptr);
    ~AppState() override;

    /// Keeps the queue (outbox.db) and what the till loaded last (offline/) in this folder from
    /// now on; without one both live in memory for this run only. Before start-up.
    void useDataFolder(QString folder) { m_dataFolder = std::move(folder); }

    /// The client for every service call; null before bootstrap. Lives as long as this state.
    ApiClient* api() const { return m_api.get(); }
    /// The queue and its sender, and the answers loaded last; null before bootstrap.
    OutboxStore* outbox() const { return m_outbox.get(); }
    OutboxSender* outboxSender() const { return m_sender.get(); }
    const OfflineCache* offlineCache() const { return m_cache.get(); }
    /// Whether the service did not answer the last call that tried it.
    bool isOffline() const { return m_watch && m_watch->isOffline(); }
    /// Sales on this till that the service has not recorded yet.
    int salesWaiting() const;
    int salesNeedingAttention() const;
    /// How many of each product (by id) those sales hold.
    QHash<QString, double> quantitiesWaiting() const;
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
    /// Whether that was no answer at all, rather than a certificate the till refuses.
    bool serviceMissing() const { return m_serviceMissing; }
    /// Whether that was a certificate that no authority vouches for and that was never pinned:
    /// the service can still be joined by its fingerprint.
    bool serviceCertificateUnchecked() const { return m_serviceCertificateUnchecked; }
    /// Who was signed in on this till when it last ran, kept until sign-out (never a token).
    const std::optional<AppUser>& lastSignedInUser() const { return m_lastUser; }

    /// Checks, up to 40 times 250 ms apart (6 when someone was signed in, who can sell on
    /// offline), that the chosen service answers; false, with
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
    /// setup is needed. A stored token that the service refuses is dropped; while the service
    /// is out of reach, the till resumes offline instead when it can. Notifies at its end.
    QCoro::Task<> bootstrap();
    /// Without the service: the user who was signed in, with the sign-in the keyring still holds
    /// (until it expires) and the settings loaded last, offline until the service answers.
    /// False, changing nothing, when any of those is missing. Does not notify.
    QCoro::Task<bool> resumeOffline();
    /// Runs `keeper` (start-up's ensure step) when a call to this computer's own service cannot
    /// connect, at most once every 10 s.
    void keepOwnServiceWith(ServiceWatch::Keeper keeper);
    /// Keeps a sale the service could not confirm (on disk before it returns) and the sign-in
    /// of its cashier for sending it, then wakes the sender. Throws std::runtime_error when the
    /// queue cannot keep it.
    QCoro::Task<> queueSale(QueuedSale sale);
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
    void outboxChanged();

private:
    ApiClient& requireApi() const;
    /// This till's identity and the client for its service, once per run.
    void prepareClient();
    void rememberUser(const std::optional<AppUser>& user);
    QCoro::Task<> restoreSignIn();
    QCoro::Task<> forgetToken();
    /// The settings loaded last, kept on disk.
    std::optional<BusinessSettings> keptSettings() const;
    /// After a sign-in: the cashier's waiting sales get this sign-in, and sending starts.
    QCoro::Task<> resumeSending();
    /// The service answers again: sending resumes, and after an offline start the kept sign-in
    /// is checked and the settings reloaded.
    void serviceAnswersAgain();
    QCoro::Task<> checkResumedSignIn();
    std::shared_ptr<PreferencesStore> m_preferences;
    std::shared_ptr<CredentialStore> m_credentials;
    QString m_baseUrl;
    QString m_dataFolder;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ServiceWatch> m_watch;
    ServiceWatch::Keeper m_ownServiceKeeper;
    std::unique_ptr<OfflineCache> m_cache;
    std::unique_ptr<OutboxStore> m_outbox;
    std::unique_ptr<OutboxSender> m_sender;
    /// Why sales cannot be queued on this till, when its queue cannot be opened.
    QString m_outboxProblem;
    /// Started without the service: the sign-in is checked once it answers.
    bool m_resumedOffline = false;
    std::optional<AppUser> m_user;
    std::optional<BusinessSettings> m_settings;
    bool m_needsSetup = false;
    std::optional<QString> m_themeOverride;
    QString m_terminalId;
    std::optional<QString> m_serviceProblem;
    bool m_serviceCertificateUnchecked = false;
    bool m_serviceMissing = false;
    std::optional<AppUser> m_lastUser;
};

} // namespace brisklane
