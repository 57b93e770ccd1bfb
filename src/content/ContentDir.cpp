// Where the authored data files live in a source checkout.
#include "content/ContentDir.h"

const char* ContentDir() { return CHIPFALL_CONTENT_DIR; }
