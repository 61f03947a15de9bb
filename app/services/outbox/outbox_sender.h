#pragma once

#include "api/json_fwd.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class ApiClient;
class CredentialStore;
class OutboxStore;
struct QueuedSale;

/// The pauses between rounds while the service does not answer: `first`, doubling up to
/// `longest`.
struct OutboxPauses {
    std::chrono::milliseconds first{1000};
    std::chrono::milliseconds longest{30000};
};

/// Sends the queue's waiting sales in the background, one at a time, oldest first, each with its
/// own idempotency key and the sign-in of the cashier who made it (kept in the credential store
/// while that cashier has sales waiting). A 2xx marks the entry sent; a 4xx moves it to Needs
/// attention, except a 401, after which it waits for its cashier to sign in again; no answer, a
/// refused certificate or a 5xx stops the round and tries again after a pause that doubles from
/// `first` to `longest`. Nothing is ever dropped. Nothing is sent before the first wake().
/// The store, client and credential store must outlive the sender; all on the UI thread.
class OutboxSender : public QObject {
    Q_OBJECT
public:
    using Pauses = OutboxPauses;

    OutboxSender(OutboxStore& store, ApiClient& api, CredentialStore& credentials,
                 Pauses pauses = {}, QObject* parent = nullptr);

    /// The credential-store key under which the account's token is kept for its waiting sales.
    static QString tokenKeyOf(const QString& cashierId);

    /// Keeps the cashier's token in the credential store under a key of that account, for their
    /// waiting sales (and for this run also when no keyring can be reached).
    QCoro::Task<> keepCashierToken(QString cashierId, QString token);
    /// (Re)starts sending now, the pause forgotten: after a sale was queued, someone signed in,
    /// the service answered.
    void wake();
    /// Sends one entry now with a manager's token (SUPER_ADMIN/ADMIN), the body naming its
    /// cashier ("cashierId"): for "Send again" on an entry whose cashier's sign-in expired, and
    /// for entries needing attention. Gives the outcome as a sentence, empty when sent.
    QCoro::Task<QString> sendAsManager(qint64 id, QString managerToken);
    /// Whether the last attempt found no working service (no answer, a refused certificate or a
    /// 5xx), for the "Offline · N sales waiting" badge.
    bool isOffline() const { return m_offline; }
    /// Whether a send is under way or due (for "N sales waiting" once the service answers
    /// again).
    bool isSending() const { return m_running || m_retry.isActive(); }

signals:
    /// Counts, offline state or an entry changed.
    void changed();

private:
    enum class Outcome { Sent, Refused, SignInExpired, NoService };
    /// What one sending of an entry came to: the service's sale id when sent, else its sentence.
    struct Attempt {
        Outcome outcome;
        QString text;
        std::optional<int> status;
    };

    /// Rounds until one ends without a wake() during it; nobody awaits it.
    QCoro::Task<> run();
    /// One round over the entries waiting when it starts; gives whether the service was missing.
    QCoro::Task<bool> sendRound();
    /// Sends the entry's `body` with the token, counting the attempt; never throws.
    QCoro::Task<Attempt> attemptSend(QueuedSale sale, Json body, QString token);
    QCoro::Task<std::optional<QString>> keptToken(QString cashierId);
    QCoro::Task<> forgetToken(QString cashierId);
    /// After a sale is sent: its cashier's token goes once nothing of theirs is left to send.
    QCoro::Task<> releaseTokenIfDone(QString cashierId);
    void scheduleRetry();

    OutboxStore& m_store;
    ApiClient& m_api;
    CredentialStore& m_credentials;
    Pauses m_pauses;
    QTimer m_retry;
    std::chrono::milliseconds m_pause{0};
    bool m_running = false;
    bool m_wokenDuringRound = false;
    bool m_offline = false;
    QSet<qint64> m_inFlight;
    QHash<QString, QString> m_tokensThisRun;
};

} // namespace brisklane
