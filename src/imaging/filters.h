// Neighbourhood filters: each output pixel is computed from a window of input pixels.
// All filters work on 24-bit pictures; 32-bit pictures are left alone (MedianFilter and
// the histogram routines read them too). Windows are centred on the output pixel; the
// in-place filters compute from the picture as it was before the call unless stated.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// 3x3 box mean (sum div 9) on interior pixels; border rows and columns keep their values.
void BlurImage(Bitmap& bitmap);

// Interior pixels become ((3x3 sum) div 9 + v) div 2; the first and last row take the
// 3-tap mean of left, centre and right, the first and last column the 3-tap mean of
// above, centre and below; the four corners keep their values. Pictures narrower or
// shorter than 3 pixels are left unchanged.
void SoftenImage(Bitmap& bitmap);

// On interior pixels: n = (sum of the 8 neighbours) div 8, s = max(5v - n, 0),
// v' = min(s div 4, 255). Border rows and columns keep their values.
void Sharpen(Bitmap& bitmap);

// Pushes each pixel away from a reference level made of one third the workspace mean
// (ctx.MeanRed/MeanGreen/MeanBlue) and two thirds the mean of its 80 neighbours in a
// 9x9 window: v' = clamp(v + strength*(v - ref) div 100). The window reads a padded copy
// in which the first nine rows and columns repeat before the picture (white where the
// picture has fewer than nine) and white follows it. The last row and column keep their values.
// Shows the busy cursor; serves the message loop every 25 rows while ctx.Processing is set; does
// not stop early.
void EnhanceDetails(Bitmap& bitmap, int strength, RunContext& ctx);

// Contrast by AdjustContrast(strength div 2) in 10x10 tiles around a pivot that follows
// the tile means along each tile row; a second pass on tiles offset by (5, 5). Between
// tile rows, while the parameters window is hidden, reports progress (strength 20 only),
// serves the message loop and ends on a stop request; the second pass also ends on a
// stop request after any tile. Pictures under 10 pixels wide or tall are left unchanged.
void BlockContrast(Bitmap& bitmap, int strength, RunContext& ctx);

// 5x5 local contrast on pixels at least two pixels from the border, written to output:
// m = (sum of the 24 neighbours) div 24 per channel, c = |R+G+B - mR - mG - mB| div 3,
// v' = clamp(v + (v - m)*c div (256 - strength)). input and output may be the same
// picture: then later windows see the values already written above and to the left.
// Does nothing when the sizes differ. Strengths above 255 count as 255.
void LocalContrast(const Bitmap& input, Bitmap& output, int strength);

using Histogram = std::array<int64_t, 256>;
struct ChannelHistograms {
  Histogram red{}, green{}, blue{};
};
// Counts of each level per channel. The picture is set to 24-bit first.
ChannelHistograms ComputeHistograms(Bitmap& bitmap);

using LevelWeights = std::array<float, 256>;
// Running sum in single precision: out[0] = in[0], out[i] = out[i-1] + in[i].
LevelWeights CumulativeSum(const LevelWeights& values);

// Per-channel histogram equalisation with the counts flattened by count^exponent (single
// precision): v' = Trunc(255 / total * cdf[v]) in double precision, the brightest occupied
// level always 255. The picture is set to 24-bit first; an empty picture is left alone.
void EqualizeHistogram(Bitmap& bitmap, float exponent);

// Sorts the first count bytes by counting: ascending when the flag is set, else descending.
void CountingSortBytes(uint8_t* values, int count, bool ascending);

// A new 24-bit picture holding the per-channel median over a (2h+1)x(2h+1) window,
// h = size div 2 (0 for negative sizes), clipped at the border. For an even number n of gathered
// values the result is the truncated mean of the values at ranks n div 2 and n div 2 + 1 (the upper
// of the two when only two were gathered). Visits pixels column by column, serving the
// message loop before each column; on a stop request the columns not yet visited stay
// white.
Bitmap MedianFilter(const Bitmap& bitmap, int size, RunContext& ctx);

// Colour adjustment chain: destination := source, then brightness (luminosity - 127),
// contrast or detail, saturation, blur/soften or sharpen and colour boost, each step
// skipped at its neutral value (128, 128, 50, 128, 0).
void ColourAdjust(const Bitmap& source, Bitmap& destination, int luminosity, int contrast,
                  int saturation, int sharpness, int vivid, RunContext& ctx);

}  // namespace velloria
