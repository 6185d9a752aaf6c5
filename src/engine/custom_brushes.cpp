/*
 * Loads and reshapes the user's brush pictures for the parameter model. ReadBrushPicture checks
 * each PNG for content, size and transparency. The loaders turn accepted pictures into fixed-size
 * custom brushes, a sheet of cells, the relief stamp or the mark brush, and store them in the
 * model. OrientBrush tries rotations in 2-degree steps and keeps the one whose fitted frame has
 * the most opaque pixels; OptimizeBrushes applies it to every loaded brush. The reset functions
 * clear the model's flags.
 */
#include "engine/custom_brushes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/canvas.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/geometry.h"
#include "imaging/numeric.h"

namespace velloria {
namespace {

// A row needs an alpha sum of at least 2500: ten fully opaque pixels (2550) are enough, nine
// (2295) are not.
constexpr int64_t kExtentWeight = 2499;  // a row or column counts when its alpha sum is above
constexpr int kOpaqueAlpha = 200;        // a frame pixel counts when its alpha is above

std::string FileName(const std::string& path) {
  // Only '/' is taken as a separator.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasTransparency(const Bitmap& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    const uint8_t* p = picture.row(y);
    for (int x = 0; x < picture.width(); ++x)
      if (p[4 * x + 3] != 255) return true;
  }
  return false;
}

int64_t RowAlpha(const Bitmap& b, int y) {
  int64_t sum = 0;
  const uint8_t* p = b.row(y);
  for (int x = 0; x < b.width(); ++x) sum += p[4 * x + 3];
  return sum;
}

int64_t ColumnAlpha(const Bitmap& b, int x) {
  int64_t sum = 0;
  for (int y = 0; y < b.height(); ++y) sum += b.pixel(x, y)[3];
  return sum;
}

int CountOpaque(const Bitmap& frame) {
  int count = 0;
  for (int y = 0; y < frame.height(); ++y) {
    const uint8_t* p = frame.row(y);
    // Each comparison adds 0 or 1.
    for (int x = 0; x < frame.width(); ++x) count += p[4 * x + 3] > kOpaqueAlpha;
  }
  return count;
}

// The turned brush cropped to its weighted extent and resized into the frame.
void FitIntoFrame(const Bitmap& turned, Bitmap& frame) {
  Bitmap crop = CropToWeightedExtent(turned);
  ResizeNearest32(crop, frame);
}

}  // namespace

const char* OptimizeQuestion(size_t brushCount) {
  // Zero or one brush gets the singular question.
  return brushCount < 2 ? kOptimizeBrushQuestion : kOptimizeBrushesQuestion;
}

BrushPicture ReadBrushPicture(const std::string& path) {
  BrushPicture result;
  const std::string name = FileName(path);
  PictureResult read = ReadPngWithAlpha(path);
  if (!read.ok()) {
    // Every error starts with the file name, so the user can tell which of several chosen files
    // failed.
    result.error = name + ": " + read.error;
    return result;
  }
  if (read.bitmap.empty()) {
    result.error = name + ": the picture is empty.";
  } else if (read.bitmap.width() > kMaxBrushPictureSide ||
             read.bitmap.height() > kMaxBrushPictureSide) {
    result.error = name + ": the picture is too large for a brush (at most " +
                   std::to_string(kMaxBrushPictureSide) + " x " +
                   std::to_string(kMaxBrushPictureSide) + " pixels).";
  } else if (!HasTransparency(read.bitmap)) {
    result.error = name +
                   ": the picture has no transparency; a brush is a PNG picture whose "
                   "shape is in its alpha channel.";
  } else {
    result.picture = std::move(read.bitmap);
  }
  return result;
}

Bitmap MakeBrushPictureBrush(const Bitmap& picture) {
  Bitmap p = picture;
  p.setFormat(PixelFormat::Bgra32);
  Canvas(p).setPixel(0, 0, kBlack);
  Bitmap brush(kCustomBrushWidth, kCustomBrushHeight, PixelFormat::Bgra32);
  ResizeNearest32(p, brush);
  return brush;
}

std::string LoadBrushPictureBrushes(std::span<const std::string> files, ParameterModel& model) {
  std::vector<Bitmap> brushes;
  for (const std::string& file : files) {
    BrushPicture read = ReadBrushPicture(file);
    // The first unreadable file abandons the whole load and leaves the model as it was.
    if (!read.ok()) return read.error;
    brushes.push_back(MakeBrushPictureBrush(read.picture));
  }
  // An empty list clears the loaded flag but keeps the previous brushes and file names.
  model.CustomBrushesLoaded = !brushes.empty();
  if (brushes.empty()) return {};
  model.CustomBrushes = std::move(brushes);
  model.CustomBrushFiles.assign(files.begin(), files.end());
  return {};
}

