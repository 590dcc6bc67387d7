// Must not compile: the class library reaching into the PNG codec.
#include "png/pngobject.h"
