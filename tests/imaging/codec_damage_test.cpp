// Hostile input: headers claiming pictures beyond the limits, every truncation and every
// single-byte corruption of small valid files. Each must give a picture or a message,
// never a crash (run under AddressSanitizer and UBSan too).
#include <gtest/gtest.h>

#include <string>

#include "codec_test_files.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

using codec_test::DataPath;
using codec_test::Gradient;
using codec_test::LoadBytes;

void PutBe16(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
void PutBe32(uint8_t* p, uint32_t v) {
  PutBe16(p, static_cast<int>(v >> 16));
  PutBe16(p + 2, static_cast<int>(v & 0xFFFF));
}
void PutLe16(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, static_cast<int>(v & 0xFFFF));
  PutLe16(p + 2, static_cast<int>(v >> 16));
}

// CRC-32 as PNG chunks use it (reflected polynomial 0xEDB88320).
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// A small valid file of `format` whose header is made to claim width x height.
std::vector<uint8_t> ClaimingSize(PictureFormat format, int width, int height) {
  std::vector<uint8_t> b;
  switch (format) {
    case PictureFormat::Bmp:
      b = EncodeBmp(Gradient(1, 1));
      PutLe32(&b[18], static_cast<uint32_t>(width));
      PutLe32(&b[22], static_cast<uint32_t>(height));
      break;
    case PictureFormat::Png:
      b = EncodePng(Gradient(1, 1));
      PutBe32(&b[16], static_cast<uint32_t>(width));  // IHDR data starts at 16
      PutBe32(&b[20], static_cast<uint32_t>(height));
      PutBe32(&b[29], Crc32(&b[12], 17));  // over type and 13 data bytes
      break;
    case PictureFormat::Jpeg: {
      b = EncodeJpeg(Gradient(1, 1));
      const size_t sof = std::string(b.begin(), b.end()).find("\xFF\xC0");
      PutBe16(&b[sof + 5], height);
      PutBe16(&b[sof + 7], width);
      break;
    }
    case PictureFormat::Gif:  // the logical screen
      b = LoadBytes(DataPath("palette_transparent.gif"));
      PutLe16(&b[6], width);
      PutLe16(&b[8], height);
      break;
    case PictureFormat::Unknown:
      break;
  }
  return b;
}

TEST(CodecDamage, SizeLimitIsCheckedFromTheHeader) {
  const PictureFormat formats[] = {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Jpeg,
                                   PictureFormat::Gif};
  const int sizes[][2] = {{30000, 100}, {kMaxPictureWidth + 1, 10}, {10, kMaxPictureHeight + 1}};
  for (PictureFormat format : formats) {
    for (const auto& size : sizes) {
      const std::vector<uint8_t> bytes = ClaimingSize(format, size[0], size[1]);
      const PictureResult r = ReadPictureMemory(bytes.data(), bytes.size());
      EXPECT_EQ(r.error, kPictureTooLarge)
          << FormatName(format) << " " << size[0] << "x" << size[1];
      EXPECT_TRUE(r.bitmap.empty());
    }
    // The patching itself keeps the file readable: a small claim gets past the limit check.
    const std::vector<uint8_t> small = ClaimingSize(format, 3, 3);
    EXPECT_NE(ReadPictureMemory(small.data(), small.size()).error, kPictureTooLarge)
        << FormatName(format);
  }
  // PNG sizes go far beyond 16 bits.
  const std::vector<uint8_t> huge = ClaimingSize(PictureFormat::Png, 3000000, 10);
  EXPECT_EQ(ReadPictureMemory(huge.data(), huge.size()).error, kPictureTooLarge);
}

struct Sample {
  const char* file;
  bool anyCutIsAnError;  // GIF may lose its trailer and still give the first frame
};
const Sample kSamples[] = {{"photo.jpg", true},
                           {"photo_progressive.jpg", true},
                           {"grey.jpg", true},
                           {"alpha_rgba_interlaced.png", true},
                           {"grey16.png", true},
                           {"palette_binary_alpha.png", true},
                           {"rgb32_bitfields.bmp", true},
                           {"palette4.bmp", true},
                           {"os2_rgb24.bmp", true},
                           {"rgb565.bmp", true},
                           {"palette_transparent.gif", false},
                           {"interlaced_rows.gif", false}};

// Either a whole picture of the file's size or a message; never both, never neither.
void ExpectPictureOrMessage(const PictureResult& r, const Bitmap& whole, const std::string& what) {
  if (r.ok()) {
    EXPECT_TRUE(r.bitmap.sameSize(whole)) << what;
  } else {
    EXPECT_TRUE(r.bitmap.empty()) << what;
  }
}

TEST(CodecDamage, EveryTruncationGivesPictureOrMessage) {
  for (const Sample& s : kSamples) {
    const std::vector<uint8_t> bytes = LoadBytes(DataPath(s.file));
    const PictureResult whole = ReadPictureMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(whole.ok()) << s.file << ": " << whole.error;
    for (size_t length = 0; length < bytes.size(); ++length) {
      // A copy of exactly `length` bytes, so reading past the end shows under ASan.
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
      const PictureResult r = ReadPictureMemory(cut.data(), cut.size());
      const std::string what = std::string(s.file) + " cut to " + std::to_string(length);
      ExpectPictureOrMessage(r, whole.bitmap, what);
      if (s.anyCutIsAnError) {
        EXPECT_FALSE(r.ok()) << what;
      }
    }
  }
}

TEST(CodecDamage, EveryCorruptedByteGivesPictureOrMessage) {
  for (const Sample& s : kSamples) {
    const std::vector<uint8_t> bytes = LoadBytes(DataPath(s.file));
    const PictureResult whole = ReadPictureMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(whole.ok()) << s.file;
    std::vector<uint8_t> bad = bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
      for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, static_cast<uint8_t>(bytes[i] ^ 0x10)}) {
        bad[i] = value;
        const PictureResult r = ReadPictureMemory(bad.data(), bad.size());
        if (r.ok()) {
          EXPECT_FALSE(r.bitmap.empty()) << s.file << " byte " << i;
        } else {
          EXPECT_TRUE(r.bitmap.empty()) << s.file << " byte " << i;
        }
      }
      bad[i] = bytes[i];
    }
  }
}

}  // namespace
}  // namespace velloria
