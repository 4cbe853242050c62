#include "backend/platform/SoundLibraryLog.h"

#include <dlfcn.h>

#include <cstdlib>

namespace backend {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SoundLibraryLog::Quieten() {
    // 0: OpenAL Soft logs nothing; the game reports what fails.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads libasound itself when it opens a device; loading it first (kept loaded
    // for the process, as OpenAL Soft keeps it) lets the handler be set before that.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) {
        return;
    }
    if (auto set =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&DropAlsaLine);
    }
}

}  // namespace backend
