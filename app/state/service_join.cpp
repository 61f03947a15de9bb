/*
 * Takes the till to another service once every check and question has been passed. The typed text
 * becomes an address, the address is checked, and the outcome decides which question is asked or
 * which refusal is given. Every refusal returns before switchService, so until then the till keeps
 * its service, sign-in and pins. The state is held by reference across the waits and must outlive
 * them.
 */
#include "state/service_join.h"

#include "api/service_trust.h"
#include "state/app_state.h"
#include "state/service_choice.h"

namespace brisklane {

// 1 gives "1 sale on this till has not reached", 3 gives "3 sales on this till have not reached".
// The three texts go in with one call, so an inserted text is not searched for place marks.
QString unsentSalesSentence(int unsent) {
    return QStringLiteral("%1 on this till %2 not reached its service yet. Join another service "
                          "once %3 been sent.")
        .arg(unsent == 1 ? QStringLiteral("1 sale") : QStringLiteral("%1 sales").arg(unsent),
             unsent == 1 ? QStringLiteral("has") : QStringLiteral("have"),
             unsent == 1 ? QStringLiteral("it has") : QStringLiteral("they have"));
}

QCoro::Task<JoinResult> joinService(AppState& state, QString typed, JoinQuestions questions,
                                    bool checkAgain) {
    // 1. The address.
    const TypedServiceUrl address = readServiceUrl(typed);
    if (!address.url)
        co_return JoinResult{false, address.problem};
    const QString url = *address.url;
    // Sales this till could not send yet belong to the shop it uses now.
    const int unsent = state.salesWaiting() + state.salesNeedingAttention();
    // The address already in use may be joined again even with unsent sales, for example to
    // confirm its new certificate.
    if (unsent > 0 && url != state.serviceUrl())
        co_return JoinResult{false, unsentSalesSentence(unsent)};

    // 2. What is there.
    std::optional<QSslCertificate> pinned =
        checkAgain ? std::nullopt : state.pinnedCertificateFor(url);
    ServiceCheck check = co_await state.checkService(url, pinned);

    // 3. A certificate of its own, taken once its owner's fingerprint is confirmed.
    if (check.outcome == ServiceCheck::Outcome::UnknownCertificate && !check.certificate.isNull()) {
        const QSslCertificate shown = check.certificate;
        if (!co_await questions.certificate(shown))
            co_return JoinResult{};
        // What gets pinned is the very certificate that was shown. It is only held here;
        // switchService writes it to the preferences.
        pinned = shown;
        // The first check stopped at the certificate; this one tells whether the service behind it
        // is ready.
        check = co_await state.checkService(url, pinned);
    }

    // 4. A service set up and ready.
    switch (check.outcome) {
    case ServiceCheck::Outcome::Ready:
        // Without a `switching` question the till switches straight away, whereas a missing
        // `settingUp` below means refusal.
        if (questions.switching && !co_await questions.switching(url))
            co_return JoinResult{};
        co_await state.switchService(url, pinned);
        co_return JoinResult{true, {}};
    case ServiceCheck::Outcome::NotSetUp:
        if (!questions.settingUp)
            co_return JoinResult{false, QStringLiteral("The shop's service at %1 is not set up "
                                                       "yet: set it up on its own computer first.")
                                            .arg(url)};
        if (!co_await questions.settingUp(url))
            co_return JoinResult{};
        co_await state.switchService(url, pinned);
        co_return JoinResult{true, {}};
    case ServiceCheck::Outcome::DifferentCertificate:
        co_return JoinResult{false, differentCertificateSentence()};
    case ServiceCheck::Outcome::UnknownCertificate:
        // Reached when the check brought no certificate to show, or when the second check still
        // does not know it.
        co_return JoinResult{false, check.reason};
    case ServiceCheck::Outcome::NoAnswer:
        break;
    }
    co_return JoinResult{false, serviceDoesNotAnswer(url)};
}

} // namespace brisklane