std::string LoadParameterFileBrushes(ParameterModel& model) {
  // The list is copied because LoadBrushPictureBrushes reassigns CustomBrushFiles from the span it
  // is given. The flag is cleared first, so it stays false if a file now fails.
  const std::vector<std::string> files = model.CustomBrushFiles;
  model.CustomBrushesLoaded = false;
  return LoadBrushPictureBrushes(files, model);
}

Bitmap CropToWeightedExtent(const Bitmap& turned) {
  const int W = turned.width(), H = turned.height();
  if (turned.empty()) return {};
  int top = 0, bottom = H - 1, left = 0, right = W - 1;
  // The top and left edges are searched only in the first half and the bottom and right edges only
  // in the second; a side with no heavy enough row or column keeps the picture's own edge.
  for (int y = 0; y < H / 2; ++y)
    if (RowAlpha(turned, y) > kExtentWeight) {
      top = y;
      break;
    }
  for (int y = H - 1; y >= H / 2; --y)
    if (RowAlpha(turned, y) > kExtentWeight) {
      bottom = y;
      break;
    }
  for (int x = 0; x < W / 2; ++x)
    if (ColumnAlpha(turned, x) > kExtentWeight) {
      left = x;
      break;
    }
  for (int x = W - 1; x >= W / 2; --x)
    if (ColumnAlpha(turned, x) > kExtentWeight) {
      right = x;
      break;
    }
  // The width is right - left, so the last found column is not copied: left 10 with right 50
  // copies columns 10 to 49; rows work the same way.
  const int width = std::abs(right - left), height = std::abs(bottom - top);
  Bitmap crop(width, height, PixelFormat::Bgra32);
  for (int y = 0; y < height; ++y)
    std::copy_n(turned.row(top + y) + 4 * left, 4 * width, crop.row(y));
  return crop;
}

Bitmap OrientBrush(const Bitmap& brush, bool parallelogramOk, int* keptAngle, Bitmap* preview) {
  Bitmap source = brush;
  source.setFormat(PixelFormat::Bgra32);
  Bitmap ownFrame;
  // A preview of the right size and format is reused across calls; otherwise it is reallocated and
  // seeded with the brush resized into it.
  Bitmap& frame = preview != nullptr ? *preview : ownFrame;
  if (frame.width() != kCustomBrushWidth || frame.height() != kCustomBrushHeight ||
      frame.format() != PixelFormat::Bgra32) {
    frame = Bitmap(kCustomBrushWidth, kCustomBrushHeight, PixelFormat::Bgra32);
    ResizeNearest32(source, frame);
  }
  int bestAngle = 0, bestCount = -1;
  // 90 angles are tried, from 0 to 178 degrees.
  for (int angle = 0; angle <= 178; angle += 2) {
    Bitmap turned;
    // The fast rotation is used only while searching; the kept angle is always redone with
    // RotateBitmap32.
    if (parallelogramOk) {
      turned = source;
      RotateBitmapFast(turned, angle, true, kBlack);
    } else {
      RotateBitmap32(source, turned, angle);
    }
    FitIntoFrame(turned, frame);
    const int count = CountOpaque(frame);
    // The strict comparison keeps the smallest angle among ties.
    if (count > bestCount) {
      bestCount = count;
      bestAngle = angle;
    }
  }
  Bitmap turned;
  RotateBitmap32(source, turned, bestAngle);
  FitIntoFrame(turned, frame);
  if (keptAngle != nullptr) *keptAngle = bestAngle;
  return frame;
}

void OptimizeBrushes(ParameterModel& model, bool parallelogramOk, bool (*cancelled)(void*),
                     void* cancelData) {
  Bitmap preview;
  for (Bitmap& brush : model.CustomBrushes) {
    // Cancel is checked before each brush; brushes already turned stay turned.
    if (cancelled != nullptr && cancelled(cancelData)) return;
    brush = OrientBrush(brush, parallelogramOk, nullptr, &preview);
  }
}

