/*
 * Turns an answer's bytes into UTF-8 text and then into a JSON object, or into an exception when
 * the status is not a 2xx. requireSuccess parses the body only for a failed answer, to find its
 * "error" member.
 */
#include "api/raw_answer.h"

#include "api/service_text.h"

#include <QStringDecoder>

namespace brisklane {

namespace {

/// The character set that a Content-Type value declares; empty when none.
QByteArray declaredCharset(const QByteArray& contentType) {
    for (const QByteArray& parameter : contentType.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        // Lower case serves the comparison alone; the value is cut from the original text after
        // the 8 characters of "charset=", so `Charset="ISO-8859-1"` gives ISO-8859-1.
        if (trimmed.toLower().startsWith("charset="))
            return trimmed.mid(8).replace('"', QByteArray());
    }
    return {};
}

} // namespace

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

QByteArray utf8Text(const RawAnswer& answer) {
    const QByteArray charset = declaredCharset(answer.contentType);
    if (charset.isEmpty() || charset.compare("utf-8", Qt::CaseInsensitive) == 0)
        return answer.body;
    QStringDecoder decoder(charset.constData());
    // For a character set Qt has no decoder for, the bytes go on as they came.
    if (!decoder.isValid())
        return answer.body;
    const QString text = decoder(answer.body);
    return text.toUtf8();
}

Json answerObject(const RawAnswer& answer) {
    return answerObjectOf(utf8Text(answer));
}

Json answerObjectOf(const QByteArray& text) {
    if (text.isEmpty())
        return Json::object();
    BoundedJson parsed =
        parseBoundedJson(std::string_view(text.constData(), text.size()), kAnswerJsonLimits);
    return parsed.value.is_object() ? std::move(parsed.value) : Json::object();
}

ApiException refusal(const Json& answer, int status, const QString& fallback) {
    const auto error = answer.find("error");
    // A body that held no JSON object arrives here as an empty one and so takes the fallback.
    if (error == answer.end() || error->is_null())
        return ApiException(fallback, status);
    if (error->is_string())
        return ApiException(serviceText(error->get_ref<const std::string&>()), status);
    // An "error" that is neither text nor null is shown as its JSON, such as {"code":7}.
    return ApiException(serviceText(error->dump()), status);
}

void requireSuccess(const RawAnswer& answer, const QString& fallback) {
    if (!isSuccess(answer.status))
        throw refusal(answerObject(answer), answer.status, fallback);
}

} // namespace brisklane
