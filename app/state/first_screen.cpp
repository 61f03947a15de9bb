/*
 * Tests the flags in a fixed order and lets the first match win, so an unreachable service hides
 * even a signed-in user's shell.
 */
#include "state/first_screen.h"

namespace brisklane {

FirstScreen chooseFirstScreen(bool startupFinished, bool signedIn, bool needsSetup,
                              bool serviceUnreachable) {
    if (!startupFinished)
        return FirstScreen::Splash;
    if (serviceUnreachable)
        return FirstScreen::ServiceUnreachable;
    if (signedIn)
        return FirstScreen::Shell;
    return needsSetup ? FirstScreen::Setup : FirstScreen::Login;
}

} // namespace brisklane
