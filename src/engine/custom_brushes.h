// The user's own brush pictures for the brush paintings, on the engine side: reading and
// checking the pictures, making each style's brush from them, the Painting 11 brush sheet,
// the automatic orientation of Painting 4 brushes (the optimise step) and the resets. The
// custom brush window and the file dialogs call these; every loader leaves the parameter
// model unchanged and returns a message when a picture cannot be used.
#pragma once

#include <span>
#include <string>

#include "engine/parameter_model.h"
#include "imaging/bitmap.h"

namespace velloria {

// A Painting 4 brush: 512 x 256, the picture stretched to 2:1 whatever its proportions.
inline constexpr int kCustomBrushWidth = 512;
inline constexpr int kCustomBrushHeight = 256;
// Cells of the Painting 11 sheet (256 x 256, 8 per row) and the most brushes it takes.
inline constexpr int kSheetCell = 256;
inline constexpr int kSheetColumns = 8;
inline constexpr int kMaxSheetBrushes = 240;
// The largest brush picture accepted, in either direction.
inline constexpr int kMaxBrushPictureSide = 4096;

// The question asked after loading Painting 4 brushes (the leading spaces centre it).
inline constexpr char kOptimizeBrushQuestion[] = "                  Optimize brush?";
inline constexpr char kOptimizeBrushesQuestion[] = "                Optimize brushes?";
const char* OptimizeQuestion(size_t brushCount);

struct BrushPicture {
  Bitmap picture;     // 32-bit with straight alpha
  std::string error;  // why the file cannot be a brush; empty when it can
  bool ok() const { return error.empty(); }
};

// Reads a PNG brush picture with its transparency. Refused, with a message naming the
// file: a file that is not a readable PNG, a picture without any transparent or
// translucent pixel, an empty picture, or one wider or taller than kMaxBrushPictureSide.
BrushPicture ReadBrushPicture(const std::string& path);

// Painting 4: pixel (0, 0) painted opaque black, then the picture resized (nearest pixel)
// to 512 x 256.
Bitmap MakeBrushPictureBrush(const Bitmap& picture);

// Loads the Painting 4 brushes of `files`, in order: on success CustomBrushes and
// CustomBrushFiles hold them and CustomBrushesLoaded is set; an empty list loads nothing
// and clears the flag. On the first unusable file the model is left as it was and the
// message is returned.
std::string LoadBrushPictureBrushes(std::span<const std::string> files, ParameterModel& model);

// After a parameter file named Painting 4 brushes (CustomBrushFiles): loads them as above.
// Returns the message of the first unusable file (the model then keeps no custom brushes
// loaded), or empty.
std::string LoadParameterFileBrushes(ParameterModel& model);

// The optimise step for one brush. For the angles 0, 2, .., 178 the brush is turned
// (RotateBitmapFast enlarging on black when `parallelogramOk`, else RotateBitmap32),
// cropped to its weighted extent and resized into the 512 x 256 frame; the angle whose
// frame has the most pixels of alpha above 200 wins (the first on a tie). The result is
// the brush turned by that angle with RotateBitmap32, cropped and resized the same way.
// `preview` is the frame the trials are resized into (kept where a crop is empty); it
// starts as the brush itself when empty.
Bitmap OrientBrush(const Bitmap& brush, bool parallelogramOk, int* keptAngle = nullptr,
                   Bitmap* preview = nullptr);

// The weighted extent of a turned brush: top is the first row from the top, within the
// upper half, whose alpha values add up to more than 2499 (0 when none); bottom the first
// such row from the bottom within the lower half (the last row when none); left and right
// likewise for columns. The crop starts at (left, top) and is |right - left| x
// |bottom - top|, pixels copied as they are.
Bitmap CropToWeightedExtent(const Bitmap& turned);

// Runs the optimise step over every loaded Painting 4 brush in order, until `cancelled`
// (the Escape key) answers true; brushes not reached stay as loaded.
void OptimizeBrushes(ParameterModel& model, bool parallelogramOk,
                     bool (*cancelled)(void*) = nullptr, void* cancelData = nullptr);

// Painting 11: the brush sheet of `pictures` (at most 240 used): 2048 wide, n div 8 + 1
// rows of 256 x 256 cells (30 rows from 240 pictures on), transparent black; picture i
// scaled (nearest pixel) so that its longer side is 256 and centred in cell i.
Bitmap BuildCustomBrushSheet(std::span<const Bitmap> pictures, int32_t& count);

// Loads the Painting 11 brushes of `files`: on success the sheet, CustomBrushCount and
// CustomBrushSheetLoaded; an empty list (the dialog cancelled) clears the flag. An
// unusable file leaves the model unchanged and gives the message.
std::string LoadBrushSheetBrushes(std::span<const std::string> files, ParameterModel& model);

// Painting 10: the picture replaces the round bristle brush (ReliefStampBrush).
std::string LoadBristleBrush(const std::string& path, ParameterModel& model);

// Painting 7 and 8: any picture (JPEG, PNG, BMP) centred on a white square of side
// max(width, height) * 142 div 100, which leaves room to turn it; sets UseCustomBrush.
Bitmap MakeMarkBrush(const Bitmap& picture);
std::string LoadMarkBrush(const std::string& path, ParameterModel& model);

// "Reset brush" of styles 7, 28 and 30: the loaded flags cleared, the built-in Painting 10
// brush back (the loaded pictures are kept for a later load to replace). Styles 15 and 20:
// the custom mark no longer used.
void ResetCustomBrushes(ParameterModel& model);
void ResetMarkBrush(ParameterModel& model);

}  // namespace velloria
