// Reading and writing pictures: JPEG, PNG, BMP and GIF in, JPEG, PNG and BMP out.
//
// Reading goes by content. A file whose name announces one format (".png") but whose
// content is another (a JPEG) is refused with an error naming both, so a wrongly named
// file is reported rather than decoded behind the person's back; a name with any other
// extension is read by content. Every failure (empty, truncated, damaged, too large,
// unsupported) comes back as a readable message, never as a crash or a half-grey picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/codecs/picture_format.h"
#include "imaging/english_message.h"

namespace velloria {

// The messages a failed read reports; the windows show them in the user's language.
inline constexpr char kPictureFileEmpty[] = N_("The file is empty.");
inline constexpr char kPictureDamaged[] = N_("The picture is damaged or truncated.");
inline constexpr char kPictureTooLarge[] =
    N_("The picture is too large: at most 20000 x 15000 pixels.");
// Real encoders write at most a few dozen scans (progressive JPEGs about ten); a file with
// thousands makes the decoder go over the whole picture for each and takes minutes.
inline constexpr int kMostJpegScans = 100;
inline constexpr char kPictureTooManyScans[] =
    N_("The JPEG picture is made of more than 100 scans, far more than any camera or program "
       "writes; it is not opened.");
static_assert(kMostJpegScans == 100, "kPictureTooManyScans states the limit");
inline constexpr char kPictureUnsupported[] = N_("Unsupported picture format.");
inline constexpr char kPictureOutOfMemory[] = N_("There is not enough memory to open the picture.");

// The largest picture file opened: far beyond any real photograph of the largest size.
inline constexpr size_t kLargestPictureFile = size_t{1} << 30;
static_assert(kMaxPictureWidth == 20000 && kMaxPictureHeight == 15000,
              "kPictureTooLarge states the picture limits");

// The density a JPEG's JFIF header carries: units 0 = pixel aspect ratio only,
// 1 = dots per inch, 2 = dots per centimetre.
struct JfifDensity {
  int units = 0;
  int x = 0;
  int y = 0;
};

// A decoded picture or the reason there is none.
struct PictureResult {
  Bitmap bitmap;                                  // 24-bit BGR; 32-bit BGRA from ReadPngWithAlpha
  PictureFormat format = PictureFormat::Unknown;  // what the content was read as
  std::optional<JfifDensity> density;             // JPEG with a JFIF header only
  std::string error;                              // empty on success
  bool ok() const { return error.empty(); }
};

// Reads a picture file into a 24-bit bitmap. Transparent pixels (PNG alpha, the GIF
// transparent index) are laid onto white: out = (a*c + (255-a)*255) / 255, the division
// truncating. A GIF gives its first frame. The format is told from the first bytes before
// the rest is read; devices, pipes and files over kLargestPictureFile are refused, and the
// file is mapped rather than read into memory.
PictureResult ReadPictureFile(const std::string& path);
// The same from memory. With `expected` other than Unknown, content of another format is
// refused like a wrongly named file.
PictureResult ReadPictureMemory(const uint8_t* data, size_t size,
                                PictureFormat expected = PictureFormat::Unknown);

// Reads a PNG with its alpha into a 32-bit BGRA bitmap (straight, not premultiplied
// alpha; 255 where the PNG has none), for brush pictures and artwork.
PictureResult ReadPngWithAlpha(const std::string& path);
PictureResult ReadPngWithAlpha(const uint8_t* data, size_t size);

// The JPEG quality the program saves with.
constexpr int kJpegSaveQuality = 95;

// Encoders. Each takes a 24-bit or 32-bit bitmap and returns the file's bytes, or an
// empty vector for an empty bitmap (or when memory runs out).
//
// JPEG: baseline, 4:2:0 chroma subsampling, standard quality tables scaled to `quality`
// (1..100), accurate integer DCT; the JFIF density is `dpi` dots per inch when dpi > 0,
// else 1:1 aspect with no unit. Alpha is dropped.
std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality = kJpegSaveQuality, int dpi = 0);
// PNG: 8-bit RGB (the alpha of a 32-bit bitmap is dropped), compression level 3.
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);
// PNG: 8-bit RGBA with the bitmap's own alpha (255 for a 24-bit bitmap).
std::vector<uint8_t> EncodePngWithAlpha(const Bitmap& bitmap);
// BMP: 24-bit, bottom-up, rows padded to 4 bytes, no resolution. Alpha is dropped.
std::vector<uint8_t> EncodeBmp(const Bitmap& bitmap);

// Writes a picture file in `format` (Unknown: the format the extension names). JPEG is
// written at kJpegSaveQuality with `dpi` as its density; PNG keeps the alpha of a 32-bit bitmap
// and makes a 24-bit one opaque; BMP is 24-bit. GIF is read-only. The bytes go to a
// temporary file in the same folder, are flushed to disk and then renamed over `path`, so
// a failed write leaves an existing file untouched. On failure returns false and, when
// `error` is given, a readable reason.
bool WritePictureFile(const std::string& path, const Bitmap& bitmap,
                      PictureFormat format = PictureFormat::Unknown, int dpi = 0,
                      std::string* error = nullptr);

}  // namespace velloria
