#pragma once

namespace brisklane {

/// The page the window shows.
enum class FirstScreen { Splash, Shell, Setup, Login, ServiceUnreachable };

/// Splash until start-up has finished (also with an error); then the page that says the shop's
/// service does not answer, when start-up found it so; the shell for a signed-in user, the setup
/// page when the service needs setup, the login page otherwise.
FirstScreen chooseFirstScreen(bool startupFinished, bool signedIn, bool needsSetup,
                              bool serviceUnreachable = false);

} // namespace brisklane
