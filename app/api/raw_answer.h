#pragma once

#include "api/api_exception.h"
#include "api/json.h"

#include <QByteArray>
#include <QString>

namespace brisklane {

/// What came back for one request that reached the service.
struct RawAnswer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

bool isSuccess(int status);

/// The body as UTF-8 text, decoded by the character set the answer declares.
QByteArray utf8Text(const RawAnswer& answer);

/// The answer object: the body's JSON when it is an object, otherwise an empty one.
Json answerObject(const RawAnswer& answer);

/// The refusal for a non-2xx answer: its "error" text, else `fallback`.
ApiException refusal(const Json& answer, int status, const QString& fallback);

} // namespace brisklane
