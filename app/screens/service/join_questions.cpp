/*
 * Builds the set of callbacks through which joining a service asks the person at the till. Each
 * one opens a confirmation dialog when called and hands back its answer.
 */
#include "screens/service/join_questions.h"

#include "components/confirm_dialog.h"
#include "screens/service/certificate_dialog.h"

#include <QPointer>
#include <QWidget>

namespace brisklane {

JoinQuestions joinQuestions(QWidget* parent, bool askBeforeSwitching) {
    // The callbacks can outlive the widget, so they hold a guarded pointer and test it when
    // called, not when built.
    const QPointer<QWidget> owner(parent);
    JoinQuestions questions;
    questions.certificate = [owner](QSslCertificate certificate) -> QCoro::Task<bool> {
        if (!owner)
            co_return false;
        co_return co_await confirmCertificate(owner, certificate);
    };
    // Left unset otherwise, so a caller that does not want this question hands over no callback
    // for it.
    if (askBeforeSwitching)
        questions.switching = [owner](QString url) -> QCoro::Task<bool> {
            if (!owner)
                co_return false;
            co_return co_await confirmAction(
                owner, QStringLiteral("Switch this till's service?"),
                QStringLiteral("This till will sign out and use the service at %1.").arg(url),
                QStringLiteral("Cancel"), QStringLiteral("Switch"));
        };
    questions.settingUp = [owner](QString url) -> QCoro::Task<bool> {
        if (!owner)
            co_return false;
        co_return co_await confirmAction(
            owner, QStringLiteral("Set up the shop's service?"),
            QStringLiteral("The shop's service at %1 has no business yet. This till can set it up "
                           "as its first: the store and its super admin.")
                .arg(url),
            QStringLiteral("Cancel"), QStringLiteral("Set it up"));
    };
    return questions;
}

} // namespace brisklane
