// Every style of the catalogue, drawn whole and previewed through the same calls the
// windows and the command line make, on the 64 x 48 sample fixture with each style's
// default parameters and a fixed seed. Each result must equal its reference picture,
// named after the style ("style_pencil_sketch_1.png", "preview_pencil_sketch_1.png"), to
// the byte. Any change to a style, to the shared steps of a run or to the catalogue row
// that drives them shows up here under the style's name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/draw_brush_sheets.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "styles/reference_images.h"

namespace velloria {
namespace {

// "Pen & Ink sketch 2" -> "pen_ink_sketch_2".
std::string FileNameOf(const StyleInfo& style) {
  std::string name;
  for (const char* c = style.english; *c != '\0'; ++c) {
    const unsigned char ch = static_cast<unsigned char>(*c);
    if (std::isalnum(ch)) {
      name += static_cast<char>(std::tolower(ch));
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

constexpr uint32_t kSeed = 20261214;

class StyleGolden : public testing::TestWithParam<int> {
 protected:
  const StyleInfo& style() const { return Style(GetParam()); }

  ParameterModel DefaultsOf() const {
    ParameterModel model;
    model.CurrentStyle = style().number;
    return model;
  }

  // The workspace just after the fixture was opened: source and drawing both the fixture.
  static Workspace WorkspaceOf(const Bitmap& fixture) {
    Workspace ws;
    ws.Source = fixture;
    ws.Drawing = fixture;
    ws.UpdateSizes();
    return ws;
  }
};

TEST_P(StyleGolden, WholeDrawingEqualsItsReference) {
  const Bitmap fixture = reference::SampleFixture();
  Workspace ws = WorkspaceOf(fixture);
  ParameterModel model = DefaultsOf();
  RandomGenerator random(kSeed);
  RunContext ctx(random);
  History history;
  DrawingRunOptions options;
  options.RecordHistory = false;
  options.Seed = kSeed;  // as velloria-cli --seed: the styles that seed from the clock use it
  const RunResult result = RunDrawing(ws, model, history, ctx, options);
  // The shape styles stop by themselves when no further shape fits the small fixture.
  ASSERT_TRUE(result.status == RunStatus::Completed || result.status == RunStatus::Stopped)
      << result.error;
  reference::ExpectMatchesReference(ws.Drawing, "style_" + FileNameOf(style()));
}

TEST_P(StyleGolden, PreviewEqualsItsReference) {
  const Bitmap fixture = reference::SampleFixture();
  Workspace ws = WorkspaceOf(fixture);
  ParameterModel model = DefaultsOf();
  // The preview's region: the top-left 40 x 40 of the source.
  Bitmap region(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) region.setColour(x, y, fixture.colourAt(x, y));
  RandomGenerator random(kSeed);
  RunContext ctx(random);
  PreviewState preview;
  DrawPreviewRegion(region, region, ws, model, ctx, preview);
  ASSERT_TRUE(preview.result.sameSize(region));
  // This preview seeds itself from the clock, so that each one shows another arrangement of
  // brush marks; only a seeded whole run repeats.
  if (style().draw == &draw::BrushSheetStrokes) return;
  reference::ExpectMatchesReference(preview.result, "preview_" + FileNameOf(style()));
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, StyleGolden, testing::Range(0, kStyleCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return FileNameOf(Style(info.param));
                         });

}  // namespace
}  // namespace velloria
