#pragma once

#include "state/service_join.h"

class QWidget;

namespace brisklane {

/// What joining a service asks, in dialogs over `parent`: the certificate's fingerprint to
/// compare; whether to set up a service that has no business yet; and, when
/// `askBeforeSwitching`, whether to sign out and switch. A parent gone meanwhile declines.
JoinQuestions joinQuestions(QWidget* parent, bool askBeforeSwitching);

} // namespace brisklane
