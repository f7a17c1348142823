#include "platform/audio/mixer_library.h"

#include "platform/core/shared_library.h"

// The page links SDL_mixer (built without its decoders, which the game does not use): the table
// points at the linked functions.
namespace sp::mixer {

bool open(const char*, Api& api, std::string&) {
#define SP_MIXER_LINKED(fn) api.fn = &::fn;
  SP_MIXER_FUNCTIONS(SP_MIXER_LINKED)
#undef SP_MIXER_LINKED
  return true;
}

const Api* api(std::string& error) {
  return openOnce<Api>([](Api& a, std::string& why) { return open(kSoname, a, why); }, error);
}

}  // namespace sp::mixer
