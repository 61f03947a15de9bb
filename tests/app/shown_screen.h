#pragma once

#include "api/api_client.h"
#include "state/app_state.h"

#include <QDialog>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

namespace brisklane::testing {

/// A screen in a window of its own, shown and active, talking to the state's service.
template <typename Screen> struct ShownScreen {
    explicit ShownScreen(AppState& state)
        : api(*state.api())
        , screen(new Screen(state)) {
        screen->resize(1000, 760);
        screen->show();
        // A confirmation popup closes at once when its window only becomes active afterwards.
        if (!QTest::qWaitForWindowActive(screen))
            qWarning("the screen's window did not become active");
    }

    // Requests still on their way would never resume once the client is gone.
    ~ShownScreen() {
        delete screen;
        if (!settled())
            qWarning("requests were still running when the window closed");
    }

    ShownScreen(const ShownScreen&) = delete;
    ShownScreen& operator=(const ShownScreen&) = delete;

    /// True once no request is on its way.
    bool settled() const {
        return QTest::qWaitFor([this] { return !sending(); }, 10000);
    }

    bool sending() const { return !api.findChildren<QNetworkReply*>().isEmpty(); }

    /// Replaces the input's text key by key, as a user does.
    static void type(QLineEdit* input, const QString& text) {
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, text);
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    /// The confirmation the screen shows, or null (an answered one may wait to be deleted).
    QDialog* confirmation() const {
        for (QDialog* dialog : screen->template findChildren<QDialog*>("confirmDialog"))
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    /// The confirmation once the screen shows it; null when none comes.
    QDialog* awaitConfirmation() const {
        return QTest::qWaitFor([this] { return confirmation() != nullptr; }, 5000) ? confirmation()
                                                                                   : nullptr;
    }

    /// Answers a confirmation with its "declineButton" or "acceptButton".
    static void answer(QDialog* confirmation, const char* button) {
        click(confirmation->findChild<QPushButton*>(button));
    }

    ApiClient& api;
    Screen* screen;
};

} // namespace brisklane::testing
