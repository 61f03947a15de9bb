#pragma once

#include "state/first_screen.h"
#include "theme/app_tokens.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace brisklane {

class AppState;

/// The root: owns the one AppState, runs start-up once when first shown, and shows the splash,
/// then the shell, the setup page or the sign-in page as the state says. On every change of the
/// state it re-applies the title and the theme and swaps the page only when the choice changes.
class BrisklaneApp : public QMainWindow {
    Q_OBJECT
public:
    using Startup = std::function<QCoro::Task<>(AppState&)>;

    BrisklaneApp(std::unique_ptr<AppState> state, Startup startup, QWidget* parent = nullptr);
    ~BrisklaneApp() override;

    AppState& state() const { return *m_state; }
    bool startupFinished() const { return m_startupFinished; }
    FirstScreen currentScreen() const { return m_current; }
    /// The page now shown.
    QWidget* screen() const { return m_screen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    /// Start-up again, for another service or another try at the same one.
    void restartStartup();
    void applyThemeOfState();
    void showScreen(FirstScreen choice);
    QCoro::Task<> runStartup();

    std::unique_ptr<AppState> m_state;
    Startup m_startup;
    bool m_startupBegun = false;
    bool m_startupFinished = false;
    bool m_firstScreenTimed = false;
    FirstScreen m_current = FirstScreen::Splash;
    QWidget* m_screen = nullptr;
    QVBoxLayout* m_host = nullptr;
    std::optional<AppTokens> m_themeTokens;
};

} // namespace brisklane
