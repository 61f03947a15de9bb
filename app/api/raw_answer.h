#pragma once

#include "api/api_exception.h"
#include "api/json.h"
#include "common/bounded_json.h"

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

/// How much of an answer's JSON the till reads. An answer beyond these limits is read as a
/// malformed one: no honest answer nests so deep or puts so many members in one object.
inline constexpr JsonLimits kAnswerJsonLimits{
    .maxDepth = 64, .maxMembers = 10'000, .maxValues = 50'000'000};

/// The body as UTF-8 text, decoded by the character set the answer declares.
QByteArray utf8Text(const RawAnswer& answer);

/// The answer object: the body's JSON when it is an object, otherwise an empty one.
Json answerObject(const RawAnswer& answer);
/// The same for an answer's body already decoded to UTF-8, as getText gives it.
Json answerObjectOf(const QByteArray& utf8);

/// The refusal for a non-2xx answer: its "error" text, else `fallback`.
ApiException refusal(const Json& answer, int status, const QString& fallback);

/// Throws the answer's refusal (`fallback` when it carries no text) unless it is a 2xx.
void requireSuccess(const RawAnswer& answer, const QString& fallback);

} // namespace brisklane
