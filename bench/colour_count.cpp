// Distinct colours of a picture in 4-bit buckets per channel (at most 4096): how much of the
// palette a frame uses, the figure the world's look is compared by.
//   colour_count shot.png [more.png ...]   prints "<count> <file>" per picture
#include <bitset>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/media/image.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: colour_count picture.png [...]\n");
    return 2;
  }
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::string error = "cannot read the file";
    std::optional<sp::Texture> picture;
    if (in) picture = sp::decodeImage(std::string{std::istreambuf_iterator<char>(in), {}}, &error);
    if (!picture) {
      std::fprintf(stderr, "colour_count: %s: %s\n", argv[i], error.c_str());
      ++failed;
      continue;
    }
    std::bitset<4096> seen;
    for (size_t p = 0; p + 3 < picture->rgba.size(); p += 4)
      seen.set(size_t(picture->rgba[p] >> 4) << 8 | size_t(picture->rgba[p + 1] >> 4) << 4 | size_t(picture->rgba[p + 2] >> 4));
    std::printf("%zu %s\n", seen.count(), argv[i]);
  }
  return failed ? 1 : 0;
}
