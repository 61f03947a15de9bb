/*
 * Picks the page from three flags in order: unfinished start-up outranks a sign-in, which outranks
 * needed setup.
 */
#include "state/first_screen.h"

namespace brisklane {

FirstScreen chooseFirstScreen(bool startupFinished, bool signedIn, bool needsSetup) {
    if (!startupFinished)
        return FirstScreen::Splash;
    if (signedIn)
        return FirstScreen::Shell;
    return needsSetup ? FirstScreen::Setup : FirstScreen::Login;
}

} // namespace brisklane
