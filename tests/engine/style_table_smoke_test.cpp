// Every style of the catalogue, through the drawing run and the preview the program uses,
// with all five parameters at their minimum and at their maximum, on the awkward pictures:
// 1 x 1, one column, one row, flat, odd widths. Each run completes, leaves the drawing at
// the source's size and the run flags at rest; each preview fills the region.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"

namespace velloria {
namespace {

Bitmap Gradient(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(19 * x, 23 * y, 255 - 9 * x));
  return b;
}

const std::vector<Bitmap>& AwkwardPictures() {
  static const std::vector<Bitmap> pictures = {
      Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),  // 1 x 1
      Bitmap::Filled(1, 9, kBlack),                  // one column
      Bitmap::Filled(9, 1, kWhite),                  // one row
      Bitmap::Filled(2, 3, RgbColour(90, 90, 90)),   // flat, odd height
      Bitmap::Filled(7, 5, RgbColour(128, 64, 32)),  // flat, odd width
      Bitmap::Filled(31, 2, kWhite),                 // long and thin
      Gradient(13, 11),                              // odd width with edges
  };
  return pictures;
}

// At their maximum a few styles make so many shapes that only the smallest pictures are
// drawn whole: the emergence styles (over a million shapes per run), the watercolour on
// paper (19,126 rounds of blobs) and the greedy pencil (30,201 passes whatever the size).
bool TooSlowAtMaximum(int style, const Bitmap& picture, bool preview) {
  const int pixels = picture.width() * picture.height();
  switch (style) {
    case 22:
    case 25:
      return !preview && pixels > 9;
    case 27:
      return pixels > 6;
    case 31:
      return pixels > 1;
    default:
      return false;
  }
}

// The preview region is always square: the picture in its top-left corner, the rest in the
// preview's fill colour.
Bitmap SquareRegion(const Bitmap& picture) {
  const int side = std::max(picture.width(), picture.height());
  Bitmap region = Bitmap::Filled(side, side, kPreviewFill);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) region.setColour(x, y, picture.colourAt(x, y));
  return region;
}

ParamRow Extreme(const StyleInfo& style, bool atMax) {
  ParamRow row{};
  for (int slot = 0; slot < kParamCount; ++slot) {
    row[slot] = atMax ? style.params[slot].max : style.params[slot].min;
  }
  return row;
}

TEST(StyleTable, EveryStyleRunsAndPreviewsAtItsExtremesOnAwkwardPictures) {
  for (const StyleInfo& style : Styles()) {
    for (const bool atMax : {false, true}) {
      for (const Bitmap& picture : AwkwardPictures()) {
        SCOPED_TRACE(testing::Message()
                     << style.number << " (" << style.english << ") " << (atMax ? "max" : "min")
                     << " " << picture.width() << "x" << picture.height());
        Workspace ws;
        ws.Source = picture;
        ws.Drawing = picture;
        ws.UpdateSizes();
        ws.ParallelogramBlitOk = atMax;
        ParameterModel model;
        model.CurrentStyle = style.number;
        model.ParamValues[style.number] = Extreme(style, atMax);
        model.Options.SoftenEdges = atMax;
        model.Options.Texture = atMax;
        model.Options.TextureNumber = 3;
        model.Options.TextureStrength = atMax ? 100 : 0;

        if (!(atMax && TooSlowAtMaximum(style.number, picture, true))) {
          RandomGenerator random(11);
          RunContext ctx(random);
          PreviewState preview;
          const Bitmap region = SquareRegion(picture);
          DrawPreviewRegion(region, region, ws, model, ctx, preview);
          EXPECT_TRUE(preview.result.sameSize(region));
        }

        if (atMax && TooSlowAtMaximum(style.number, picture, false)) continue;
        RandomGenerator random(11);
        RunContext ctx(random);
        History history;
        DrawingRunOptions options;
        options.RecordHistory = false;
        const RunStatus status = RunDrawing(ws, model, history, ctx, options).status;
        // The shape styles give up on a picture where no shape fits, which stops the run.
        if (style.number == 22 || style.number == 25) {
          EXPECT_TRUE(status == RunStatus::Completed || status == RunStatus::Stopped);
        } else {
          EXPECT_EQ(status, RunStatus::Completed);
        }
        EXPECT_EQ(ws.Drawing.width(), picture.width());
        EXPECT_EQ(ws.Drawing.height(), picture.height());
        EXPECT_EQ(ws.DrawingWidth, picture.width());
        EXPECT_FALSE(ctx.Processing);
        EXPECT_FALSE(ctx.RunFailed);
      }
    }
  }
}

}  // namespace
}  // namespace velloria
