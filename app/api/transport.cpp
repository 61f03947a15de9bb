/*
 * Sends one HTTP request as a coroutine and turns the way it ends into a RawAnswer or an
 * exception. exchange builds on accepted, and accepted on send. While send is suspended, the
 * reply's signals and the timer set flags among its local variables; once it resumes, it reads
 * them in a fixed order to choose the exception.
 */
#include "api/transport.h"

#include "api/network_error.h"
#include "api/service_tls.h"
#include "api/service_trust.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopedPointer>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

namespace brisklane {

namespace {

// A method other than GET, DELETE and POST goes out as PUT. A body given with GET or DELETE is not
// sent, and a missing one for POST or PUT is sent empty.
QNetworkReply* start(QNetworkAccessManager* network, const QByteArray& method,
                     const QNetworkRequest& request, const std::optional<QByteArray>& body) {
    if (method == "GET")
        return network->get(request);
    if (method == "DELETE")
        return network->deleteResource(request);
    if (method == "POST")
        return network->post(request, body.value_or(QByteArray()));
    return network->put(request, body.value_or(QByteArray()));
}

/// Errors of the connection itself, as opposed to an HTTP status that Qt also names an error.
bool connectionFailed(QNetworkReply::NetworkError error) {
    // Qt numbers these errors from 1 to 99, while a 404 is ContentNotFoundError, 203, and so falls
    // outside.
    return error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError;
}

} // namespace

// The parameters are taken by value because the coroutine goes on after the caller's temporaries
// are gone; `network` is a plain pointer and must outlive the call.
QCoro::Task<RawAnswer> send(QNetworkAccessManager* network, QByteArray method,
                            QNetworkRequest request, std::optional<QByteArray> body,
                            CallLimits limits) {
    QNetworkReply* sent = start(network, method, request, body);
    // Deleted through the event loop on every way out, throws included, since Qt does not allow
    // deleting a reply directly in a slot of its finished signal.
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(sent);
    // Ignored only for the very certificate pinned when the till joined the service (its own
    // authority, whatever name it carries); otherwise the handshake fails, and these say why.
    QList<QSslError> certificateErrors;
    QSslCertificate shown;
    const std::optional<QSslCertificate> pinned = pinOf(request);
    QObject::connect(sent, &QNetworkReply::sslErrors, sent,
                     [&certificateErrors, &shown, &pinned, sent](const QList<QSslError>& errors) {
                         shown = sent->sslConfiguration().peerCertificate();
                         // ignoreSslErrors takes effect only when called from within this slot.
                         // The null test keeps a peer that showed no certificate from equalling a
                         // pin that is itself null.
                         if (pinned && !shown.isNull() && shown == *pinned)
                             sent->ignoreSslErrors();
                         else
                             certificateErrors = errors;
                     });
    // One timer for the whole call: Qt's transfer timeout starts again with every byte, so it
    // never stops a service that sends one byte a second.
    bool deadlinePassed = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, sent, [sent, &deadlinePassed] {
        // Set before abort(), which finishes the reply and thereby wakes the co_await below.
        deadlinePassed = true;
        sent->abort();
    });
    deadline.start(limits.deadline);
    bool tooLarge = false;
    QObject::connect(sent, &QNetworkReply::downloadProgress, sent,
                     [sent, &tooLarge, limits](qint64 received, qint64 total) {
                         // `total` is -1 when the answer declares no length, so the received bytes
                         // are checked as well; a declared length over the limit ends the call
                         // early.
                         if (received > limits.maxAnswerBytes || total > limits.maxAnswerBytes) {
                             tooLarge = true;
                             sent->abort();
                         }
                     });
    co_await reply.get();

    // The two flags come first: an aborted reply also carries an error of its own, which would
    // otherwise be reported in place of the real cause.
    if (deadlinePassed)
        throw NetworkError::deadlinePassed();
    if (tooLarge)
        throw NetworkError::answerTooLarge();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() && !certificateErrors.isEmpty()) {
        if (pinned)
            throw CertificateError(differentCertificateSentence(), shown, true);
        throw CertificateError(certificateRefusal(certificateErrors), shown, false);
    }
    if (!status.isValid())
        throw NetworkError(reply->errorString());
    // A status arrived but the connection broke during the body. A complete 404 or 500 passes this
    // test and is returned, for accepted to judge.
    if (connectionFailed(reply->error()))
        throw NetworkError::answerCutShort();
    co_return RawAnswer{status.toInt(), reply->readAll(),
                        reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
}

QCoro::Task<RawAnswer> accepted(QNetworkAccessManager* network, QByteArray method,
                                QNetworkRequest request, std::optional<QByteArray> body,
                                QString fallback, CallLimits limits) {
    RawAnswer raw =
        co_await send(network, std::move(method), std::move(request), std::move(body), limits);
    requireSuccess(raw, fallback);
    co_return raw;
}

QCoro::Task<Json> exchange(QNetworkAccessManager* network, QByteArray method,
                           QNetworkRequest request, std::optional<QByteArray> body,
                           QString fallback, CallLimits limits) {
    co_return answerObject(co_await accepted(network, std::move(method), std::move(request),
                                             std::move(body), std::move(fallback), limits));
}

} // namespace brisklane
