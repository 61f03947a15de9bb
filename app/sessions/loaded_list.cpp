// The moc of ListProgress: it has no source of its own but this.
#include "sessions/loaded_list.h"
