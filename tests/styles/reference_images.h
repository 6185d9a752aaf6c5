// Exact reference pictures for whole styles. A style's output on a small fixture with a
// fixed seed must equal tests/data/reference/<name>.png to the byte. References are written
// only on request (VELLORIA_WRITE_REFERENCES=1) and looked at by eye before they are
// committed; a missing reference is a failure, never a silent "write it now". On a
// mismatch the actual picture, the expected one and a difference picture are written to
// <build>/reference-mismatch/ to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/repository.h"
#include "imaging/bitmap.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/resample.h"

namespace velloria::reference {

inline std::string ReferencePath(const std::string& name) {
  return std::string(VELLORIA_TEST_DATA) + "/reference/" + name + ".png";
}

// The small picture reference images are drawn from: the sample scene stretched to 64 x 48.
inline Bitmap SampleFixture() {
  Bitmap fixture(64, 48);
  BilinearStretch(RepositoryBitmap(RepositoryPicture::SampleSource), fixture);
  return fixture;
}

inline bool WritingReferences() {
  const char* flag = std::getenv("VELLORIA_WRITE_REFERENCES");
  return flag != nullptr && std::string(flag) == "1";
}

// Where two pictures differ: white where equal, red scaled by the largest channel
// difference elsewhere.
inline Bitmap DifferencePicture(const Bitmap& a, const Bitmap& b) {
  Bitmap diff = Bitmap::Filled(a.width(), a.height(), kWhite);
  if (!a.sameSize(b)) return diff;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const uint8_t* p = a.pixel(x, y);
      const uint8_t* q = b.pixel(x, y);
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(p[c] - q[c]));
      if (d > 0) diff.setColour(x, y, RgbColour(255, 200 - d * 200 / 255, 200 - d * 200 / 255));
    }
  return diff;
}

inline void ExpectMatchesReference(const Bitmap& actual, const std::string& name) {
  const std::string path = ReferencePath(name);
  if (WritingReferences()) {
    std::string error;
    ASSERT_TRUE(WritePictureFile(path, actual, PictureFormat::Png, 0, &error)) << error;
    std::printf("wrote reference %s: look at it before committing\n", path.c_str());
    return;
  }
  const PictureResult expected = ReadPictureFile(path);
  ASSERT_TRUE(expected.ok()) << "no reference picture " << path << " (" << expected.error
                             << "); write it with VELLORIA_WRITE_REFERENCES=1 and look at it";
  Bitmap actual24 = actual;
  actual24.setFormat(PixelFormat::Bgr24);
  if (actual24 == expected.bitmap) return;

  const std::filesystem::path out =
      std::filesystem::path(VELLORIA_BINARY_DIR) / "reference-mismatch";
  std::filesystem::create_directories(out);
  WritePictureFile((out / (name + ".actual.png")).string(), actual24, PictureFormat::Png);
  WritePictureFile((out / (name + ".expected.png")).string(), expected.bitmap, PictureFormat::Png);
  WritePictureFile((out / (name + ".diff.png")).string(),
                   DifferencePicture(actual24, expected.bitmap), PictureFormat::Png);
  ADD_FAILURE() << name << " differs from its reference " << path << " (" << actual24.width()
                << " x " << actual24.height() << " against " << expected.bitmap.width() << " x "
                << expected.bitmap.height() << "); see " << out.string();
}

}  // namespace velloria::reference
