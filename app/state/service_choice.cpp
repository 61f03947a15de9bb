/*
 * Settles which service address the till uses and which certificate it expects there. A typed
 * address is brought into one normal form, and that text is also the key its certificate is pinned
 * under, so another spelling of the same address would find no pin. The choice and the pins are
 * both kept in the preferences the caller passes in. The pins share one JSON text, which is read,
 * changed and written back as a whole.
 */
#include "state/service_choice.h"

#include "api/api_base_url.h"
#include "api/json.h"
#include "state/preferences_store.h"

#include <QHostAddress>
#include <QUrl>

namespace brisklane {

namespace {

const QString serviceUrlKey = QStringLiteral("brisklane_service_url");
const QString pinsKey = QStringLiteral("brisklane_service_pins");
const QString serviceOption = QStringLiteral("--service");

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The pins, as one JSON object from address to certificate (PEM).
Json pinsOf(const PreferencesStore& preferences) {
    const std::optional<QString> text = preferences.value(pinsKey);
    Json pins = text ? Json::parse(text->toStdString(), nullptr, false) : Json::object();
    // Text that does not parse is no object either, since parsing is told not to throw. It reads
    // as no pins, and the next pinCertificate replaces it.
    return pins.is_object() ? pins : Json::object();
}

} // namespace

QString ownServiceUrl() {
    return QStringLiteral("http://127.0.0.1:%1").arg(localServerPort);
}

bool isOwnService(const QString& url, int localPort) {
    const QUrl parsed(url);
    // An address without a port counts as port 80, the default of HTTP.
    return parsed.scheme() == QLatin1String("http") && isLoopbackHost(parsed.host()) &&
           parsed.port(80) == localPort;
}

TypedServiceUrl readServiceUrl(const QString& typed) {
    QString text = typed.trimmed();
    while (text.endsWith(u'/'))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const bool loopback = url.isValid() && isLoopbackHost(url.host());
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty() ||
        (url.scheme() != QLatin1String("https") &&
         !(url.scheme() == QLatin1String("http") && loopback)))
        return {std::nullopt,
                QStringLiteral("Enter the service's address as https://host:port, for example "
                               "https://192.168.1.20:4100.")};
    return {url.toString(QUrl::FullyEncoded), {}};
}

QString serviceDoesNotAnswer(const QString& url) {
    return QStringLiteral("The shop's service at %1 does not answer.").arg(url);
}

QString chosenServiceUrl(const QStringList& arguments, const QProcessEnvironment& environment,
                         const PreferencesStore& preferences) {
    // The first match wins. A `--service` at the very end has no value and is passed over.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == serviceOption && i + 1 < arguments.size())
            return arguments[i + 1];
        // `--service` has 9 characters, so the address starts at position 10, after the equals
        // sign.
        if (arguments[i].startsWith(serviceOption + u'='))
            return arguments[i].mid(serviceOption.size() + 1);
    }
    const QString fromEnvironment = environment.value(QStringLiteral("BRISKLANE_SERVICE_URL"));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return preferences.value(serviceUrlKey).value_or(defaultApiBaseUrl());
}

void keepChosenServiceUrl(PreferencesStore& preferences, const QString& url) {
    preferences.setValue(serviceUrlKey, url);
}

std::optional<QSslCertificate> pinnedCertificate(const PreferencesStore& preferences,
                                                 const QString& url) {
    // Held in a local because `pem` points into it.
    const Json pins = pinsOf(preferences);
    const auto pem = pins.find(url.toStdString());
    if (pem == pins.end() || !pem->is_string())
        return std::nullopt;
    const QSslCertificate certificate(QByteArray::fromStdString(pem->get<std::string>()),
                                      QSsl::Pem);
    // A kept text that yields no certificate counts as no pin.
    return certificate.isNull() ? std::nullopt : std::optional(certificate);
}

void pinCertificate(PreferencesStore& preferences, const QString& url,
                    const std::optional<QSslCertificate>& certificate) {
    // Starts from the kept pins so that those of other addresses survive the write.
    Json pins = pinsOf(preferences);
    if (certificate)
        pins[url.toStdString()] = certificate->toPem().toStdString();
    else
        pins.erase(url.toStdString());
    preferences.setValue(pinsKey, QString::fromStdString(pins.dump()));
}

} // namespace brisklane
