#pragma once

#include "services/local_server.h"

#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <optional>

namespace brisklane {

class PreferencesStore;

/// The address of this computer's own service, which the till starts itself.
QString ownServiceUrl();

/// Whether the address is this computer's own service: plain HTTP to this computer's loopback on
/// the port the till runs its service on. For any other, start-up neither migrates nor starts a
/// service.
bool isOwnService(const QString& url, int localPort = localServerPort);

/// A service's address as the till keeps it ("https://host:port", no path), from what was typed;
/// or the sentence that says what is wrong with it. Plain HTTP only to this computer: a password
/// sent to another would cross the network in the clear.
struct TypedServiceUrl {
    std::optional<QString> url;
    QString problem;
};
TypedServiceUrl readServiceUrl(const QString& typed);

/// "The shop's service at … does not answer."
QString serviceDoesNotAnswer(const QString& url);

/// The address this run uses: `--service URL` on the command line, else BRISKLANE_SERVICE_URL,
/// else the one chosen on this till (its preferences), else the one it was built for.
QString chosenServiceUrl(const QStringList& arguments, const QProcessEnvironment& environment,
                         const PreferencesStore& preferences);

/// Keeps the chosen address in the till's preferences.
void keepChosenServiceUrl(PreferencesStore& preferences, const QString& url);

/// The certificate pinned for an address when the till joined it by its fingerprint.
std::optional<QSslCertificate> pinnedCertificate(const PreferencesStore& preferences,
                                                 const QString& url);
/// Pins (or, with none, forgets) the certificate taken for an address.
void pinCertificate(PreferencesStore& preferences, const QString& url,
                    const std::optional<QSslCertificate>& certificate);

} // namespace brisklane
