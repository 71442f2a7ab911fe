// The stb_truetype implementation, in its own unit and optimised even in debug builds: distance
// fields of glyphs are generated at run time and would otherwise take seconds.
#pragma GCC optimize("O2")
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
