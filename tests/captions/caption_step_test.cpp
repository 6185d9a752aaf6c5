// The text step: shadow and opacity against their formulas, what changes nothing, clipping,
// and text in several scripts.
#include "captions/caption_step.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "caption_test_support.h"
#include "captions/caption_font.h"

namespace velloria {
namespace {

class CaptionStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureGuiApplication();
    settings_.text = "Ag Wy";
    settings_.fontFamily = "DejaVu Sans";
    settings_.pointSize = 20;
    settings_.colour = RgbColour(255, 0, 0);
    settings_.shadow = false;
    settings_.anchor = CaptionAnchor::UserDefined;
    settings_.userX = 10;
    settings_.userY = 15;
  }
  CaptionSettings settings_;
};

// Red text on white, no shadow: the green channel tells how many of a pixel's four enlarged
// pixels the glyphs covered: 255 - 64 k, i.e. ((4 - k) * 255) >> 2.
int Coverage(const Bitmap& redOnWhite, int x, int y) {
  if (!redOnWhite.contains(x, y)) return 0;
  const int green = GreenOf(redOnWhite.colourAt(x, y));
  for (int k = 0; k <= 4; ++k) {
    if (green == ((4 - k) * 255) >> 2) return k;
  }
  ADD_FAILURE() << "green " << green << " at " << x << "," << y << " is no blend level";
  return 0;
}

// The shadow is the same text in black one pixel right and down, written first; the text
// then covers it. A pixel with text coverage k over a shadowed pixel S (S from the coverage
// m one pixel up and left: ((4 - m) * 255) >> 2 in each channel) becomes
// (k * ink + (4 - k) * S) >> 2.
TEST_F(CaptionStepTest, ShadowIsWrittenFirstOnePixelRightAndDown) {
  Bitmap plain = Bitmap::Filled(160, 60, kWhite);
  ASSERT_TRUE(ApplyCaption(plain, settings_).ok());
  settings_.shadow = true;
  Bitmap shadowed = Bitmap::Filled(160, 60, kWhite);
  ASSERT_TRUE(ApplyCaption(shadowed, settings_).ok());
  int shadowOnly = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      const int k = Coverage(plain, x, y);
      const int shade = ((4 - Coverage(plain, x - 1, y - 1)) * 255) >> 2;
      const ColourValue expected = RgbColour((k * 255 + (4 - k) * shade) >> 2,
                                             ((4 - k) * shade) >> 2, ((4 - k) * shade) >> 2);
      ASSERT_EQ(shadowed.colourAt(x, y), expected) << x << "," << y;
      shadowOnly += k == 0 && shade < 255;
    }
  }
  EXPECT_GT(shadowOnly, 0);  // the shadow shows beside the text
}

