// The resolution stamp of JPEG files: the density of the JFIF header near the file's start,
// read and patched in place without decoding the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velloria {

constexpr int kDefaultJpegDpi = 300;  // when a file states no usable density
constexpr int kMinJpegDpi = 72;
constexpr int kMaxJpegDpi = 2400;

// The JFIF header is looked for only among the first bytes of the file.
constexpr size_t kJfifSearchLength = 50;

// The horizontal JFIF density of a JPEG file, as dots per inch whatever its unit byte
// says: kDefaultJpegDpi when "JFIF\0" is not among the first kJfifSearchLength bytes or
// the density is below 72 (or the file cannot be read), else the density clamped to
// kMinJpegDpi..kMaxJpegDpi.
int ReadJpegDpi(const std::string& path);
int ReadJpegDpi(const uint8_t* data, size_t size);

// Stamps `dpi` (limited to 0..65535) as both JFIF densities, with the unit byte 1 (dots per
// inch), in place. Returns false and leaves the file unchanged when the JFIF header is not
// among the first kJfifSearchLength bytes or the file cannot be opened for writing.
bool WriteJpegDpi(const std::string& path, int dpi);
bool WriteJpegDpi(uint8_t* data, size_t size, int dpi);

}  // namespace velloria
