/*
 * Reads pictures from memory or from disk and writes them back, with every failure carried as a
 * readable message. File reads open the file through MappedFile and reject empty or unrecognised
 * content from its first bytes before mapping. They then hand the mapping to the memory readers,
 * which sniff the format, compare it with the expected one and dispatch to a codec that fills the
 * result. Writing encodes by format and replaces the file through ReplaceFileBytes.
 */
#include "imaging/codecs/picture_io.h"

#include "imaging/codecs/codec_internal.h"
#include "imaging/codecs/file_bytes.h"
#include "imaging/english_message.h"

namespace velloria {
namespace {

// "The file name says PNG, but the file holds a JPEG picture."
std::string MismatchMessage(PictureFormat named, PictureFormat found) {
  return FillMessage(N_("The file name says %1, but the file holds a %2 picture."),
                     {FormatName(named), FormatName(found)});
}

// Enough of the start of a file for SniffFormat.
constexpr size_t kSniffBytes = 8;

}  // namespace

PictureResult ReadPictureMemory(const uint8_t* data, size_t size, PictureFormat expected) {
  PictureResult result;
  // Checked before sniffing, which would otherwise report an empty buffer as unsupported.
  if (size == 0) {
    result.error = kPictureFileEmpty;
    return result;
  }
  result.format = SniffFormat(data, size);
  if (result.format == PictureFormat::Unknown) {
    result.error = kPictureUnsupported;
  } else if (expected != PictureFormat::Unknown && expected != result.format) {
    result.error = MismatchMessage(expected, result.format);
  } else {
    switch (result.format) {
      case PictureFormat::Jpeg:
        codecs::DecodeJpeg(data, size, result);
        break;
      case PictureFormat::Png:
        codecs::DecodePng(data, size, PixelFormat::Bgr24, result);
        break;
      case PictureFormat::Bmp:
        codecs::DecodeBmp(data, size, result);
        break;
      case PictureFormat::Gif:
        codecs::DecodeGif(data, size, result);
        break;
      case PictureFormat::Unknown:
        break;
    }
  }
  // A codec may fail after filling part of the bitmap; this drops it so a failed result holds no
  // picture.
  if (!result.ok()) result.bitmap = Bitmap();
  return result;
}

PictureResult ReadPictureFile(const std::string& path) {
  PictureResult result;
  MappedFile file;
  if (!file.Open(path, kLargestPictureFile, result.error)) return result;
  if (file.size() == 0) {
    result.error = kPictureFileEmpty;
    return result;
  }
  // Only the first bytes are read here, so content of no known format is refused without mapping
  // the file.
  const std::vector<uint8_t> head = file.Head(kSniffBytes);
  if (SniffFormat(head.data(), head.size()) == PictureFormat::Unknown) {
    result.error = kPictureUnsupported;
    return result;
  }
  const uint8_t* data = file.Map(result.error);
  if (!data) return result;
  // The data is used within this statement, while `file` is still in scope.
  return ReadPictureMemory(data, file.size(), FormatFromExtension(path));
}

PictureResult ReadPngWithAlpha(const uint8_t* data, size_t size) {
  PictureResult result;
  if (size == 0) {
    result.error = kPictureFileEmpty;
    return result;
  }
  result.format = SniffFormat(data, size);
  if (result.format != PictureFormat::Png) {
    // Unknown content is unsupported; another known format gets the mismatch message naming PNG.
    result.error = result.format == PictureFormat::Unknown
                       ? kPictureUnsupported
                       : MismatchMessage(PictureFormat::Png, result.format);
    return result;
  }
  codecs::DecodePng(data, size, PixelFormat::Bgra32, result);
  if (!result.ok()) result.bitmap = Bitmap();
  return result;
}

PictureResult ReadPngWithAlpha(const std::string& path) {
  PictureResult result;
  MappedFile file;
  if (!file.Open(path, kLargestPictureFile, result.error)) return result;
  // An empty file is not mapped; null data with size 0 then reaches the memory overload, which
  // reports kPictureFileEmpty.
  const uint8_t* data = file.size() > 0 ? file.Map(result.error) : nullptr;
  if (!result.ok()) return result;
  return ReadPngWithAlpha(data, file.size());
}

bool WritePictureFile(const std::string& path, const Bitmap& bitmap, PictureFormat format, int dpi,
                      std::string* error) {
  std::string reason;
  // A file name with no known extension stays Unknown and ends with kPictureUnsupported.
  if (format == PictureFormat::Unknown) format = FormatFromExtension(path);
  std::vector<uint8_t> bytes;
  switch (format) {
    case PictureFormat::Jpeg:
      bytes = EncodeJpeg(bitmap, kJpegSaveQuality, dpi);
      break;
    case PictureFormat::Png:
      // Bgra32 bitmaps go to the alpha encoder so their alpha channel is written.
      bytes =
          bitmap.format() == PixelFormat::Bgra32 ? EncodePngWithAlpha(bitmap) : EncodePng(bitmap);
      break;
    case PictureFormat::Bmp:
      bytes = EncodeBmp(bitmap);
      break;
    case PictureFormat::Gif:
      reason = N_("GIF pictures can be read but not written.");
      break;
    case PictureFormat::Unknown:
      reason = kPictureUnsupported;
      break;
  }
  // Empty output counts as failure: an empty bitmap gets its own message, any other case is
  // reported as lack of memory.
  if (reason.empty() && bytes.empty())
    reason = bitmap.empty() ? N_("There is no picture to write.")
                            : N_("There is not enough memory to write the picture.");
  // ReplaceFileBytes fills `reason` when it fails; with a null `error` that message is dropped.
  if (reason.empty() && ReplaceFileBytes(path, bytes.data(), bytes.size(), reason)) return true;
  if (error) *error = reason;
  return false;
}

}  // namespace velloria
