// The moc of FormProgress: it has no source of its own but this.
#include "models/form_session.h"
