#include "state/app_state.h"

#include "api/api_client.h"
#include "api/api_exception.h"
#include "models/record_reading.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_choice.h"

#include <QRandomGenerator>

namespace brisklane {

namespace {

const QString terminalIdKey = QStringLiteral("corvel_terminal_id");
const QString tokenKey = QStringLiteral("corvel_token");
const QString themeOverrideKey = QStringLiteral("corvel_theme_override");
const QString lastUserKey = QStringLiteral("brisklane_signed_in_user");

/// The member of an answer object, or null when it is missing.
Json memberOf(const Json& answer, const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() ? *found : Json();
}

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
    if (const auto kept = m_preferences->value(lastUserKey))
        m_lastUser = AppUser::fromStored(Json::parse(kept->toStdString(), nullptr, false));
}

AppState::~AppState() = default;

Brightness AppState::brightness() const {
    const QString mode = m_themeOverride.value_or(m_settings ? m_settings->themeMode : "light");
    return mode == QLatin1String("dark") ? Brightness::Dark : Brightness::Light;
}

void AppState::prepareClient() {
    if (m_api)
        return;
    m_terminalId = m_preferences->value(terminalIdKey).value_or(newTerminalId());
    m_preferences->setValue(terminalIdKey, m_terminalId);
    m_api = std::make_unique<ApiClient>(std::nullopt, m_terminalId, m_baseUrl);
    m_api->setService(m_baseUrl, pinnedCertificate(*m_preferences, m_baseUrl));
}

QCoro::Task<> AppState::bootstrap() {
    prepareClient();
    m_themeOverride = m_preferences->value(themeOverrideKey);

    const std::optional<QString> token = co_await m_credentials->read(tokenKey);
    m_api->setToken(token);

    if (token)
        co_await restoreSignIn();

    if (!m_user) {
        try {
            const Json status = co_await m_api->setupStatus();
            m_needsSetup = memberOf(status, "needsSetup") == Json(true);
        } catch (...) {
            // The login page is the safe default when the service cannot tell.
        }
    }

    emit changed();
}

QCoro::Task<> AppState::restoreSignIn() {
    try {
        const Json answer = co_await m_api->me();
        m_user = AppUser::fromJson(memberOf(answer, "user"));
        co_await loadSettings();
        rememberUser(m_user);
        co_return;
    } catch (...) {
        // A token that no longer works, an unreachable service or a broken user: start signed
        // out, and never try that token again.
    }
    m_user.reset();
    co_await forgetToken();
}

QCoro::Task<> AppState::forgetToken() {
    rememberUser(std::nullopt);
    co_await m_credentials->remove(tokenKey);
    if (m_api)
        m_api->setToken(std::nullopt);
}

void AppState::rememberUser(const std::optional<AppUser>& user) {
    m_lastUser = user;
    if (user)
        m_preferences->setValue(lastUserKey, QString::fromStdString(user->toStored().dump()));
    else
        m_preferences->remove(lastUserKey);
}

QCoro::Task<> AppState::login(QString email, QString password) {
    ApiClient& api = requireApi();
    const Json answer = co_await api.login(email, password);
    const QString token = reading::text(answer, "token");
    AppUser user = AppUser::fromJson(memberOf(answer, "user"));

    api.setToken(token);
    m_user = std::move(user);
    rememberUser(m_user);
    // Without a reachable keyring the sign-in still works; it is just not remembered.
    co_await m_credentials->write(tokenKey, token);
    co_await loadSettings();
    emit changed();
}

QCoro::Task<> AppState::logout() {
    if (m_api) {
        try {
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
    m_needsSetup = false;
    co_await login(ownerEmail, ownerPassword);
}

QCoro::Task<> AppState::refreshSettings() {
    co_await loadSettings();
    emit changed();
}

QCoro::Task<> AppState::loadSettings() {
    const Json answer = co_await requireApi().getSettings();
    m_settings = BusinessSettings::fromJson(memberOf(answer, "settings"));
}

void AppState::setThemeOverride(QString mode) {
    m_preferences->setValue(themeOverrideKey, mode);
    m_themeOverride = std::move(mode);
    emit changed();
}

QString AppState::newTerminalId() {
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
