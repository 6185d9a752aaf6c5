#include "imaging/codecs/jpeg_dpi.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "imaging/codecs/codec_internal.h"

namespace velloria {
namespace {

// From the "J" of "JFIF\0": two version bytes follow the name, then the unit byte and
// the two 2-byte big-endian densities.
constexpr size_t kUnitsOffset = 7;
constexpr size_t kDensityOffset = 8;
constexpr size_t kStampLength = 5;  // units, horizontal and vertical density
constexpr uint8_t kDotsPerInch = 1;

// The position of "JFIF\0" among the first kJfifSearchLength bytes, or -1.
long FindJfif(const uint8_t* data, size_t size) {
  static constexpr uint8_t kMarker[] = {'J', 'F', 'I', 'F', 0};
  const size_t searched = std::min(size, kJfifSearchLength);
  for (size_t i = 0; i + sizeof kMarker <= searched; ++i)
    if (std::memcmp(data + i, kMarker, sizeof kMarker) == 0) return static_cast<long>(i);
  return -1;
}

// The bytes a stamp reads or writes: the search window and the stamp after it.
constexpr size_t kHeadLength = kJfifSearchLength + kUnitsOffset + kStampLength;

size_t ReadHead(int fd, uint8_t* head) {
  size_t got = 0;
  while (got < kHeadLength) {
    const ssize_t n = ::pread(fd, head + got, kHeadLength - got, static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace

int ReadJpegDpi(const uint8_t* data, size_t size) {
  const long at = FindJfif(data, size);
  if (at < 0 || static_cast<size_t>(at) + kDensityOffset + 2 > size) return kDefaultJpegDpi;
  const int density = static_cast<int>(codecs::ReadBe16(data + at + kDensityOffset));
  if (density < kMinJpegDpi) return kDefaultJpegDpi;
  return std::min(density, kMaxJpegDpi);
}

int ReadJpegDpi(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kDefaultJpegDpi;
  uint8_t head[kHeadLength];
  const size_t got = ReadHead(fd, head);
  ::close(fd);
  return ReadJpegDpi(head, got);
}

bool WriteJpegDpi(uint8_t* data, size_t size, int dpi) {
  const long at = FindJfif(data, size);
  if (at < 0 || static_cast<size_t>(at) + kUnitsOffset + kStampLength > size) return false;
  const int value = std::clamp(dpi, 0, 0xFFFF);
  uint8_t* p = data + at + kUnitsOffset;
  p[0] = kDotsPerInch;
  p[1] = p[3] = static_cast<uint8_t>(value >> 8);
  p[2] = p[4] = static_cast<uint8_t>(value & 0xFF);
  return true;
}

bool WriteJpegDpi(const std::string& path, int dpi) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  uint8_t head[kHeadLength];
  const size_t got = ReadHead(fd, head);
  const long at = FindJfif(head, got);
  bool ok = WriteJpegDpi(head, got, dpi);
  if (ok) {
    const size_t from = static_cast<size_t>(at) + kUnitsOffset;
    ok = ::pwrite(fd, head + from, kStampLength, static_cast<off_t>(from)) ==
         static_cast<ssize_t>(kStampLength);
  }
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace velloria
