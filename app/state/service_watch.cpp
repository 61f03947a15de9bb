#include "state/service_watch.h"

#include "api/api_client.h"

namespace brisklane {

ServiceWatch::ServiceWatch(ApiClient& api, Timing timing, QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_timing(timing) {
    m_probe.setSingleShot(true);
    m_probe.setInterval(m_timing.probeEvery);
    connect(&m_probe, &QTimer::timeout, this, [this] { probe(); });
    connect(&m_api, &ApiClient::serviceAnswered, this, [this](int status) {
        // A 5xx is a service that is there but cannot work: still out of reach for selling.
        if (status < 500)
            setOffline(false);
    });
    connect(&m_api, &ApiClient::serviceUnreachable, this, [this] {
        setOffline(true);
        keepService();
    });
}

void ServiceWatch::keepServiceWith(Keeper keeper) {
    m_keeper = std::move(keeper);
}

void ServiceWatch::markOffline() {
    setOffline(true);
}

void ServiceWatch::setOffline(bool offline) {
    if (offline && !m_probe.isActive())
        m_probe.start();
    if (!offline)
        m_probe.stop();
    if (m_offline == offline)
        return;
    m_offline = offline;
    emit offlineChanged(offline);
}

void ServiceWatch::keepService() {
    if (!m_keeper || m_keeping ||
        (m_sinceKept.isValid() && m_sinceKept.elapsed() < m_timing.keepEvery.count()))
        return;
    runKeeper();
}

QCoro::Task<> ServiceWatch::runKeeper() {
    const QPointer self{this};
    m_keeping = true;
    m_sinceKept.start();
    const Keeper keeper = m_keeper;
    try {
        co_await keeper();
    } catch (const std::exception&) {
        // The next call that cannot connect tries again.
    }
    if (self)
        m_keeping = false;
}

// Each probe is an ordinary call: its answer or its failure reaches the watch like any other.
QCoro::Task<> ServiceWatch::probe() {
    const QPointer self{this};
    try {
        co_await m_api.req(QStringLiteral("GET"), QStringLiteral("/health"));
    } catch (const std::exception&) {
        // Still out of reach: the next probe follows.
    }
    if (self && m_offline && !m_probe.isActive())
        m_probe.start();
}

} // namespace brisklane
