// The named parameter views: each name reads the slot whose catalogue row carries that
// parameter, so a view whose members are out of order against its style's row fails here.
#include <gtest/gtest.h>

#include <string>

#include "engine/style_catalogue.h"
#include "styles/abstract.h"
#include "styles/bristle_brush_painting.h"
#include "styles/brush_picture_painting.h"
#include "styles/brush_sheet_painting.h"
#include "styles/brushstroke_painting.h"
#include "styles/cartoon.h"
#include "styles/edge_pencil.h"
#include "styles/emergence.h"
#include "styles/halftone.h"
#include "styles/ink.h"
#include "styles/new_pencil.h"
#include "styles/painting_engine_styles.h"
#include "styles/pencil.h"
#include "styles/pencil_strokes.h"
#include "styles/regions.h"
#include "styles/stamp_painters.h"
#include "styles/strokes.h"
#include "styles/vintage.h"
#include "styles/vivify.h"
#include "styles/watercolour_painting.h"

namespace velloria {
namespace {

// Checks that ViewOf lays a view's members over the row's slots in declaration order, for a view
// as long as the row and for a shorter one.
TEST(ParameterViews, MembersTakeTheSlotsInOrder) {
  struct Five {
    int32_t a, b, c, d, e;
  };
  struct Three {
    int32_t a, b, c;
  };
  // Each slot holds a different value, one of them negative, so a swapped or shifted member reads
  // a wrong number and the sign has to survive the read.
  const StyleParams row{11, -22, 33, 44, 55};
  const Five five = ViewOf<Five>(row);
  EXPECT_EQ(five.a, 11);
  EXPECT_EQ(five.b, -22);
  EXPECT_EQ(five.c, 33);
  EXPECT_EQ(five.d, 44);
  EXPECT_EQ(five.e, 55);
  // A view with fewer members than the row takes the leading slots: a, b and c read slots 0 to 2,
  // and 44 and 55 go unread.
  const Three three = ViewOf<Three>(row);
  EXPECT_EQ(three.a, 11);
  EXPECT_EQ(three.b, -22);
  EXPECT_EQ(three.c, 33);
}

// One named parameter of a style: the value its view reads from a row, and the start of the
// English name the catalogue gives that parameter.
struct NamedParameter {
  // Index handed to Style() to fetch the catalogue row whose parameter names are checked.
  int style;
  // Points at one instantiation of Read, so a single case table can hold members of many unrelated
  // view types.
  int32_t (*read)(const StyleParams&);
  // Matched as a prefix of the catalogue's English name, so a shorter leading part of a longer
  // name still passes.
  const char* catalogueName;
};

// The member pointer is a template argument, so each view and member pair becomes a separate plain
// function whose address fits the read field.
template <class View, int32_t View::*member>
int32_t Read(const StyleParams& row) {
  return ViewOf<View>(row).*member;
}

TEST(ParameterViews, EachNameReadsTheSlotTheCatalogueNamesSo) {
  // A style may appear more than once: style 0, 2 and 7 each check two members, which also catches
  // two members trading places.
  const NamedParameter cases[] = {
      {0, &Read<PencilSketchSettings, &PencilSketchSettings::contrast>, "Level of contrast"},
      {0, &Read<PencilSketchSettings, &PencilSketchSettings::colourIntensity>, "Color intensity"},
      {2, &Read<EdgeSketchSettings, &EdgeSketchSettings::strokeLength>, "Stroke length"},
      {2, &Read<EdgeSketchSettings, &EdgeSketchSettings::colourIntensity>, "Color intensity"},
      {3, &Read<HatchedInkSettings, &HatchedInkSettings::darkenLighten>, "Darken/Lighten"},
      {4, &Read<StampedWatercolourSettings, &StampedWatercolourSettings::brushstrokeIntensity>,
       "Brushstrokes intensity"},
      {5, &Read<BrushstrokeSettings, &BrushstrokeSettings::strokeCount>, "Number of brushstrokes"},
      {6, &Read<MedianMergeSettings, &MedianMergeSettings::brushSize>, "Size of paintbrush"},
      {7, &Read<BrushPictureSettings, &BrushPictureSettings::blending>, "Blending intensity"},
      {7, &Read<BrushPictureSettings, &BrushPictureSettings::precision>, "Brushstroke precision"},
      {8, &Read<RegionPaintSettings, &RegionPaintSettings::simplification>, "Image simplification"},
      {12, &Read<VivifySettings, &VivifySettings::darkenLighten>, "Darken/Lighten"},
      {13, &Read<MergeSettings, &MergeSettings::multiplication>, "Multiplication"},
      {15, &Read<RandomStrokesSettings, &RandomStrokesSettings::edgeIntensity>, "Edge intensity"},
      {16, &Read<PastelSettings, &PastelSettings::filterPrecision>, "Filter precision"},
      {17, &Read<CartoonSettings, &CartoonSettings::edgeIntensity>, "Edge intensity"},
      {18, &Read<ColourInkSettings, &ColourInkSettings::effectStrength>, "Strength of effect"},
      {19, &Read<VintageSettings, &VintageSettings::sepia>, "Sepia coloring"},
      {20, &Read<ExpressiveSettings, &ExpressiveSettings::detail>, "Level of details"},
      {21, &Read<ThresholdInkSettings, &ThresholdInkSettings::simplification>,
       "Image simplification"},
      {22, &Read<EmergenceSettings, &EmergenceSettings::minimumRadius>, "Minimum radius"},
      {23, &Read<NewPencilSettings, &NewPencilSettings::abstraction>, "Level of abstraction"},
      {24, &Read<WalkingStrokesSettings, &WalkingStrokesSettings::contrastEnhancement>,
       "Contrast enhancement"},
      {26, &Read<HalftoneSettings, &HalftoneSettings::angle>, "Angle"},
      {27, &Read<WatercolourSettings, &WatercolourSettings::brushPrecision>,
       "Precision of paintbrush"},
      {28, &Read<BristleBrushSettings, &BristleBrushSettings::effectStrength>,
       "Strength of effect"},
      {29, &Read<AbstractSettings, &AbstractSettings::maximumRadius>, "Maximum radius"},
      {30, &Read<BrushSheetSettings, &BrushSheetSettings::abstraction>, "Level of abstraction"},
      {31, &Read<GreedyStrokesSettings, &GreedyStrokesSettings::colourIntensity>,
       "Color intensity"},
  };
  // Every slot holds a value of its own, so the value read tells the slot.
  const StyleParams row{100, 101, 102, 103, 104};
  // Each case reads the marked row through its view, turns the value back into a slot index and
  // compares the catalogue name at that index.
  for (const NamedParameter& c : cases) {
    // Slot i holds 100 + i, so a member that reads 103 sits on slot 3.
    const int slot = c.read(row) - 100;
    SCOPED_TRACE(std::to_string(c.style) + " " + c.catalogueName);
    // Asserting the range stops this case before params is indexed with a slot outside 0 to
    // kParamCount - 1.
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, kParamCount);
    // rfind with position 0 only looks for a match at the start, so it returns 0 exactly when the
    // English name begins with the expected text; the streamed name shows what the slot really
    // holds.
    EXPECT_EQ(std::string(Style(c.style).params[slot].name.english).rfind(c.catalogueName, 0), 0u)
        << Style(c.style).params[slot].name.english;
  }
}

}  // namespace
}  // namespace velloria
