// Must not compile: a secondary window reaching into the main window.
#include "app/start.h"
