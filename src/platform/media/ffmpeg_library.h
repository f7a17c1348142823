#pragma once
// FFmpeg, opened with dlopen when the first video is played rather than linked into the game:
// its five libraries pull in about a hundred more, which every start would pay for (some 40 ms
// of loading and relocation) though most runs never play a video. The sonames come from the
// version macros of the headers we build against, so the ABI is the one compiled for.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <string>

namespace sp::ffmpeg {

// The functions the video decoder calls, by library.
#define SP_FFMPEG_FUNCTIONS(X)                                                                       \
  X(avutil, av_strerror)                                                                             \
  X(avutil, av_dict_set)                                                                             \
  X(avutil, av_dict_free)                                                                            \
  X(avutil, av_frame_alloc)                                                                          \
  X(avutil, av_frame_free)                                                                           \
  X(avutil, av_frame_unref)                                                                          \
  X(avutil, av_channel_layout_default)                                                               \
  X(avutil, av_log_set_level)                                                                        \
  X(swresample, swr_alloc_set_opts2)                                                                 \
  X(swresample, swr_init)                                                                            \
  X(swresample, swr_get_out_samples)                                                                 \
  X(swresample, swr_convert)                                                                         \
  X(swresample, swr_free)                                                                            \
  X(swscale, sws_getCachedContext)                                                                   \
  X(swscale, sws_scale)                                                                              \
  X(swscale, sws_freeContext)                                                                        \
  X(avcodec, avcodec_alloc_context3)                                                                 \
  X(avcodec, avcodec_parameters_to_context)                                                          \
  X(avcodec, avcodec_open2)                                                                          \
  X(avcodec, avcodec_free_context)                                                                   \
  X(avcodec, avcodec_send_packet)                                                                    \
  X(avcodec, avcodec_receive_frame)                                                                  \
  X(avcodec, avcodec_flush_buffers)                                                                  \
  X(avcodec, av_packet_alloc)                                                                        \
  X(avcodec, av_packet_free)                                                                         \
  X(avcodec, av_packet_unref)                                                                        \
  X(avformat, avformat_alloc_context)                                                                \
  X(avformat, avformat_open_input)                                                                   \
  X(avformat, avformat_find_stream_info)                                                             \
  X(avformat, avformat_close_input)                                                                  \
  X(avformat, av_find_best_stream)                                                                   \
  X(avformat, av_read_frame)                                                                         \
  X(avformat, av_seek_frame)                                                                         \
  X(avformat, av_guess_frame_rate)

struct Api {
#define SP_FFMPEG_POINTER(lib, fn) decltype(&::fn) fn = nullptr;
  SP_FFMPEG_FUNCTIONS(SP_FFMPEG_POINTER)
#undef SP_FFMPEG_POINTER
};

// Dependencies first: each library finds the ones below it already loaded.
enum Library { avutil, swresample, swscale, avcodec, avformat, kLibraries };
using Sonames = std::array<std::string, kLibraries>;
// "libavutil.so.57" and so on, for the headers we were built with.
Sonames builtSonames();

// Opens the libraries and finds every function; false, with the reason in error (the
// loader's message, naming the library or function that is missing), when any is not there.
// The libraries stay loaded for the life of the process.
bool open(const Sonames& sonames, Api& api, std::string& error);

// The process's FFmpeg, opened on the first call (from any thread) and kept; nullptr, with the
// reason in error, when it cannot be opened (then no video plays, each with that reason).
const Api* api(std::string& error);

}  // namespace sp::ffmpeg
