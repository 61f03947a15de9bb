#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class ApiClient;

/// How often the watch asks a missing service, and how often it may start the own one again.
struct ServiceWatchTiming {
    std::chrono::milliseconds probeEvery{5000};
    std::chrono::milliseconds keepEvery{10000};
};

/// Whether the till's service answers, as its calls find: a call that gets no answer makes the
/// till offline, and from then on the service is asked every `probeEvery` until it answers. For
/// this computer's own service a keeper (start-up's ensure step) runs again whenever a call
/// cannot connect, at most once every `keepEvery`, so that a service that crashed comes back by
/// itself. The client must outlive the watch.
class ServiceWatch : public QObject {
    Q_OBJECT
public:
    using Timing = ServiceWatchTiming;
    using Keeper = std::function<QCoro::Task<>()>;

    explicit ServiceWatch(ApiClient& api, Timing timing = {}, QObject* parent = nullptr);

    /// Runs `keeper` when a call to the service cannot connect.
    void keepServiceWith(Keeper keeper);
    bool isOffline() const { return m_offline; }
    /// Offline until the service answers, as after a start while it was out of reach.
    void markOffline();

signals:
    void offlineChanged(bool offline);

private:
    void setOffline(bool offline);
    void keepService();
    QCoro::Task<> probe();
    QCoro::Task<> runKeeper();

    ApiClient& m_api;
    Timing m_timing;
    Keeper m_keeper;
    QTimer m_probe;
    QElapsedTimer m_sinceKept;
    bool m_keeping = false;
    bool m_offline = false;
};

} // namespace brisklane
