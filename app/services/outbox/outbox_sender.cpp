/*
 * Sends the till's queued sales to the service, each with the token of the cashier who made it.
 * wake or the retry timer starts run, which repeats sendRound while wakes arrive and schedules a
 * retry with a growing pause when the service is out of reach. Both sendRound and sendAsManager go
 * through attemptSend, which turns the call's result into an Outcome; the callers then update the
 * store. The coroutines share m_inFlight and m_running, and check a QPointer after waiting, since
 * the sender may be deleted meanwhile.
 */
#include "services/outbox/outbox_sender.h"

#include "api/api_client.h"
#include "api/api_exception.h"
#include "api/network_error.h"
#include "services/outbox/outbox_store.h"
#include "state/credential_store.h"

#include <QPointer>
#include <algorithm>

namespace brisklane {

namespace {

/// The service's id of the sale it recorded, from {"receipt": {"id": …}}; empty when the answer
/// names none (the sale is recorded all the same).
QString receiptIdOf(const Json& answer) {
    const auto receipt = answer.find("receipt");
    if (receipt == answer.end() || !receipt->is_object())
        return {};
    const auto id = receipt->find("id");
    return id != receipt->end() && id->is_string() ? QString::fromStdString(id->get<std::string>())
                                                   : QString();
}

} // namespace

OutboxSender::OutboxSender(OutboxStore& store, ApiClient& api, CredentialStore& credentials,
                           Pauses pauses, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_api(api)
    , m_credentials(credentials)
    , m_pauses(pauses) {
    m_retry.setSingleShot(true);
    // A timeout during a run can be ignored: that run schedules its own retry if it needs one.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (!m_running)
            run();
    });
}

QString OutboxSender::tokenKeyOf(const QString& cashierId) {
    return QStringLiteral("brisklane_queued_token_") + cashierId;
}

QCoro::Task<> OutboxSender::keepCashierToken(QString cashierId, QString token) {
    // Memory comes first, so a round can use the token while the keyring write is still under way.
    m_tokensThisRun.insert(cashierId, token);
    const QString key = tokenKeyOf(cashierId);
    // Without a reachable keyring the token serves this run only.
    co_await m_credentials.write(key, token);
}

QCoro::Task<std::optional<QString>> OutboxSender::keptToken(QString cashierId) {
    if (const auto found = m_tokensThisRun.constFind(cashierId); found != m_tokensThisRun.cend())
        co_return *found;
    const QString key = tokenKeyOf(cashierId);
    co_return co_await m_credentials.read(key);
}

QCoro::Task<> OutboxSender::forgetToken(QString cashierId) {
    m_tokensThisRun.remove(cashierId);
    const QString key = tokenKeyOf(cashierId);
    co_await m_credentials.remove(key);
}

// Called after a sale is marked sent; the token stays as long as the store still has sales of this
// cashier to send it for.
QCoro::Task<> OutboxSender::releaseTokenIfDone(QString cashierId) {
    if (!m_store.hasSalesOf(cashierId))
        co_await forgetToken(cashierId);
}

void OutboxSender::wake() {
    m_pause = std::chrono::milliseconds{0};
    m_retry.stop();
    if (m_running) {
        // The running round works from a list read at its start and would miss a sale queued
        // since, so run does another round.
        m_wokenDuringRound = true;
        return;
    }
    run();
}

void OutboxSender::scheduleRetry() {
    // Doubles up to the limit. With a first pause of 5 s and a longest of 60 s, say, the retries
    // wait 5, 10, 20, 40, 60 and then 60 s again; a wake or a run that reaches the service starts
    // over at the first pause.
    m_pause = m_pause.count() == 0 ? m_pauses.first : std::min(m_pause * 2, m_pauses.longest);
    m_retry.start(m_pause);
}

QCoro::Task<> OutboxSender::run() {
    const QPointer self{this};
    // Set before the first co_await, so that a wake arriving while this is suspended does not
    // start a second run.
    m_running = true;
    emit changed();
    bool noService = false;
    try {
        do {
            m_wokenDuringRound = false;
            noService = co_await sendRound();
            if (!self)
                co_return;
        } while (m_wokenDuringRound);
    } catch (const std::exception& error) {
        // The queue's file failed: nothing was lost, so try again after a pause.
        qWarning("Sending the queued sales failed: %s", error.what());
        noService = true;
    } catch (...) {
        noService = true;
    }
    if (!self)
        co_return;
    m_running = false;
    if (noService)
        scheduleRetry();
    else
        m_pause = std::chrono::milliseconds{0};
    emit changed();
}