// Below full opacity each channel is (t * with text + before * (255 - t)) / 255.
TEST_F(CaptionStepTest, OpacityBlendsTheCaptionWithWhatWasUnderIt) {
  settings_.shadow = true;
  Bitmap opaque = Bitmap::Filled(160, 60, RgbColour(30, 200, 120));
  ASSERT_TRUE(ApplyCaption(opaque, settings_).ok());
  for (int t : {0, 1, 100, 254}) {
    settings_.opacity = t;
    Bitmap faded = Bitmap::Filled(160, 60, RgbColour(30, 200, 120));
    ASSERT_TRUE(ApplyCaption(faded, settings_).ok());
    for (int y = 0; y < faded.height(); ++y) {
      for (int x = 0; x < faded.width(); ++x) {
        const ColourValue o = opaque.colourAt(x, y);
        const ColourValue expected = RgbColour((t * RedOf(o) + 30 * (255 - t)) / 255,
                                               (t * GreenOf(o) + 200 * (255 - t)) / 255,
                                               (t * BlueOf(o) + 120 * (255 - t)) / 255);
        ASSERT_EQ(faded.colourAt(x, y), expected) << "opacity " << t << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(CaptionStepTest, WhatChangesNothing) {
  const Bitmap before = Bitmap::Filled(120, 50, RgbColour(10, 20, 30));
  struct Case {
    const char* what;
    void (*change)(CaptionSettings&);
    bool refused;
  };
  const Case cases[] = {
      {"empty text", [](CaptionSettings& s) { s.text.clear(); }, false},
      {"opacity 0", [](CaptionSettings& s) { s.opacity = 0; }, false},
      {"opacity below 0", [](CaptionSettings& s) { s.opacity = -40; }, false},
      {"size 0", [](CaptionSettings& s) { s.pointSize = 0; }, true},
      {"size above the largest", [](CaptionSettings& s) { s.pointSize = kMaxCaptionPoints + 1; },
       true},
  };
  for (const Case& c : cases) {
    CaptionSettings settings = settings_;
    settings.shadow = true;
    c.change(settings);
    Bitmap drawing = before;
    const CaptionResult result = ApplyCaption(drawing, settings);
    EXPECT_EQ(!result.ok(), c.refused) << c.what << ": " << result.error;
    EXPECT_TRUE(drawing == before) << c.what;
  }
  Bitmap empty;
  EXPECT_TRUE(ApplyCaption(empty, settings_).ok());
  EXPECT_TRUE(empty.empty());
}

TEST_F(CaptionStepTest, EmptyTextIsNoCaption) {
  settings_.text.clear();
  Bitmap drawing = Bitmap::Filled(20, 20, kWhite);
  EXPECT_FALSE(ApplyCaption(drawing, settings_).written);
}

// A caption far wider than the drawing is clipped: the drawing gets exactly the pixels the
// same caption leaves on a drawing wide enough to hold it.
TEST_F(CaptionStepTest, OverWideCaptionIsClippedToTheDrawing) {
  settings_.text = std::string(60, 'M') + " the end";
  settings_.pointSize = 40;
  settings_.shadow = true;
  settings_.opacity = 128;
  settings_.userX = -30;
  settings_.userY = 10;
  const TextExtent e = MeasureText(CaptionFont(settings_, 40), QString(61, 'M'));
  ASSERT_GT(e.width, 2000);
  Bitmap wide = Bitmap::Filled(e.width * 2, 100, RgbColour(200, 210, 220));
  ASSERT_TRUE(ApplyCaption(wide, settings_).ok());
  Bitmap narrow = Bitmap::Filled(90, 40, RgbColour(200, 210, 220));
  ASSERT_TRUE(ApplyCaption(narrow, settings_).ok());
  int inked = 0;
  for (int y = 0; y < narrow.height(); ++y) {
    for (int x = 0; x < narrow.width(); ++x) {
      ASSERT_EQ(narrow.colourAt(x, y), wide.colourAt(x, y)) << x << "," << y;
      inked += narrow.colourAt(x, y) != RgbColour(200, 210, 220);
    }
  }
  EXPECT_GT(inked, 0);
}

TEST_F(CaptionStepTest, LineBreaksBecomeSpaces) {
  settings_.text = "Ag\nWy";
  Bitmap broken = Bitmap::Filled(200, 60, kWhite);
  ApplyCaption(broken, settings_);
  settings_.text = "Ag Wy";
  Bitmap oneLine = Bitmap::Filled(200, 60, kWhite);
  ApplyCaption(oneLine, settings_);
  EXPECT_TRUE(broken == oneLine);
}

// Text in several scripts is laid out and drawn (the installed fonts cover them, through
// the platform's font fallback where the chosen family lacks the letters).
TEST_F(CaptionStepTest, TextInSeveralScriptsIsDrawn) {
  const char* texts[] = {
      "Crème brûlée à Noël, Ærø, ßüñ",  // Latin with accents
      "Привет, мир",                    // Cyrillic
      "Καλημέρα κόσμε",                 // Greek
      "你好，世界 こんにちは",          // CJK
      "مرحبا بالعالم",                  // Arabic, right to left
  };
  for (const char* text : texts) {
    settings_.text = text;
    settings_.colour = kBlack;
    settings_.anchor = CaptionAnchor::Middle;
    const Bitmap before = Bitmap::Filled(400, 80, kWhite);
    Bitmap drawing = before;
    const CaptionResult result = ApplyCaption(drawing, settings_);
    ASSERT_TRUE(result.ok()) << text;
    EXPECT_TRUE(result.written) << text;
    EXPECT_GT(test::Changed(before, drawing).count, 50) << text;
  }
}

// A right-hand caption ends 3 pixels inside the right edge in either writing direction: the
// space the caption is written with goes after the text as it reads, which for a
// right-to-left text is its left end, so the letters keep clear of the edge.
TEST_F(CaptionStepTest, RightHandCaptionsKeepClearOfTheEdgeInBothDirections) {
  for (const char* text : {"Velloria", "مرحبا بالعالم", "שלום עולם"}) {
    settings_.text = text;
    settings_.colour = kBlack;
    settings_.anchor = CaptionAnchor::MiddleRight;
    const Bitmap before = Bitmap::Filled(400, 80, kWhite);
    Bitmap drawing = before;
    ASSERT_TRUE(ApplyCaption(drawing, settings_).written) << text;
    const test::ChangedBox box = test::Changed(before, drawing);
    EXPECT_GT(box.count, 50) << text;
    EXPECT_LE(box.right, 400 - 3) << text;
    EXPECT_GE(box.right, 400 - 3 - 8) << text;
  }
}

TEST_F(CaptionStepTest, AFamilyThatIsNotInstalledFallsBackToAnInstalledOne) {
  settings_.fontFamily = "No Such Family Velloria";
  const QFontInfo used(CaptionFont(settings_, settings_.pointSize));
  EXPECT_NE(used.family(), QStringLiteral("No Such Family Velloria"));
  EXPECT_FALSE(used.family().isEmpty());
  const Bitmap before = Bitmap::Filled(200, 60, kWhite);
  Bitmap drawing = before;
  ASSERT_TRUE(ApplyCaption(drawing, settings_).ok());
  EXPECT_GT(test::Changed(before, drawing).count, 50);
  RecordProperty("fallback_family", used.family().toStdString());
}

}  // namespace
}  // namespace velloria
