// Selling while the service is out of reach: resuming without it, queueing the sales it could
// not confirm, and sending them once it answers again.

#include "api/api_client.h"
#include "api/api_exception.h"
#include "api/outage.h"
#include "api/raw_answer.h"
#include "services/offline_cache.h"
#include "services/outbox/outbox_sender.h"
#include "services/outbox/outbox_store.h"
#include "state/app_state.h"
#include "state/app_state_keys.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/sign_in_token.h"

#include <stdexcept>

namespace brisklane {

// Rebuilds the settings from the answer kept for offline use. No cache, no kept answer and an
// answer that no longer reads as settings all come out as none, which is enough to make
// resumeOffline give up.
std::optional<BusinessSettings> AppState::keptSettings() const {
    const auto kept = m_cache ? m_cache->kept(keys::settingsAnswer) : std::nullopt;
    if (!kept)
        return std::nullopt;
    try {
        return BusinessSettings::fromJson(memberOf(answerObjectOf(*kept), "settings"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<bool> AppState::resumeOffline() {
    prepareClient();
    m_themeOverride = m_preferences->value(keys::themeOverride);
    const std::optional<QString> token = co_await m_credentials->read(keys::token);
    const std::optional<BusinessSettings> settings = keptSettings();
    const auto expiry = token ? tokenExpiry(*token) : std::nullopt;
    // Everything is tested before the user or the settings change, so a refusal leaves both as
    // they were. The expiry itself is already too late: a token that ends at 12:00:00 is refused
    // from 12:00:00 on.
    if (!m_lastUser || !settings || !expiry || *expiry <= QDateTime::currentDateTimeUtc())
        co_return false;
    m_api->setToken(token);
    m_user = m_lastUser;
    m_settings = settings;
    m_needsSetup = false;
    m_serviceProblem.reset();
    m_serviceCertificateUnchecked = false;
    // The service has not confirmed this sign-in yet; the flag makes serviceAnswersAgain have it
    // checked.
    m_resumedOffline = true;
    // Starts the probes now, rather than after a first call has failed.
    m_watch->markOffline();
    if (m_sender)
        m_sender->wake();
    co_return true;
}

void AppState::keepOwnServiceWith(ServiceWatch::Keeper keeper) {
    // Stored even while there is no watch; one that exists gets its own copy.
    m_ownServiceKeeper = std::move(keeper);
    if (m_watch)
        m_watch->keepServiceWith(m_ownServiceKeeper);
}

int AppState::salesWaiting() const {
    return m_outbox ? m_outbox->waitingCount() : 0;
}

int AppState::salesNeedingAttention() const {
    return m_outbox ? m_outbox->attentionCount() : 0;
}

QHash<QString, double> AppState::quantitiesWaiting() const {
    return m_outbox ? m_outbox->waitingQuantities() : QHash<QString, double>();
}

QCoro::Task<> AppState::queueSale(QueuedSale sale) {
    if (!m_outbox)
        throw std::runtime_error(
            QStringLiteral("This till cannot keep sales while its service is out of reach: %1")
                .arg(m_outboxProblem.isEmpty() ? QStringLiteral("it has not started yet.")
                                               : m_outboxProblem)
                .toStdString());
    // The sale goes into the outbox before the first wait, so it is already queued if keeping the
    // token fails.
    m_outbox->enqueue(sale);
    emit outboxChanged();
    if (const auto& token = m_api->token())
        co_await m_sender->keepCashierToken(sale.cashierId, *token);
    m_sender->wake();
}

QCoro::Task<> AppState::resumeSending() {
    if (!m_sender || !m_user)
        co_return;
    // The token is handed to the sender only for a user whose own sales are in the outbox; the
    // wake follows either way, for the sales of other cashiers.
    if (m_outbox->hasSalesOf(m_user->id) && m_api->token())
        co_await m_sender->keepCashierToken(m_user->id, *m_api->token());
    m_sender->wake();
}

void AppState::serviceAnswersAgain() {
    if (m_sender)
        m_sender->wake();
    if (m_resumedOffline)
        checkResumedSignIn();
}

QCoro::Task<> AppState::checkResumedSignIn() {
    // Cleared before the first wait, so that another call of serviceAnswersAgain meanwhile does
    // not start a second check.
    m_resumedOffline = false;
    bool refused = false;
    try {
        const Json answer = co_await m_api->me();
        // The user is renewed first because resumeSending goes by its id.
        m_user = AppUser::fromJson(memberOf(answer, "user"));
        rememberUser(m_user);
        co_await loadSettings();
        co_await resumeSending();
    } catch (const std::exception& error) {
        const auto* refusal = dynamic_cast<const ApiException*>(&error);
        // Only a 401 ends the sign-in: after a 500, say, the user stays signed in.
        refused = refusal && refusal->statusCode() == 401;
        // Out of reach again: the next answer checks again.
        m_resumedOffline = isOutage(error);
    }
    // Done after the handler because C++ allows no co_await inside a catch block.
    if (refused) {
        // The kept sign-in no longer works: the cashier signs in again.
        co_await forgetToken();
        m_user.reset();
        m_settings.reset();
    }
    emit changed();
}

} // namespace brisklane
