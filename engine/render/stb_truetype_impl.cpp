// The stb_truetype implementation, in its own unit and optimised even in debug builds: distance
// fields of glyphs are generated at run time and would otherwise take seconds.
#if defined(__GNUC__) && !defined(__clang__)  // clang has no such pragma (and builds the web in release)
#pragma GCC optimize("O2")
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
