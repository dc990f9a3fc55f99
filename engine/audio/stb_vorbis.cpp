// The one translation unit that compiles Debian's stb_vorbis decoder (libstb-dev). It reads
// from memory only; our own reader hands it whole files.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
