#pragma once

#include "api/call_limits.h"
#include "api/json.h"
#include "api/raw_answer.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace brisklane {

/// Sends one request within its limits and gives what came back. Throws NetworkError when no
/// whole answer came: no answer at all, a certificate that failed verification, a connection
/// that ended mid-answer, the deadline passed or the answer grew too large.
QCoro::Task<RawAnswer> send(QNetworkAccessManager* network, QByteArray method,
                            QNetworkRequest request, std::optional<QByteArray> body,
                            CallLimits limits);

/// send, then a non-2xx answer throws its refusal (`fallback` when it carries no text).
QCoro::Task<RawAnswer> accepted(QNetworkAccessManager* network, QByteArray method,
                                QNetworkRequest request, std::optional<QByteArray> body,
                                QString fallback, CallLimits limits);

/// accepted, giving the answer object.
QCoro::Task<Json> exchange(QNetworkAccessManager* network, QByteArray method,
                           QNetworkRequest request, std::optional<QByteArray> body,
                           QString fallback, CallLimits limits);

} // namespace brisklane
