// Where the authored data files (levels, sprites) live.
#pragma once

const char* ContentDir();
