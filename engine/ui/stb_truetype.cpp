// The one translation unit that compiles Debian's stb_truetype (libstb-dev), for Font.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
