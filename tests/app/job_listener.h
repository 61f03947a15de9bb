/*
 * Listens on the loopback address, gathers what a client sends and files it as one job when that
 * client disconnects. A test sends to port() and reads jobs() once the event loop has run.
 * Connections share m_current, so they must come one after another.
 */
#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace brisklane::testing {

/// Keeps the bytes of every connection, as a socket printer would print them.
class JobListener : public QObject {
public:
    JobListener() {
        // No port is given, so the system picks a free one, which port() reports.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { m_current += socket->readAll(); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    m_current += socket->readAll();
                    // Emptying the buffer here starts the next job clean; a connection that sent
                    // nothing still adds an empty job.
                    m_jobs.push_back(std::exchange(m_current, {}));
                    socket->deleteLater();
                });
            }
        });
    }
    int port() const { return m_server.serverPort(); }
    const QList<QByteArray>& jobs() const { return m_jobs; }

private:
    QTcpServer m_server;
    QByteArray m_current;
    QList<QByteArray> m_jobs;
};

} // namespace brisklane::testing
