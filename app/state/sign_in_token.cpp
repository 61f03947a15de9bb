/*
 * Splits a token into its three dot-separated parts, decodes the middle one from Base64url and
 * reads its whole-number "exp" as seconds since 1970. A failure at any step gives none, which
 * resumeOffline treats like an expired token.
 */
#include "state/sign_in_token.h"

#include "api/json.h"
#include "common/bounded_json.h"

#include <QByteArray>
#include <QStringList>

namespace brisklane {

std::optional<QDateTime> tokenExpiry(const QString& token) {
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto result = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    if (!result)
        return std::nullopt;
    const QByteArray& decoded = result.decoded;
    const BoundedJson payload = parseBoundedJson(
        std::string_view(decoded.constData(), decoded.size()), JsonLimits{8, 64, 256});
    // A payload that is no object gets end() too, so one comparison covers it and a missing "exp".
    const auto exp = payload.value.is_object() ? payload.value.find("exp") : payload.value.end();
    if (payload.problem != JsonProblem::None || exp == payload.value.end() ||
        !exp->is_number_integer())
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(exp->get<qint64>());
}

} // namespace brisklane
