// GIF through giflib: the first frame, placed on its logical screen. Pixels of the
// transparent index, and screen area the frame does not cover, become white; indices
// beyond the colour table are black. A logical screen far larger than the frame (a few
// bytes can claim 20000 x 15000) is not filled: the picture is then the frame alone.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "imaging/codecs/codec_internal.h"

namespace velloria {
namespace {

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* source = static_cast<MemorySource*>(gif->UserData);
  const size_t n =
      std::min(static_cast<size_t>(std::max(count, 0)), source->size - source->position);
  std::memcpy(out, source->data + source->position, n);
  source->position += n;
  return static_cast<int>(n);
}

struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    int error = 0;
    if (gif) DGifCloseFile(gif, &error);
  }
};

constexpr int kGraphicsControlLength = 4;  // flags, delay (2 bytes), transparent index
constexpr int kNoTransparency = -1;

// Skips extension blocks up to the first image, noting the transparent index of a
// graphics control block. Returns false on damaged data or when no image follows.
bool FindFirstImage(GifFileType* gif, int& transparent) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) return true;
    if (type != EXTENSION_RECORD_TYPE) return false;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= kGraphicsControlLength)
      transparent = (block[1] & 1) ? block[4] : kNoTransparency;
    while (block) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
  }
}

// LZW codes are at most 12 bits and stand for at most 4096 pixels each, so a byte of image
// data holds at most 4096 * 8 / 12 pixels (rounded up).
constexpr uint64_t kMostPixelsPerDataByte = 2731;

// A screen is cut down to its frame when it has more than this many times the frame's pixels
// and is large enough for the white around the frame to matter.
constexpr uint64_t kMostScreenPerFramePixels = 4;
constexpr uint64_t kSmallScreenPixels = uint64_t{1} << 22;

uint64_t Pixels(int width, int height) { return uint64_t(width) * uint64_t(height); }

// Interlaced frames store every 8th row from 0, every 8th from 4, every 4th from 2,
// then every 2nd from 1.
constexpr int kInterlaceStart[] = {0, 4, 2, 1};
constexpr int kInterlaceStep[] = {8, 8, 4, 2};

}  // namespace

void codecs::DecodeGif(const uint8_t* data, size_t size, PictureResult& result) {
  MemorySource source{data, size, 0};
  int openError = 0;
  GifCloser file{DGifOpen(&source, ReadFromMemory, &openError)};
  GifFileType* gif = file.gif;
  int transparent = kNoTransparency;
  if (!gif || !FindFirstImage(gif, transparent) || DGifGetImageDesc(gif) == GIF_ERROR) {
    result.error = kPictureDamaged;
    return;
  }
  const GifImageDesc& frame = gif->Image;
  if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0) {
    result.error = kPictureDamaged;
    return;
  }
  // Some writers leave the logical screen smaller than the frame: grow it to fit.
  int width = std::max(gif->SWidth, frame.Left + frame.Width);
  int height = std::max(gif->SHeight, frame.Top + frame.Height);
  if (width > kMaxPictureWidth || height > kMaxPictureHeight) {
    result.error = kPictureTooLarge;
    return;
  }
  int left = frame.Left, top = frame.Top;
  const uint64_t framePixels = Pixels(frame.Width, frame.Height);
  if (Pixels(width, height) > kSmallScreenPixels &&
      Pixels(width, height) > kMostScreenPerFramePixels * framePixels) {
    width = frame.Width;
    height = frame.Height;
    left = top = 0;
  }
  // A frame cannot hold more pixels than its data can encode: refuse before allocating.
  if (framePixels > (size - std::min(size, source.position)) * kMostPixelsPerDataByte) {
    result.error = kPictureDamaged;
    return;
  }
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map) {
    result.error = kPictureDamaged;
    return;
  }
  uint8_t palette[256][3] = {};  // BGR; entries past the table stay black
  for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
    palette[i][0] = map->Colors[i].Blue;
    palette[i][1] = map->Colors[i].Green;
    palette[i][2] = map->Colors[i].Red;
  }
  if (transparent != kNoTransparency) std::memset(palette[transparent], 255, 3);

  std::vector<GifPixelType> line;
  try {
    line.resize(static_cast<size_t>(frame.Width));
    result.bitmap = Bitmap::Filled(width, height, RgbColour(255, 255, 255));
  } catch (const std::bad_alloc&) {
    result.error = kPictureOutOfMemory;
    return;
  }
  const int passes = frame.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = frame.Interlace ? kInterlaceStart[pass] : 0;
    const int step = frame.Interlace ? kInterlaceStep[pass] : 1;
    for (int y = start; y < frame.Height; y += step) {
      if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
        result.bitmap = Bitmap();
        result.error = kPictureDamaged;
        return;
      }
      uint8_t* d = result.bitmap.pixel(left, top + y);
      for (int x = 0; x < frame.Width; ++x, d += 3) std::memcpy(d, palette[line[x]], 3);
    }
  }
}

}  // namespace velloria
