// JPEG through libjpeg-turbo. Errors leave libjpeg by longjmp (never exit()), and the
// warnings that mean lost picture data (premature end of file, corrupt entropy data)
// count as errors, so a truncated file is reported instead of coming back grey-filled.
#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <new>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "imaging/codecs/codec_internal.h"

namespace velloria {
namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings (level -1) that mean picture data was lost or made up stop the decode;
// harmless ones (stray bytes between markers, odd header versions) are ignored.
void JumpOnDataLoss(j_common_ptr info, int level) {
  if (level != -1) return;
  switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:       // premature end of file: libjpeg would fill grey
    case JWRN_HIT_MARKER:     // entropy data ended early
    case JWRN_MUST_RESYNC:    // restart marker missing
    case JWRN_HUFF_BAD_CODE:  // corrupt Huffman data
      JumpOnError(info);
    default:
      break;
  }
}

void SayNothing(j_common_ptr) {}

struct ScanCounter {
  jpeg_progress_mgr manager;
  bool tooMany = false;
};

// Called by libjpeg as it goes; stops a file that holds more scans than kMostJpegScans.
void StopAtTooManyScans(j_common_ptr info) {
  if (info->is_decompressor == 0) return;
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= kMostJpegScans) return;
  reinterpret_cast<ScanCounter*>(info->progress)->tooMany = true;
  JumpOnError(info);
}

void InstallErrors(jpeg_error_mgr& manager) {
  jpeg_std_error(&manager);
  manager.error_exit = JumpOnError;
  manager.emit_message = JumpOnDataLoss;
  manager.output_message = SayNothing;
}

// Rows handed to libjpeg per call: enough for its largest internal row group.
constexpr int kRowBatch = 16;

// CMYK (and YCCK) JPEGs. Files with an Adobe marker store the channels inverted
// (255 = no ink), as image editors write them.
void CmykRowToBgr(const JSAMPLE* cmyk, int width, bool inverted, uint8_t* bgr) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    bgr[0] = static_cast<uint8_t>(y * k / 255);
    bgr[1] = static_cast<uint8_t>(m * k / 255);
    bgr[2] = static_cast<uint8_t>(c * k / 255);
  }
}

// Decodes into `out`. Returns the error message or nullptr. No C++ object with a
// destructor is created between setjmp and a libjpeg call, so the longjmp skips none.
const char* DecodeInto(const uint8_t* data, size_t size, Bitmap& out,
                       std::optional<JfifDensity>& density) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  info.err = &errors.manager;
  InstallErrors(errors.manager);
  ScanCounter scans{};
  scans.manager.progress_monitor = StopAtTooManyScans;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return scans.tooMany ? kPictureTooManyScans : kPictureDamaged;
  }
  jpeg_create_decompress(&info);
  info.progress = &scans.manager;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!WithinPictureLimits(static_cast<int>(info.image_width),
                           static_cast<int>(info.image_height))) {
    jpeg_destroy_decompress(&info);
    return kPictureTooLarge;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  if (info.saw_JFIF_marker)
    density = JfifDensity{info.density_unit, info.X_density, info.Y_density};
  try {
    out = Bitmap(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    return kPictureOutOfMemory;
  }
  jpeg_start_decompress(&info);
  JSAMPARRAY cmykRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                        JPOOL_IMAGE, info.output_width * 4, 1)
                            : nullptr;
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    if (cmyk) {
      jpeg_read_scanlines(&info, cmykRow, 1);
      CmykRowToBgr(cmykRow[0], out.width(), info.saw_Adobe_marker, out.row(y));
      continue;
    }
    JSAMPROW rows[kRowBatch];
    const int count = std::min<int>(kRowBatch, static_cast<int>(info.output_height) - y);
    for (int i = 0; i < count; ++i) rows[i] = out.row(y + i);
    jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return nullptr;
}

// A destination that writes straight into a std::vector: it starts at a size guessed from
// the picture and doubles when full, so the file is neither reallocated in small steps
// nor copied once more at the end.
struct VectorDestination {
  jpeg_destination_mgr manager;
  std::vector<uint8_t>* bytes;
};

// Compressed bytes per pixel to start with: a photograph at quality 95 takes about 0.4.
constexpr double kFirstGuessBytesPerPixel = 0.5;
constexpr size_t kSmallestBuffer = 4096;

void StartVector(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  dest->manager.next_output_byte = dest->bytes->data();
  dest->manager.free_in_buffer = dest->bytes->size();
}

boolean GrowVector(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  const size_t used = dest->bytes->size();  // libjpeg calls this only when the buffer is full
  bool grown = true;
  try {
    dest->bytes->resize(used * 2);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
  dest->manager.next_output_byte = dest->bytes->data() + used;
  dest->manager.free_in_buffer = dest->bytes->size() - used;
  return TRUE;
}

void FinishVector(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  dest->bytes->resize(dest->bytes->size() - dest->manager.free_in_buffer);
}

// Encodes into `bytes`, which arrives sized to the first guess. Returns false when libjpeg
// fails. No C++ object with a destructor is created after setjmp.
bool EncodeInto(const Bitmap& bitmap, int quality, int dpi, std::vector<uint8_t>& bytes) {
  jpeg_compress_struct info{};
  JpegErrors errors;
  info.err = &errors.manager;
  InstallErrors(errors.manager);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  VectorDestination destination{{}, &bytes};
  destination.manager.init_destination = StartVector;
  destination.manager.empty_output_buffer = GrowVector;
  destination.manager.term_destination = FinishVector;
  jpeg_create_compress(&info);
  info.dest = &destination.manager;
  info.image_width = static_cast<JDIMENSION>(bitmap.width());
  info.image_height = static_cast<JDIMENSION>(bitmap.height());
  // The bitmap's own byte order goes straight in: no colour conversion pass.
  const bool bgra = bitmap.format() == PixelFormat::Bgra32;
  info.input_components = bgra ? 4 : 3;
  info.in_color_space = bgra ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  if (dpi > 0) {
    info.density_unit = 1;  // dots per inch
    info.X_density = info.Y_density = static_cast<UINT16>(std::min(dpi, 65535));
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    JSAMPROW rows[kRowBatch];
    const int count = std::min<int>(kRowBatch, bitmap.height() - y);
    for (int i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(bitmap.row(y + i));
    jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(count));
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

void codecs::DecodeJpeg(const uint8_t* data, size_t size, PictureResult& result) {
  if (const char* error = DecodeInto(data, size, result.bitmap, result.density)) {
    result.bitmap = Bitmap();
    result.density.reset();
    result.error = error;
  }
}

std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality, int dpi) {
  if (bitmap.empty()) return {};
  std::vector<uint8_t> bytes;
  try {
    const double pixels = static_cast<double>(bitmap.width()) * bitmap.height();
    bytes.resize(std::max(kSmallestBuffer, static_cast<size_t>(pixels * kFirstGuessBytesPerPixel)));
  } catch (const std::bad_alloc&) {
    return {};
  }
  if (!EncodeInto(bitmap, quality, dpi, bytes)) return {};
  return bytes;
}

}  // namespace velloria
