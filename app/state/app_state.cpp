/*
 * Starts the till, signs users in and out, and holds what the screens share. bootstrap() builds
 * the client and its helpers through prepareClient(), tries a stored token with restoreSignIn(),
 * and asks about setup when nobody is signed in. The token sits in both the client and the
 * credential store, and forgetToken() clears both; rememberUser() keeps the last user the same in
 * memory and in the preferences. Signing in, setup and loading settings throw from requireApi()
 * until the client exists.
 */
#include "state/app_state.h"

#include "api/api_client.h"
#include "api/api_exception.h"
#include "api/outage.h"
#include "api/raw_answer.h"
#include "models/record_reading.h"
#include "services/kept_answers.h"
#include "services/offline_cache.h"
#include "services/outbox/outbox_sender.h"
#include "services/outbox/outbox_store.h"
#include "state/app_state_keys.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_choice.h"

#include <QRandomGenerator>
#include <QtDebug>

namespace brisklane {

namespace {

/// The first-run setup body, keys in the order the service reads them.
Json setupBody(const QString& businessName, const QString& businessProfile,
               const QString& ownerName, const QString& ownerEmail, const QString& ownerPassword) {
    return Json{
        {"businessName", businessName.toStdString()},
        {"businessProfile", businessProfile.toStdString()},
        {"ownerName", ownerName.toStdString()},
        {"ownerEmail", ownerEmail.toStdString()},
        {"ownerPassword", ownerPassword.toStdString()},
    };
}

} // namespace

AppState::AppState(std::shared_ptr<PreferencesStore> preferences,
                   std::shared_ptr<CredentialStore> credentials, QString baseUrl, QObject* parent)
    : QObject(parent)
    , m_preferences(std::move(preferences))
    , m_credentials(std::move(credentials))
    , m_baseUrl(std::move(baseUrl)) {
    // Parsing with exceptions off turns damaged text into a discarded value instead of stopping
    // the constructor.
    if (const auto kept = m_preferences->value(keys::lastUser))
        m_lastUser = AppUser::fromStored(Json::parse(kept->toStdString(), nullptr, false));
}

AppState::~AppState() = default;

Brightness AppState::brightness() const {
    const QString mode = m_themeOverride.value_or(m_settings ? m_settings->themeMode : "light");
    return mode == QLatin1String("dark") ? Brightness::Dark : Brightness::Light;
}

void AppState::prepareClient() {
    // A repeated bootstrap keeps the existing client, so pointers handed out by api() stay valid.
    if (m_api)
        return;
    m_terminalId = m_preferences->value(keys::terminalId).value_or(newTerminalId());
    // Written back even when it was just read, so that a newly made id is the same on the next
    // start.
    m_preferences->setValue(keys::terminalId, m_terminalId);
    m_api = std::make_unique<ApiClient>(std::nullopt, m_terminalId, m_baseUrl);
    m_api->setService(m_baseUrl, pinnedCertificate(*m_preferences, m_baseUrl));
    m_watch = std::make_unique<ServiceWatch>(*m_api);
    if (m_ownServiceKeeper)
        m_watch->keepServiceWith(m_ownServiceKeeper);
    m_cache = std::make_unique<OfflineCache>(m_dataFolder);
    try {
        m_outbox = std::make_unique<OutboxStore>(m_dataFolder.isEmpty()
                                                     ? QStringLiteral(":memory:")
                                                     : m_dataFolder + QStringLiteral("/outbox.db"));
    } catch (const std::runtime_error& error) {
        // The till still sells while its service answers; a sale it cannot confirm says why.
        m_outboxProblem = QString::fromUtf8(error.what());
        qWarning("The queue of offline sales cannot be used: %s", error.what());
        // This leaves m_sender null, which is why bootstrap() tests it before waking it.
        return;
    }
    // The sender works on the queue, the client and the credentials. All three are declared before
    // it in the class, so it is destroyed first.
    m_sender = std::make_unique<OutboxSender>(*m_outbox, *m_api, *m_credentials);
    connect(m_sender.get(), &OutboxSender::changed, this, &AppState::outboxChanged);
    connect(m_watch.get(), &ServiceWatch::offlineChanged, this, [this](bool offline) {
        emit outboxChanged();
        if (!offline)
            serviceAnswersAgain();
    });
}

QCoro::Task<> AppState::bootstrap() {
    prepareClient();
    m_themeOverride = m_preferences->value(keys::themeOverride);

    const std::optional<QString> token = co_await m_credentials->read(keys::token);
    // Set before restoreSignIn(), whose first request has to carry the token.
    m_api->setToken(token);

    if (token)
        co_await restoreSignIn();
    if (m_sender)
        m_sender->wake();

    if (!m_user) {
        try {
            const Json status = co_await m_api->setupStatus();
            // Just the JSON boolean true counts; a text "true" or a number 1 leaves setup off.
            m_needsSetup = memberOf(status, "needsSetup") == Json(true);
        } catch (...) {
            // The login page is the safe default when the service cannot tell.
        }
    }

    emit changed();
}

QCoro::Task<> AppState::restoreSignIn() {
    // C++ does not allow co_await inside a catch block, so the handler notes the kind of failure
    // and the waiting is done after it.
    bool outage = false;
    try {
        const Json answer = co_await m_api->me();
        m_user = AppUser::fromJson(memberOf(answer, "user"));
        co_await loadSettings();
        // Reached once both the user and the settings have loaded, so a half-finished restore does
        // not replace the remembered user.
        rememberUser(m_user);
        co_return;
    } catch (const std::exception& error) {
        outage = isOutage(error);
    } catch (...) {
    }
    // The user may already be set when loading the settings is what failed.
    m_user.reset();
    if (outage) {
        // The token may well still work: sell on with it, or keep it for when the service is
        // back.
        const bool resumed = co_await resumeOffline();
        // Clears the client's token alone; the stored one stays for a later start.
        if (!resumed)
            m_api->setToken(std::nullopt);
        co_return;
    }
    // A token that no longer works or a broken user: start signed out, and never try that
    // token again.
    co_await forgetToken();
}

QCoro::Task<> AppState::forgetToken() {
    rememberUser(std::nullopt);
    co_await m_credentials->remove(keys::token);
    if (m_api)
        m_api->setToken(std::nullopt);
}

void AppState::rememberUser(const std::optional<AppUser>& user) {
    m_lastUser = user;
    if (user)
        m_preferences->setValue(keys::lastUser, QString::fromStdString(user->toStored().dump()));
    else
        m_preferences->remove(keys::lastUser);
}

QCoro::Task<> AppState::login(QString email, QString password) {
    ApiClient& api = requireApi();
    const Json answer = co_await api.login(email, password);
    // Token and user are both read before anything changes, so an answer that fails to parse
    // leaves the current sign-in untouched.
    const QString token = reading::text(answer, "token");
    AppUser user = AppUser::fromJson(memberOf(answer, "user"));

    api.setToken(token);
    m_user = std::move(user);
    rememberUser(m_user);
    // Without a reachable keyring the sign-in still works; it is just not remembered.
    co_await m_credentials->write(keys::token, token);
    // Needs the new token in the client, set above.
    co_await loadSettings();
    co_await resumeSending();
    emit changed();
}

QCoro::Task<> AppState::logout() {
    if (m_api) {
        try {
            // Comes before forgetToken(), while the client still has the token that this request
            // signs out.
            co_await m_api->logout();
        } catch (...) {
            // Signing out on this till must not depend on the service.
        }
    }
    co_await forgetToken();
    m_user.reset();
    m_settings.reset();
    emit changed();
}

QCoro::Task<> AppState::completeSetup(QString businessName, QString businessProfile,
                                      QString ownerName, QString ownerEmail,
                                      QString ownerPassword) {
    co_await requireApi().runSetup(
        setupBody(businessName, businessProfile, ownerName, ownerEmail, ownerPassword));
    // Reached when the setup call did not throw. The login that follows emits changed(), so none
    // is needed here.
    m_needsSetup = false;
    co_await login(ownerEmail, ownerPassword);
}

QCoro::Task<> AppState::refreshSettings() {
    co_await loadSettings();
    emit changed();
}

QCoro::Task<> AppState::loadSettings() {
    // Called for its check: before start-up this throws a readable error instead of going on
    // without a client.
    requireApi();
    const QByteArray answer =
        co_await fetchKept(*this, keys::settingsAnswer, QStringLiteral("/api/settings"));
    m_settings = BusinessSettings::fromJson(memberOf(answerObjectOf(answer), "settings"));
}

void AppState::setThemeOverride(QString mode) {
    // Stored first, because the move below leaves mode without a dependable value.
    m_preferences->setValue(keys::themeOverride, mode);
    m_themeOverride = std::move(mode);
    emit changed();
}

QString AppState::newTerminalId() {
    // The upper bound is exclusive, so the number runs from 100000 to 999999 and has six digits
    // without padding.
    return QStringLiteral("till-%1").arg(QRandomGenerator::global()->bounded(100000, 1000000));
}

ApiClient& AppState::requireApi() const {
    if (!m_api)
        throw ApiException(QStringLiteral("The till has not finished starting. Restart it and "
                                          "try again."),
                           std::nullopt);
    return *m_api;
}

} // namespace brisklane
