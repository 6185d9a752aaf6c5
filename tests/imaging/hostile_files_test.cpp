// Files made to cost a reader its memory or its time: a GIF claiming a huge screen or a
// frame with no data behind it, a JPEG of thousands of scans, devices, pipes and huge files.
// Each is refused (or read at the size the file can really hold) before anything large is
// allocated.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "address_space_limit.h"
#include "engine/scratch_folder.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

constexpr size_t kMB = size_t{1} << 20;

std::vector<uint8_t> LoadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void PutLe16(std::vector<uint8_t>& b, int value) {
  b.push_back(static_cast<uint8_t>(value & 0xFF));
  b.push_back(static_cast<uint8_t>(value >> 8));
}

// A GIF with a two-colour table (black, white) whose logical screen is screenW x screenH and
// whose first frame sits at (left, top) with the size given. `data` follows the LZW code
// size byte: by default the one black pixel of a 1 x 1 frame.
std::vector<uint8_t> Gif(int screenW, int screenH, int left, int top, int frameW, int frameH,
                         std::vector<uint8_t> data = {0x02, 0x44, 0x01, 0x00}) {
  std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
  PutLe16(b, screenW);
  PutLe16(b, screenH);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x2C});
  for (int v : {left, top, frameW, frameH}) PutLe16(b, v);
  b.insert(b.end(), {0x00, 0x02});
  b.insert(b.end(), data.begin(), data.end());
  b.push_back(0x3B);
  return b;
}

TEST(HostileGif, AHugeScreenAroundASmallFrameIsCutToTheFrame) {
  struct Case {
    int screenW, screenH, left, top;
    int width, height;  // of the picture read
  };
  const Case cases[] = {
      {20000, 15000, 0, 0, 1, 1},      // 35 bytes that claimed 900 MB
      {3000, 2000, 5, 7, 1, 1},        // more than 4 million pixels and 4 times the frame
      {2000, 2000, 5, 7, 2000, 2000},  // small enough to keep its screen
      {10, 10, 5, 7, 10, 10},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> gif = Gif(c.screenW, c.screenH, c.left, c.top, 1, 1);
    const PictureResult r = ReadPictureMemory(gif.data(), gif.size());
    ASSERT_TRUE(r.ok()) << c.screenW << "x" << c.screenH << ": " << r.error;
    EXPECT_EQ(r.bitmap.width(), c.width) << c.screenW;
    EXPECT_EQ(r.bitmap.height(), c.height) << c.screenW;
    // The frame's pixel is where the frame puts it; the rest of a kept screen is white.
    const bool kept = c.width > 1;
    EXPECT_EQ(r.bitmap.colourAt(kept ? c.left : 0, kept ? c.top : 0), RgbColour(0, 0, 0));
    if (kept) EXPECT_EQ(r.bitmap.colourAt(0, 0), RgbColour(255, 255, 255));
  }
}

TEST(HostileGif, AFrameWithoutItsDataIsDamagedBeforeItIsAllocated) {
  // 20000 x 15000 pixels need at least 110 KB of LZW data; the file holds none, and the
  // 900 MB picture would not even fit in the memory allowed here.
  const AddressSpaceLimit limit(200 * kMB);
  for (const std::vector<uint8_t>& data :
       {std::vector<uint8_t>{0x00}, std::vector<uint8_t>{0x02, 0x44, 0x01, 0x00}}) {
    const std::vector<uint8_t> gif = Gif(20000, 15000, 0, 0, 20000, 15000, data);
    const PictureResult r = ReadPictureMemory(gif.data(), gif.size());
    EXPECT_EQ(r.error, kPictureDamaged);
    EXPECT_TRUE(r.bitmap.empty());
  }
}

// The progressive photograph with its last scan repeated `times` times more.
std::vector<uint8_t> WithRepeatedLastScan(int times) {
  std::vector<uint8_t> b = LoadBytes(std::string(VELLORIA_TEST_DATA) + "/photo_progressive.jpg");
  const std::string text(b.begin(), b.end());
  const size_t scan = text.rfind("\xFF\xDA");
  const size_t end = text.rfind("\xFF\xD9");
  const std::vector<uint8_t> last(b.begin() + scan, b.begin() + end);
  std::vector<uint8_t> out(b.begin(), b.begin() + end);
  for (int i = 0; i < times; ++i) out.insert(out.end(), last.begin(), last.end());
  out.insert(out.end(), b.begin() + end, b.end());
  return out;
}

