/*
 * Asks yes-or-no questions in dialogs that share one path: a public function makes the two
 * buttons, confirmDialog lays them out in a new dialog and ties them to its reject and accept, the
 * function sets the starting focus, and accepted waits for the result and turns it into a bool.
 * The buttons are made first so that the functions can still focus or disable them through
 * Answers.
 */
#include "components/confirm_dialog.h"

#include "components/await_dialog.h"
#include "components/message_dialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace brisklane {

namespace {

struct Answers {
    QPushButton* decline;
    QPushButton* accept;
};

// The buttons have no parent here; they join the dialog, and are deleted with it, once
// confirmDialog puts them in its layout.
Answers answerButtons(const QString& declineLabel, const QString& acceptLabel) {
    auto* decline = new QPushButton(declineLabel);
    decline->setObjectName(QStringLiteral("declineButton"));
    auto* accept = new QPushButton(acceptLabel);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setProperty("variant", "filled");
    return {decline, accept};
}

QDialog* confirmDialog(QWidget* parent, const QString& title, const QString& text,
                       const Answers& answers, QWidget* input = nullptr) {
    auto* dialog = new QDialog(parent);
    layOutMessageDialog(dialog, QStringLiteral("confirm"), title, text,
                        {answers.decline, answers.accept}, input);
    QObject::connect(answers.decline, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(answers.accept, &QPushButton::clicked, dialog, &QDialog::accept);
    return dialog;
}

// The QPointer goes null if the dialog is destroyed during the wait, for instance along with its
// parent, so deleteLater only runs on one that still exists.
QCoro::Task<bool> accepted(QPointer<QDialog> dialog) {
    const int result = co_await awaitDialog(dialog);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace

QCoro::Task<bool> confirmAction(QWidget* parent, QString title, QString text, QString declineLabel,
                                QString acceptLabel) {
    const Answers answers = answerButtons(declineLabel, acceptLabel);
    QDialog* dialog = confirmDialog(parent, title, text, answers);
    // Enter must not confirm a destructive action by accident.
    answers.decline->setFocus();
    co_return co_await accepted(dialog);
}

QCoro::Task<bool> confirmWithDetail(QWidget* parent, QString title, QString text, QWidget* detail,
                                    QString declineLabel, QString acceptLabel) {
    const Answers answers = answerButtons(declineLabel, acceptLabel);
    QDialog* dialog = confirmDialog(parent, title, text, answers, detail);
    answers.decline->setFocus();
    co_return co_await accepted(dialog);
}

QCoro::Task<bool> confirmTypedAction(QWidget* parent, QString title, QString text, QString word,
                                     QString declineLabel, QString acceptLabel) {
    const Answers answers = answerButtons(declineLabel, acceptLabel);
    auto* typed = new QLineEdit;
    typed->setObjectName(QStringLiteral("confirmWordInput"));
    typed->setPlaceholderText(word);
    // textChanged fires only on a change, so the button has to start out disabled.
    answers.accept->setEnabled(false);
    QObject::connect(typed, &QLineEdit::textChanged, answers.accept,
                     [accept = answers.accept, word](const QString& text) {
                         // The match is case-sensitive: for the word DELETE, " DELETE " enables
                         // the button and "delete" does not. A `word` with spaces at either end
                         // could never match.
                         accept->setEnabled(text.trimmed() == word);
                     });
    QDialog* dialog = confirmDialog(parent, title, text, answers, typed);
    typed->setFocus();
    co_return co_await accepted(dialog);
}

} // namespace brisklane
