// Every frame kind on the small sample fixture, compared with its reference picture.
#include <gtest/gtest.h>

#include "finishing/frame_step.h"
#include "styles/reference_images.h"

namespace velloria {
namespace {

struct ReferenceCase {
  const char* name;
  FrameOptions options;
};

// Every case gets the same fill and line colours, so two references differ only in kind, margin
// and the fields that Cases sets afterwards.
FrameOptions Options(FrameKind kind, int margin) {
  FrameOptions o;
  o.kind = kind;
  o.margin = margin;
  o.fillColour = RgbColour(236, 228, 210);
  o.lineColour = RgbColour(90, 40, 20);
  return o;
}

std::vector<ReferenceCase> Cases() {
  FrameOptions coloured = Options(FrameKind::Coloured, 6);
  // Coloured frame picture 3, with a tint added to its red, green and blue channels in that order.
  coloured.pictureNumber = 3;
  coloured.tint = {60, -20, -80};
  FrameOptions realistic = Options(FrameKind::Realistic, 6);
  realistic.pictureNumber = 4;
  FrameOptions triptych = Options(FrameKind::Triptych, 12);
  // A 5-pixel gap between the three panels; the dark fill shows in those gaps and in the margin.
  triptych.panelSpacing = 5;
  triptych.fillColour = RgbColour(40, 40, 44);
  FrameOptions custom = Options(FrameKind::Custom, 4);
  return {{"frame_solid", Options(FrameKind::Solid, 12)},
          {"frame_lined", Options(FrameKind::Lined, 16)},
          {"frame_realistic4", realistic},
          {"frame_coloured3", coloured},
          {"frame_triptych", triptych},
          {"frame_brushstrokes", Options(FrameKind::Brushstrokes, 20)},
          {"frame_custom", custom}};
}

TEST(FrameReference, EveryKindOnTheSampleFixture) {
  for (const ReferenceCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Bitmap drawing = reference::SampleFixture();
    RunContext quiet;
    // Seeding the run's random source with 0 makes the seeded kinds, such as the brushstroke
    // border, paint the same pixels on every run, which a stored reference needs.
    quiet.random().setSeed(0);
    // The fixture's own size is given as the source size, so the cut to source size that comes
    // before framing keeps the whole drawing.
    const FrameResult r = ApplyFrame(drawing, drawing.width(), drawing.height(), c.options, quiet);
    ASSERT_TRUE(r.ok()) << r.error;
    reference::ExpectMatchesReference(drawing, c.name);
  }
}

}  // namespace
}  // namespace velloria
