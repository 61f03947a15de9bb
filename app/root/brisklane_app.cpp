/*
 * Runs start-up and keeps one page in the window that matches the application state. The first
 * show event begins start-up, and its end sets m_startupFinished and calls rebuild(). Changes of
 * the state also lead to rebuild(), which refreshes the title and theme and replaces the page only
 * when a different one is chosen. A change of service or a retry clears the flag and runs start-up
 * again.
 */
#include "root/brisklane_app.h"

#include "root/splash_screen.h"
#include "root/startup_timing.h"
#include "root/theme_fader.h"
#include "screens/login/login_screen.h"
#include "screens/service/service_unreachable_screen.h"
#include "screens/setup/first_run_setup_screen.h"
#include "screens/shell/app_shell.h"
#include "state/app_state.h"
#include "theme/app_theme.h"

#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace brisklane {

BrisklaneApp::BrisklaneApp(std::unique_ptr<AppState> state, Startup startup, QWidget* parent)
    : QMainWindow(parent)
    , m_state(std::move(state))
    , m_startup(std::move(startup)) {
    // A QLocale constructed without arguments now formats in US English, whatever the system's own
    // locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setMinimumSize(480, 560);

    auto* central = new QWidget;
    m_host = new QVBoxLayout(central);
    m_host->setContentsMargins(0, 0, 0, 0);
    m_host->setSpacing(0);
    setCentralWidget(central);

    connect(m_state.get(), &AppState::changed, this, &BrisklaneApp::rebuild);
    connect(m_state.get(), &AppState::serviceChanged, this, &BrisklaneApp::restartStartup);
    // Puts up the first page before the window is shown. m_current already says Splash here, so it
    // is the null m_screen that makes rebuild() create one.
    rebuild();
}

// Defined here, where AppState is complete, because the unique_ptr needs the full type to delete
// it.
BrisklaneApp::~BrisklaneApp() = default;

void BrisklaneApp::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window reappears, for instance after being hidden, and
    // start-up must not begin again then.
    if (m_startupBegun)
        return;
    m_startupBegun = true;
    // Begun from the event loop, so the splash paints before start-up's first steps run.
    QTimer::singleShot(0, this, [this] { runStartup(); });
}

void BrisklaneApp::restartStartup() {
    // A request made while start-up is still running is dropped, so two runs from here never
    // overlap.
    if (!m_startupFinished)
        return;
    // Cleared before rebuild(), which passes the flag to chooseFirstScreen.
    m_startupFinished = false;
    rebuild();
    runStartup();
}

QCoro::Task<> BrisklaneApp::runStartup() {
    // The window can be destroyed while the coroutine is suspended; no member may be touched after
    // the co_await until this pointer has been checked.
    const QPointer self{this};
    try {
        co_await m_startup(*m_state);
    } catch (const std::exception& error) {
        // Start-up stopped before bootstrap; the sign-in page follows with a fresh state.
        qWarning("Start-up failed: %s", error.what());
    }
    if (!self)
        co_return;
    // Reached after a failed start-up too, so an exception does not leave the window waiting for a
    // finish that never comes.
    m_startupFinished = true;
    rebuild();
}

void BrisklaneApp::rebuild() {
    const auto& settings = m_state->settings();
    setWindowTitle(settings ? settings->softwareName : QStringLiteral("Brisklane"));
    applyThemeOfState();
    const FirstScreen choice =
        chooseFirstScreen(m_startupFinished, m_state->user().has_value(), m_state->needsSetup(),
                          m_state->serviceProblem().has_value());
    if (!m_screen || choice != m_current)
        showScreen(choice);
}

void BrisklaneApp::applyThemeOfState() {
    const auto& settings = m_state->settings();
    const QString palette = settings ? settings->accentPalette : QStringLiteral("emerald");
    const Brightness brightness = m_state->brightness();
    const AppTokens tokens = paletteTokens(palette, brightness);
    if (m_themeTokens == tokens)
        return;
    // The first theme has no earlier look to fade from. For later ones the cover must come before
    // applyTheme, since it takes its picture of the window as it still looks.
    if (m_themeTokens)
        ThemeFader::coverAndFade(this);
    m_themeTokens = tokens;
    applyTheme(buildTheme(tokens, brightness));
}

void BrisklaneApp::showScreen(FirstScreen choice) {
    // The old page may be the sender of the signal being handled, as with retryRequested, so it is
    // hidden now and deleted only once control is back in the event loop.
    if (m_screen) {
        m_screen->hide();
        m_screen->deleteLater();
    }
    m_current = choice;
    switch (choice) {
    case FirstScreen::Splash:
        m_screen = new SplashScreen;
        reportFirstPaint(m_screen, "splash");
        break;
    case FirstScreen::Shell:
        m_screen = new AppShell(*m_state);
        break;
    case FirstScreen::Setup:
        m_screen = new FirstRunSetupScreen(*m_state);
        break;
    case FirstScreen::Login:
        m_screen = new LoginScreen(*m_state);
        break;
    case FirstScreen::ServiceUnreachable: {
        auto* unreachable = new ServiceUnreachableScreen(*m_state);
        connect(unreachable, &ServiceUnreachableScreen::retryRequested, this,
                &BrisklaneApp::restartStartup);
        m_screen = unreachable;
        break;
    }
    }
    // Timed once per window, so later page changes and restarts add no second "first-screen"
    // report.
    if (choice != FirstScreen::Splash && !m_firstScreenTimed) {
        m_firstScreenTimed = true;
        reportFirstPaint(m_screen, "first-screen");
    }
    m_host->addWidget(m_screen);
    m_screen->show();
}

} // namespace brisklane
