// stb_vorbis is one file of declarations and code (Debian ships it as a header); its
// code is compiled here once.
#include <stb_vorbis.h>