Bitmap BuildCustomBrushSheet(std::span<const Bitmap> pictures, int32_t& count) {
  const int n = static_cast<int>(pictures.size());
  // Below the maximum there are n / kSheetColumns + 1 rows, so a count that is an exact multiple
  // of the columns gets one empty row at the end.
  const int rows = n < kMaxSheetBrushes ? n / kSheetColumns + 1 : kMaxSheetBrushes / kSheetColumns;
  Bitmap sheet(kSheetCell * kSheetColumns, kSheetCell * rows, PixelFormat::Bgra32);
  count = 0;
  for (int i = 0; i < n && i < kMaxSheetBrushes; ++i) {
    Bitmap b = pictures[i];
    b.setFormat(PixelFormat::Bgra32);
    const int w = b.width(), h = b.height();
    // A picture with no pixels is skipped: its cell stays empty and count does not include it.
    if (w <= 0 || h <= 0) continue;
    // The longer side is scaled to the cell: for 300 x 150 the width decides, d = 300 /
    // kSheetCell, and the scaled picture is one cell wide and half a cell tall.
    const double d = static_cast<double>(h) * kSheetCell / w > kSheetCell
                         ? static_cast<double>(h) / kSheetCell
                         : static_cast<double>(w) / kSheetCell;
    // Each side is kept at one pixel at least, so a very thin picture still scales.
    Bitmap scaled(std::max<int>(1, Round32(w / d)), std::max<int>(1, Round32(h / d)),
                  PixelFormat::Bgra32);
    ResizeNearest32(b, scaled);
    Bitmap cell(kSheetCell, kSheetCell, PixelFormat::Bgra32);
    // The scaled picture is centred in its cell with its alpha kept.
    Canvas(cell).drawWithAlpha((kSheetCell - scaled.width()) / 2,
                               (kSheetCell - scaled.height()) / 2, scaled);
    Canvas(sheet).draw(kSheetCell * (i % kSheetColumns), kSheetCell * (i / kSheetColumns), cell);
    ++count;
  }
  return sheet;
}

std::string LoadBrushSheetBrushes(std::span<const std::string> files, ParameterModel& model) {
  if (files.empty()) {
    model.CustomBrushSheetLoaded = false;
    return {};
  }
  std::vector<Bitmap> pictures;
  for (const std::string& file : files) {
    // Reading stops at the sheet's capacity, so files beyond it are neither read nor checked.
    if (static_cast<int>(pictures.size()) >= kMaxSheetBrushes) break;
    BrushPicture read = ReadBrushPicture(file);
    // Any unreadable file abandons the load, leaving the model's previous sheet in place.
    if (!read.ok()) return read.error;
    pictures.push_back(std::move(read.picture));
  }
  // 240 chosen files or more give the 30-row sheet either way; the rest are not read.
  int32_t count = 0;
  Bitmap sheet = BuildCustomBrushSheet(pictures, count);
  model.CustomBrushSheet = std::move(sheet);
  model.CustomBrushCount = count;
  model.CustomBrushSheetLoaded = true;
  return {};
}

std::string LoadBristleBrush(const std::string& path, ParameterModel& model) {
  BrushPicture read = ReadBrushPicture(path);
  if (!read.ok()) return read.error;
  model.ReliefStampBrush = std::move(read.picture);
  return {};
}

Bitmap MakeMarkBrush(const Bitmap& picture) {
  // The square side is 142 percent of the longer side: 100 x 50 gives 142, with the picture drawn
  // at (21, 46).
  const int side = std::max(picture.width(), picture.height()) * 142 / 100;
  Bitmap mark = Bitmap::Filled(side, side, kWhite);
  Bitmap opaque = picture;
  // Converting to 24 bits drops the alpha, so the picture is drawn opaque on white.
  opaque.setFormat(PixelFormat::Bgr24);
  Canvas(mark).draw((side - picture.width()) / 2, (side - picture.height()) / 2, opaque);
  return mark;
}

std::string LoadMarkBrush(const std::string& path, ParameterModel& model) {
  // Unlike ReadBrushPicture this reader takes any picture file and requires no transparency.
  PictureResult read = ReadPictureFile(path);
  const std::string name = FileName(path);
  if (!read.ok()) return name + ": " + read.error;
  if (read.bitmap.empty()) return name + ": the picture is empty.";
  if (read.bitmap.width() > kMaxBrushPictureSide || read.bitmap.height() > kMaxBrushPictureSide)
    return name + ": the picture is too large for a brush (at most " +
           std::to_string(kMaxBrushPictureSide) + " x " + std::to_string(kMaxBrushPictureSide) +
           " pixels).";
  model.CustomBrush = MakeMarkBrush(read.bitmap);
  model.UseCustomBrush = true;
  return {};
}

void ResetCustomBrushes(ParameterModel& model) {
  model.CustomBrushesLoaded = false;
  model.CustomBrushSheetLoaded = false;
  // Only the flags change, so the custom brushes and the sheet stay in the model.
  model.ReliefStampBrush = Bitmap();  // empty: the repository's own brush
}

// The mark brush picture stays in the model; only its use is switched off.
void ResetMarkBrush(ParameterModel& model) { model.UseCustomBrush = false; }

}  // namespace velloria
