// Must not compile: a component reaching into a window.
#include "forms/graph.h"
