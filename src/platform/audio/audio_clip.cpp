/*
 * Turns a sound file into a clip of 16-bit samples, keeping the file's own sample rate and channel
 * count. loadAudioClip reads the bytes, decodeAudioClip chooses a decoder by their header, and
 * decodeWav or decodeOgg builds the clip. A failure at any of these stages returns nullptr with
 * the reason in error, to which loadAudioClip adds the path; success leaves error untouched.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sp {
namespace {

bool startsWith(std::span<const uint8_t> b, const char* magic, size_t at = 0) {
  const size_t n = std::strlen(magic);
  // The size test comes first, so input too short for the magic gives false without being read
  // past its end.
  return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

bool tooLong(size_t frames, int rate) {
  // A rate of zero or less counts as too long, which also keeps it out of the division. Exactly
  // 600 seconds still passes.
  return rate <= 0 || static_cast<double>(frames) / rate > kMaxAudioSeconds;
}

std::shared_ptr<const AudioClip> decodeWav(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The argument 1 makes SDL close rw whether or not loading succeeds, so it must not be closed
  // again here.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
    error = std::string("unreadable WAV: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buf, &SDL_FreeWAV);
  if (wav.channels < 1 || wav.channels > 2) {
    error = "WAV with " + std::to_string(wav.channels) + " channels; only mono and stereo play";
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format changes.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq) < 0) {
    error = std::string("WAV sample format not supported: ") + SDL_GetError();
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len times
  // len_mult, not just for the input.
  std::vector<Uint8> pcm(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(pcm.data(), buf, len);
  cvt.buf = pcm.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = std::string("WAV conversion failed: ") + SDL_GetError();
    return nullptr;
  }
  // len_cvt is filled in by the conversion, so without one the original length counts.
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = wav.freq;
  clip->channels = wav.channels;
  clip->samples.resize(outBytes / sizeof(int16_t));
  std::memcpy(clip->samples.data(), pcm.data(), clip->samples.size() * sizeof(int16_t));
  if (tooLong(clip->frames(), clip->sampleRate)) {
    error = "WAV longer than the limit";
    return nullptr;
  }
  return clip;
}

std::shared_ptr<const AudioClip> decodeOgg(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &err, nullptr);
  if (!v) {
    error = "unreadable Ogg Vorbis (error " + std::to_string(err) + ")";
    return nullptr;
  }
  std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> owned(v, &stb_vorbis_close);
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1 || info.channels > 2) {
    error = "Ogg Vorbis with " + std::to_string(info.channels) + " channels; only mono and stereo play";
    return nullptr;
  }
  const unsigned frames = stb_vorbis_stream_length_in_samples(v);
  // Checked before the samples are allocated, because a small compressed file can unpack to a very
  // long sound.
  if (frames == 0 || tooLong(frames, static_cast<int>(info.sample_rate))) {
    error = "Ogg Vorbis empty or longer than the limit";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = static_cast<int>(info.sample_rate);
  clip->channels = info.channels;
  clip->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
  // Takes the buffer size in samples over all channels but returns frames per channel, hence the
  // multiplication below. That resize also trims the tail if fewer frames were decoded than
  // announced.
  const int got = stb_vorbis_get_samples_short_interleaved(v, info.channels, clip->samples.data(),
                                                           static_cast<int>(clip->samples.size()));
  clip->samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
  return clip;
}

}  // namespace

std::shared_ptr<const AudioClip> decodeAudioClip(std::span<const uint8_t> bytes, std::string name,
                                                 std::string& error) {
  if (bytes.size() > kMaxAudioFileBytes) {
    error = "sound file larger than the limit";
    return nullptr;
  }
  // WAVE stands at offset 8, after the RIFF tag and a four-byte size; RIFF alone also opens other
  // formats.
  if (startsWith(bytes, "RIFF") && startsWith(bytes, "WAVE", 8)) return decodeWav(bytes, std::move(name), error);
  if (startsWith(bytes, "OggS")) return decodeOgg(bytes, std::move(name), error);
  error = "not a WAV or Ogg Vorbis file";
  return nullptr;
}

std::shared_ptr<const AudioClip> loadAudioClip(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    return nullptr;
  }
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxAudioFileBytes) {
    error = file.string() + ": sound file larger than the limit";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // Also catches a file that failed to open or has shrunk since it was measured. An empty file
  // passes and is turned down by its missing header.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = file.string() + ": read failed";
    return nullptr;
  }
  // The clip is named after the file without folder or extension: sounds/horn.ogg gives horn.
  auto clip = decodeAudioClip(bytes, file.stem().string(), error);
  if (!clip) error = file.string() + ": " + error;
  return clip;
}

}  // namespace sp
