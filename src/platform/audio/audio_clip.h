#pragma once
// A decoded sound: 16-bit interleaved samples, mono or stereo. Clips are immutable and shared;
// every backend plays the same decoded data.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sp {

struct AudioClip {
  std::string name;
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  // Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

// Limits on what is decoded, so a broken or hostile file cannot exhaust memory.
inline constexpr size_t kMaxAudioFileBytes = 32u << 20;
inline constexpr float kMaxAudioSeconds = 600.0f;

// WAV (any format SDL reads) or Ogg Vorbis, told apart by their headers. On failure returns
// nullptr and says why in error.
std::shared_ptr<const AudioClip> decodeAudioClip(std::span<const uint8_t> bytes, std::string name,
                                                 std::string& error);
std::shared_ptr<const AudioClip> loadAudioClip(const std::filesystem::path& file, std::string& error);

}  // namespace sp
