#pragma once
// SDL_mixer, opened with dlopen when the sound device is, rather than linked: it pulls in some
// thirty libraries (the MIDI, MOD and MP3 decoders and theirs) that every start would load.
#include <SDL_mixer.h>

#include <string>

namespace sp::mixer {

#define SP_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudio)            \
  X(Mix_QuerySpec)            \
  X(Mix_AllocateChannels)     \
  X(Mix_CloseAudio)           \
  X(Mix_QuickLoad_RAW)        \
  X(Mix_FreeChunk)            \
  X(Mix_PlayChannelTimed)     \
  X(Mix_HaltChannel)          \
  X(Mix_Volume)               \
  X(Mix_Playing)              \
  X(Mix_GetChunk)             \
  X(Mix_RegisterEffect)

struct Api {
#define SP_MIXER_POINTER(fn) decltype(&::fn) fn = nullptr;
  SP_MIXER_FUNCTIONS(SP_MIXER_POINTER)
#undef SP_MIXER_POINTER
};

// The soname of the SDL_mixer 2 we build against.
inline constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
static_assert(SDL_MIXER_MAJOR_VERSION == 2, "the soname above is SDL_mixer 2's");

// Opens the library and finds every function; false, with the reason in error, when either is
// missing. The library stays loaded for the life of the process.
bool open(const char* soname, Api& api, std::string& error);

// The process's SDL_mixer, opened on the first call and kept; nullptr, with the reason in error,
// when it cannot be (then the game plays silently).
const Api* api(std::string& error);

}  // namespace sp::mixer
