#include "http/service.h"

#include <httplib.h>
#include <stdexcept>

namespace brisklane::server {

struct Service::Impl {
    ServiceConfig config;
    httplib::Server http;
};

Service::Service(ServiceConfig config)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->config = std::move(config);
    m_impl->http.Get("/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"ok"})", "application/json");
    });
}

Service::~Service() = default;

int Service::bind() {
    auto& c = m_impl->config;
    if (c.port == 0) {
        const int port = m_impl->http.bind_to_any_port(c.host);
        if (port <= 0)
            throw std::runtime_error("Could not listen on " + c.host);
        c.port = port;
    } else if (!m_impl->http.bind_to_port(c.host, c.port)) {
        throw std::runtime_error("Could not listen on " + c.host + ":" + std::to_string(c.port));
    }
    return c.port;
}

void Service::run() { m_impl->http.listen_after_bind(); }

void Service::stop() { m_impl->http.stop(); }

bool Service::isRunning() const { return m_impl->http.is_running(); }

} // namespace brisklane::server
