/*
 * Builds a small calendar dialog and awaits its result in a coroutine. The OK button and
 * activating a day both accept the dialog, Cancel rejects it, and the date is read from the
 * calendar only after an accepted result. The parent owns the dialog and may destroy it during the
 * wait, so the coroutine reaches it through guarded pointers.
 */
#include "components/date_picker.h"

#include "components/await_dialog.h"
#include "components/themed_calendar.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

QDialog* buildDatePicker(QWidget* parent, QDate initial, QDate earliest, QDate latest) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("datePicker"));
    dialog->setWindowTitle(QStringLiteral("Pick a date"));

    auto* calendar = new ThemedCalendar;
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    // The range goes in before the selection, so that the initial date is set against the final
    // limits.
    calendar->setDateRange(earliest, latest);
    calendar->setSelectedDate(initial);
    auto* card = new QFrame;
    card->setProperty("card", true);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(8, 8, 8, 8);
    cardLayout->addWidget(calendar);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelDateButton"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("pickDateButton"));
    ok->setProperty("variant", "filled");
    for (QPushButton* button : {cancel, ok}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one
        // of them instead of being left to the calendar.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // A double click or Enter on a day picks it.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(card);
    layout->addLayout(buttons);
    calendar->setFocus();
    return dialog;
}

} // namespace

QCoro::Task<std::optional<QDate>> askForDate(QWidget* parent, QDate initial, QDate earliest,
                                             QDate latest) {
    const QPointer dialog = buildDatePicker(parent, initial, earliest, latest);
    const QPointer calendar = dialog->findChild<ThemedCalendar*>();
    const int result = co_await awaitDialog(dialog);
    std::optional<QDate> picked;
    // The calendar dies with the dialog, so its own pointer is checked before the date is read.
    if (result == QDialog::Accepted && calendar)
        picked = calendar->selectedDate();
    // Deferred deletion also works when the coroutine resumes from inside one of the dialog's own
    // signals.
    if (dialog)
        dialog->deleteLater();
    co_return picked;
}

} // namespace brisklane
