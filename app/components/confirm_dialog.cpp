#include "components/confirm_dialog.h"

#include "components/await_dialog.h"
#include "components/text_style.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int dialogWidth = 400;

QDialog* buildConfirmDialog(QWidget* parent, const QString& title, const QString& text,
                            const QString& declineLabel, const QString& acceptLabel) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("confirmDialog"));
    dialog->setWindowTitle(title);
    dialog->setFixedWidth(dialogWidth);

    auto* heading = styledLabel(title, TextStyle::heading);
    heading->setObjectName(QStringLiteral("confirmTitle"));
    auto* sentence = styledLabel(text, TextStyle::muted);
    sentence->setObjectName(QStringLiteral("confirmText"));
    sentence->setWordWrap(true);

    auto* decline = new QPushButton(declineLabel);
    decline->setObjectName(QStringLiteral("declineButton"));
    auto* accept = new QPushButton(acceptLabel);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setProperty("variant", "filled");
    // Enter must not confirm a destructive action by accident.
    for (QPushButton* button : {decline, accept}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    QObject::connect(decline, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(decline);
    buttons->addWidget(accept);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(sentence);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    decline->setFocus();
    return dialog;
}

} // namespace

QCoro::Task<bool> confirmAction(QWidget* parent, QString title, QString text, QString declineLabel,
                                QString acceptLabel) {
    const QPointer dialog = buildConfirmDialog(parent, title, text, declineLabel, acceptLabel);
    const int result = co_await awaitDialog(dialog);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace brisklane