TEST(HostileJpeg, MoreScansThanAnyEncoderWritesAreRefused) {
  const std::vector<uint8_t> many = WithRepeatedLastScan(150);
  const PictureResult refused = ReadPictureMemory(many.data(), many.size());
  EXPECT_EQ(refused.error, kPictureTooManyScans);
  EXPECT_TRUE(refused.bitmap.empty());
  const std::vector<uint8_t> some = WithRepeatedLastScan(50);
  const PictureResult read = ReadPictureMemory(some.data(), some.size());
  EXPECT_TRUE(read.ok()) << read.error;
}

// The memory this process holds now, in bytes (the second field of /proc/self/statm).
size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// How far the peak memory of a child process rises above what this process holds while the
// child reads `bytes`: the child starts as a copy of this process and reports its
// high-water mark when it ends.
size_t PeakGrowthOfReading(const std::vector<uint8_t>& bytes) {
  const size_t before = ResidentBytes();
  const pid_t child = ::fork();
  if (child == 0) {
    const PictureResult r = ReadPictureMemory(bytes.data(), bytes.size());
    ::_exit(r.ok() ? 1 : 0);
  }
  int status = 0;
  rusage used{};
  ::wait4(child, &status, 0, &used);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the file was read as good";
  const size_t peak = static_cast<size_t>(used.ru_maxrss) * 1024;
  return peak > before ? peak - before : 0;
}

TEST(HostilePng, AChunkClaimingMoreThanTheFileHoldsIsNotAllocated) {
  // A small picture whose first chunk after the header claims 1.2 GB of text and ends there:
  // libpng would allocate (and clear) the claimed length before finding the file too short.
  std::vector<uint8_t> png = LoadBytes(std::string(VELLORIA_TEST_DATA) + "/alpha_rgba.png");
  ASSERT_GT(png.size(), 33u);
  const std::vector<uint8_t> chunk = {0x47, 0x44, 0x50, 0x25, 't', 'E', 'X', 't', 'T', 'i'};
  png.resize(33);  // signature and header chunk
  png.insert(png.end(), chunk.begin(), chunk.end());
  EXPECT_LT(PeakGrowthOfReading(png), 200 * kMB);
  EXPECT_EQ(ReadPictureMemory(png.data(), png.size()).error, kPictureDamaged);
}

class HostileFileTest : public ::testing::Test {
 protected:
  // A file of `size` bytes that takes no room on the disk: all zeros.
  std::string Sparse(const std::string& name, uint64_t size) {
    const std::string path = folder_.path(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
    return path;
  }
  ScratchFolder folder_;
};

TEST_F(HostileFileTest, OnlyOrdinaryFilesOfAtMostAGigabyteAreRead) {
  const std::string fifo = folder_.path("pipe.jpg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  constexpr char kSpecial[] =
      "The name does not belong to an ordinary file (it is a device, a pipe or a socket).";
  struct Case {
    std::string path, error;
  };
  const Case cases[] = {
      {"/dev/zero", kSpecial},
      {fifo, kSpecial},  // read without waiting for a writer
      {folder_.folder(), "The name belongs to a folder."},
      {Sparse("huge.jpg", kLargestPictureFile + 1),
       "The file is too large: at most 1 GB can be opened."},
      {Sparse("empty.png", 0), kPictureFileEmpty},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadPictureFile(c.path).error, c.error) << c.path;
    EXPECT_EQ(ReadPngWithAlpha(c.path).error, c.error) << c.path;
  }
}

TEST_F(HostileFileTest, TheFormatIsKnownBeforeTheFileIsRead) {
  // 800 MB of zeros named like a JPEG: refused from its first bytes, without reading the
  // rest into the 200 MB allowed.
  const std::string zeros = Sparse("zeros.jpg", 800 * kMB);
  const AddressSpaceLimit limit(200 * kMB);
  EXPECT_EQ(ReadPictureFile(zeros).error, kPictureUnsupported);
}

}  // namespace
}  // namespace velloria
