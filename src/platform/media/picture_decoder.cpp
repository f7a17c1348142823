/*
 * Decodes PNG and JPEG bytes into RGBA textures and gives the reason for a refusal as text.
 * decodePicture checks the byte count and picks a decoder by signature; each decoder reads the
 * header and checks the sides before it allocates pixels. libpng returns its errors, while
 * libjpeg's arrive by longjmp, so readJpeg hands back only an enum and plain data, and
 * decodeJpegInto turns them into text. loadPicture adds the file reading and fills in a small grey
 * texture for a picture that fails.
 */
#include "platform/media/picture_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/core/log.h"

namespace sp {
namespace {

// True, with the reason in why, when a side lies outside 1..kMaxPictureSide: 4096x4096 passes,
// 4097x10 and 0x10 do not. For a JPEG it only words the refusal, as readJpeg has made the same
// test itself.
bool tooLarge(long width, long height, std::string& why) {
  if (width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide) return false;
  why = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
        std::to_string(kMaxPictureSide);
  return true;
}

std::optional<Texture> decodePng(std::string_view bytes, std::string& why) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    why = std::string("PNG: ") + image.message;
    return std::nullopt;
  }
  if (tooLarge(image.width, image.height, why)) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Makes libpng convert whatever the file holds to 8-bit RGBA. PNG_IMAGE_SIZE is worked out from
  // the format, so this has to come before the resize.
  image.format = PNG_FORMAT_RGBA;
  Texture t;
  t.width = static_cast<int>(image.width);
  t.height = static_cast<int>(image.height);
  t.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, t.rgba.data(), 0, nullptr)) {
    why = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return t;
}

// libjpeg reports errors by calling error_exit, which must not return: jump back to the
// decode call. Only C objects live between the setjmp and the jump.
struct JpegErrors {
  // Must stay the first member: the handlers receive cinfo->err, which points at mgr, and cast it
  // back to the whole JpegErrors.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  std::longjmp(e->jump, 1);
}

// Keeps warnings off stderr. libjpeg still counts them in num_warnings, which readJpeg looks at
// once the picture is finished.
void ignoreJpegMessage(j_common_ptr) {}

// A progressive JPEG may hold thousands of scans that each cost a pass over the picture.
constexpr int kMaxJpegScans = 500;

// libjpeg calls this through its progress monitor while it works, so a file that reaches scan 501
// is abandoned part way, by the same jump as an error.
void limitScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(e->jump, 1);
  }
}

// Why a JPEG was refused, kept out of the function that calls setjmp: a C++ object built there
// may be clobbered by the longjmp back into it.
enum class JpegRefusal { None, Library, TooLarge, Cmyk, Damaged };

// Fills out (sized from the header, after the size check) or says why not.
JpegRefusal readJpeg(std::string_view bytes, Texture& out, JpegErrors& errors, long size[2]) {
  jpeg_decompress_struct cinfo;
  jpeg_progress_mgr progress;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = onJpegError;
  errors.mgr.output_message = ignoreJpegMessage;
  errors.message[0] = '\0';
  progress.progress_monitor = limitScans;
  // setjmp gives 0 when first called and 1 when a handler jumps back, so this branch runs only
  // after a failure. It has to come before the first libjpeg call that can raise one.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return JpegRefusal::Library;
  }
  jpeg_create_decompress(&cinfo);
  // Has to follow jpeg_create_decompress, which clears the struct and would wipe the pointer.
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  size[0] = static_cast<long>(cinfo.image_width);
  size[1] = static_cast<long>(cinfo.image_height);
  if (size[0] <= 0 || size[1] <= 0 || size[0] > kMaxPictureSide || size[1] > kMaxPictureSide) {
    jpeg_destroy_decompress(&cinfo);
    return JpegRefusal::TooLarge;
  }
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    jpeg_destroy_decompress(&cinfo);
    return JpegRefusal::Cmyk;
  }
  // A libjpeg-turbo extension: rows come out as four bytes a pixel with alpha 255, so they can be
  // written straight into the texture.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.rgba.data() + static_cast<size_t>(cinfo.output_scanline) * static_cast<size_t>(out.width) * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  // libjpeg fills a cut-short or damaged stream with grey and warns: refuse it instead.
  const bool damaged = errors.mgr.num_warnings > 0;
  jpeg_destroy_decompress(&cinfo);
  return damaged ? JpegRefusal::Damaged : JpegRefusal::None;
}

// Returns false, with the reason in why, when the JPEG is refused.
bool decodeJpegInto(std::string_view bytes, Texture& out, std::string& why) {
  JpegErrors errors;
  long size[2] = {0, 0};
  switch (readJpeg(bytes, out, errors, size)) {
    case JpegRefusal::None: return true;
    case JpegRefusal::Library: why = std::string("JPEG: ") + errors.message; break;
    case JpegRefusal::TooLarge: tooLarge(size[0], size[1], why); break;
    case JpegRefusal::Cmyk: why = "JPEG: CMYK pictures are not supported"; break;
    case JpegRefusal::Damaged: why = "JPEG: damaged or cut short"; break;
  }
  return false;
}

bool isPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8); }
bool isJpeg(std::string_view b) { return b.size() >= 3 && b.substr(0, 3) == std::string_view("\xff\xd8\xff", 3); }

}  // namespace

std::optional<Texture> decodePicture(std::string_view bytes, std::string* error) {
  std::string why;
  std::optional<Texture> t;
  if (bytes.size() > kMaxPictureFileBytes) {
    why = "file larger than the limit";
  } else if (isPng(bytes)) {
    t = decodePng(bytes, why);
  } else if (isJpeg(bytes)) {
    Texture j;
    if (decodeJpegInto(bytes, j, why)) t = std::move(j);
  } else {
    why = bytes.empty() ? "empty file" : "not a PNG or JPEG picture";
  }
  if (!t && error) *error = why;
  return t;
}

std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->name = file.filename().string();
  std::string why;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    why = ec.message();
  } else if (size > kMaxPictureFileBytes) {
    why = "file larger than the limit";
  } else {
    std::string bytes(static_cast<size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    // A read that gets fewer bytes than asked for counts as failed, so a file that shrank after
    // file_size is not decoded with zeros at its end.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      why = "read failed";
    } else if (auto decoded = decodePicture(bytes, &why)) {
      // The move below replaces the whole texture, name included, so the name is carried over
      // first.
      decoded->name = texture->name;
      *texture = std::move(*decoded);
      return texture;
    }
  }
  Log::warning("Picture: " + file.string() + ": " + why);
  texture->width = 2;
  texture->height = 2;
  texture->rgba.assign(2 * 2 * 4, 128);
  // Alpha is each fourth byte: all 16 start at 128, then 3, 7, 11 and 15 become 255.
  for (size_t i = 3; i < texture->rgba.size(); i += 4) texture->rgba[i] = 255;
  return texture;
}

}  // namespace sp