QCoro::Task<bool> OutboxSender::sendRound() {
    const QPointer self{this};
    // A copy of the queue as it is now. Entries can change at each co_await below, so the list
    // only gives the order and ids, and the state is read again before sending.
    const std::vector<QueuedSale> listed = m_store.waiting();
    for (const QueuedSale& entry : listed) {
        const std::optional<QString> token = co_await keptToken(entry.cashierId);
        if (!self)
            co_return false;
        // A cashier whose sign-in is not kept waits; the sales of others go on.
        if (!token)
            continue;
        // A manager may have sent it meanwhile.
        const std::optional<QueuedSale> current = m_store.entry(entry.id);
        if (!current || current->state != QueuedSale::State::Waiting ||
            m_inFlight.contains(entry.id))
            continue;

        const Attempt attempt = co_await attemptSend(*current, current->body, *token);
        if (!self)
            co_return false;
        // One sale without service ends the round, as the rest would fare no better; true makes
        // run schedule the retry.
        if (attempt.outcome == Outcome::NoService) {
            m_offline = true;
            emit changed();
            co_return true;
        }
        // Even a refusal or a 401 is an answer, so the service is within reach.
        m_offline = false;
        if (attempt.outcome == Outcome::Sent) {
            m_store.markSent(entry.id, attempt.text);
            emit changed();
            co_await releaseTokenIfDone(entry.cashierId);
        } else if (attempt.outcome == Outcome::SignInExpired) {
            // Expired or revoked: the cashier's sales wait until they sign in again.
            co_await forgetToken(entry.cashierId);
            emit changed();
        } else {
            m_store.markNeedsAttention(entry.id, attempt.text);
            emit changed();
        }
        if (!self)
            co_return false;
    }
    co_return false;
}

QCoro::Task<OutboxSender::Attempt> OutboxSender::attemptSend(QueuedSale sale, Json body,
                                                             QString token) {
    const QPointer self{this};
    m_store.recordAttempt(sale.id);
    // Marked before the call is awaited, so that a round and a manager cannot send the same sale
    // at once. recordAttempt comes earlier: if it throws, no id is left behind in the set.
    m_inFlight.insert(sale.id);
    Attempt attempt{Outcome::NoService, {}, std::nullopt};
    try {
        const Json answer = co_await m_api.createSaleAs(body, sale.idempotencyKey, token);
        attempt = {Outcome::Sent, receiptIdOf(answer), std::nullopt};
    } catch (const ApiException& refusal) {
        // For example, 401 gives SignInExpired and 422 gives Refused, while 503 or a missing
        // status, taken as 0, gives NoService, so the sale waits for a later try.
        const int status = refusal.statusCode().value_or(0);
        const Outcome outcome = status == 401                   ? Outcome::SignInExpired
                                : status >= 400 && status < 500 ? Outcome::Refused
                                                                : Outcome::NoService;
        attempt = {outcome, refusal.message(), refusal.statusCode()};
    } catch (const NetworkError& error) {
        // Also a certificate the till does not take: never sent past, so the sale waits.
        attempt = {Outcome::NoService,
                   QStringLiteral("The service could not be reached, so the sale stays in the "
                                  "queue (%1).")
                       .arg(error.message()),
                   std::nullopt};
    } catch (const std::exception& error) {
        // Something of this sale the till itself cannot send: a manager must see it.
        attempt = {Outcome::Refused, QString::fromUtf8(error.what()), std::nullopt};
    }
    // The set belongs to the sender and is gone with it; the attempt is a local and can be
    // returned regardless.
    if (self)
        m_inFlight.remove(sale.id);
    co_return attempt;
}

// An empty text means the sale is recorded, now or earlier; any other text is the reason it was
// not sent.
QCoro::Task<QString> OutboxSender::sendAsManager(qint64 id, QString managerToken) {
    const std::optional<QueuedSale> sale = m_store.entry(id);
    if (!sale)
        co_return QStringLiteral("This sale is no longer in the queue.");
    if (sale->state == QueuedSale::State::Sent)
        co_return QString();
    if (m_inFlight.contains(id))
        co_return QStringLiteral("This sale is being sent right now. Try again in a moment.");

    const QPointer self{this};
    Json body = sale->body;
    // The token is the manager's, so the body names the cashier who made the sale. Only this copy
    // changes; the queued body stays as it was.
    body["cashierId"] = sale->cashierId.toStdString();
    const Attempt attempt = co_await attemptSend(*sale, body, managerToken);
    // Without the sender the store is left unmarked, but the caller still learns how the call
    // ended.
    if (!self)
        co_return attempt.outcome == Outcome::Sent ? QString() : attempt.text;
    if (attempt.outcome == Outcome::NoService) {
        m_offline = true;
        emit changed();
        co_return attempt.text;
    }
    m_offline = false;
    if (attempt.outcome == Outcome::Sent)
        m_store.markSent(id, attempt.text);
    // A 401 or 403 is about the manager's sign-in, not the sale, which stays as it was.
    else if (attempt.outcome == Outcome::Refused && attempt.status != 403)
        m_store.markNeedsAttention(id, attempt.text);
    // The service answers again: the sales behind this one need not wait out the pause.
    if (m_retry.isActive())
        wake();
    emit changed();
    if (attempt.outcome == Outcome::Sent) {
        // Has to follow markSent, since the check looks at what the store still holds for the
        // cashier.
        co_await releaseTokenIfDone(sale->cashierId);
        co_return QString();
    }
    co_return attempt.text;
}

} // namespace brisklane
