#pragma once

#include <QSslCertificate>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// What joining asks the person at the till, each true when they say so: whether the
/// certificate a service shows is the one its owner sees (its fingerprint compared by eye);
/// when set, whether to switch to the service once it is checked (which signs the till out);
/// and, when set, whether to set up a service that has no business yet from this till (its
/// first), where otherwise joining it is refused.
struct JoinQuestions {
    std::function<QCoro::Task<bool>(QSslCertificate)> certificate = {};
    std::function<QCoro::Task<bool>(QString url)> switching = {};
    std::function<QCoro::Task<bool>(QString url)> settingUp = {};
};

/// How joining went: the till now uses the service, or it does not and `problem` says why (empty
/// when the person declined: there is nothing to add).
/// Why the till does not join another service while sales of its own wait to be sent.
QString unsentSalesSentence(int unsent);

struct JoinResult {
    bool joined = false;
    QString problem;
};

/// Joins the shop's service at the typed address: 1. the address read; 2. checked, under the
/// certificate pinned for it if the till joined it before; 3. a certificate no authority vouches
/// for taken only once confirmed, and then pinned; 4. a service that answers and is set up (or
/// is to be set up from here) switched to, once agreed (which signs the till out). With
/// `checkAgain`, the kept pin is set aside, so that a super admin can confirm a service's new
/// certificate.
QCoro::Task<JoinResult> joinService(AppState& state, QString typed, JoinQuestions questions,
                                    bool checkAgain = false);

} // namespace brisklane
