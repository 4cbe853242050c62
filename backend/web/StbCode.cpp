// The desktop links the stb code from the system's library; the browser build compiles the
// two parts the renderer uses from the same headers.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
