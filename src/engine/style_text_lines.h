// Text-catalogue lines used by the style catalogue and the parameter model, each with its
// English text. Lines are numbered from 0; the language routine replaces the English text
// with the current language's line of the same number.
#pragma once

namespace velloria {

// Pairs a line number with its English text. Each constant below is a compile-time value whose
// string is a literal with static storage.
struct CatalogueText {
  int line;             // line number in every language's catalogue; kNoLine when none
  const char* english;  // the English line exactly, trailing spaces included
};

// Lies below every real line number, since lines count from 0; none of the constants in this file
// uses it.
inline constexpr int kNoLine = -1;

namespace StyleText {

// Family headings. Line 86 doubles the ampersand; it is shown as one.
inline constexpr CatalogueText PencilHeading{81, "Pencil sketch effects"};
inline constexpr CatalogueText PenAndInkHeading{86, "Pen && Ink sketch effects"};
// Each heading's number sits just before its family's entries. For example, painting is 88 and
// Painting 1..7 are 89..95; pencil is 81 with 82..85, and stylized is 96 with 97..100.
inline constexpr CatalogueText PaintingHeading{88, "Painting effects"};
inline constexpr CatalogueText StylizedHeading{96, "Stylized effects"};
inline constexpr CatalogueText MiscellaneousHeading{101, "Miscellaneous effects"};
inline constexpr CatalogueText NoEffectHeading{105, "No effect"};

// Entry names that stand on a line of their own, and the bases of derived names.
inline constexpr CatalogueText PencilSketch1{82, "Pencil sketch 1"};
// Entry names keep a single ampersand, unlike PenAndInkHeading, so they are shown as written.
inline constexpr CatalogueText PencilSketch2{83, "Pencil sketch 2 (b&w)"};
inline constexpr CatalogueText PencilSketch3{84, "Pencil sketch 3 (color)"};
inline constexpr CatalogueText OilPastelSketch{85, "Oil pastel sketch (color)"};
inline constexpr CatalogueText PenAndInkSketch1{87, "Pen & Ink sketch 1"};
inline constexpr CatalogueText Painting1{89, "Painting 1 (watercolor)"};
inline constexpr CatalogueText Painting2{90, "Painting 2 (brushstrokes)"};
inline constexpr CatalogueText Painting3{91, "Painting 3 (median + bilateral filter)"};
inline constexpr CatalogueText Painting4{92, "Painting 4 (brushstrokes)"};
inline constexpr CatalogueText Painting5{93, "Painting 5 (watercolor)"};
inline constexpr CatalogueText Painting6{94, "Painting 6 (oil painting)"};
inline constexpr CatalogueText Painting7{95, "Painting 7 (brushstrokes)"};
// Painting 8 breaks the run with 199, as do Emergence 206, LinearHalftoning 230 and Abstract 237.
// Their places in a family therefore do not follow from their numbers.
inline constexpr CatalogueText Painting8{199, "Painting 8 (expressive brushstrokes)"};
inline constexpr CatalogueText Pixelation{97, "Pixelation"};
inline constexpr CatalogueText ColoredDots{98, "Colored dots"};
inline constexpr CatalogueText Cartoon1{99, "Cartoon 1"};
inline constexpr CatalogueText Cartoon2{100, "Cartoon 2"};
inline constexpr CatalogueText Emergence{206, "Emergence"};
inline constexpr CatalogueText LinearHalftoning{230, "Linear halftoning"};
inline constexpr CatalogueText Abstract{237, "Abstract"};
// The miscellaneous entries take 102..104, right after heading 101. The no-effect entry takes 106,
// right after heading 105.
inline constexpr CatalogueText VivifyPhoto{102, "Vivify photo"};
inline constexpr CatalogueText VintagePhoto{103, "Vintage photo"};
inline constexpr CatalogueText MergeSourceAndResult{104, "Merge source and result images"};
inline constexpr CatalogueText FrameTextureAndTextOnly{106, "Frame, texture and text only"};

// Parameter names.
inline constexpr CatalogueText EdgeThreshold{43, "Edge threshold"};
// Parameter names run without gaps over 43..74, from EdgeThreshold to SepiaColoring. The colour
// adjustments then take 159..162, and 200, 228 and 231 stand alone.
inline constexpr CatalogueText EdgeIntensity{44, "Edge intensity"};
inline constexpr CatalogueText ColorIntensity{45, "Color intensity"};
inline constexpr CatalogueText DarkenLighten{46, "Darken/Lighten"};
inline constexpr CatalogueText LevelOfContrast{47, "Level of contrast"};
inline constexpr CatalogueText StrokeLength{48, "Stroke length"};
// The trailing space belongs to the English line and must stay. ContrastEnhancement, Luminosity,
// Contrast and BlurSharpen carry one too.
inline constexpr CatalogueText ColorBlending{49, "Color blending "};
inline constexpr CatalogueText StrengthOfEffect{50, "Strength of effect"};
inline constexpr CatalogueText PrecisionOfPaintbrush{51, "Precision of paintbrush"};
inline constexpr CatalogueText SizeOfPaintbrush{52, "Size of paintbrush"};
inline constexpr CatalogueText ContrastEnhancement{53, "Contrast enhancement "};
inline constexpr CatalogueText ImageSimplification{54, "Image simplification"};
inline constexpr CatalogueText BrushstrokesIntensity{55, "Brushstrokes intensity"};
inline constexpr CatalogueText LevelOfAbstraction{56, "Level of abstraction"};
inline constexpr CatalogueText NumberOfSquares{57, "Number of squares"};
inline constexpr CatalogueText MinimumSquareSize{58, "Minimum square size"};
inline constexpr CatalogueText MaximumSquareSize{59, "Maximum square size"};
inline constexpr CatalogueText NumberOfCircles{60, "Number of circles"};
inline constexpr CatalogueText MinimumRadius{61, "Minimum radius"};
inline constexpr CatalogueText MaximumRadius{62, "Maximum radius"};
inline constexpr CatalogueText BlendingIntensity{63, "Blending intensity"};
inline constexpr CatalogueText MinimumBrushSize{64, "Minimum brush size"};
inline constexpr CatalogueText MaximumBrushSize{65, "Maximum brush size"};
inline constexpr CatalogueText NumberOfBrushstrokes{66, "Number of brushstrokes"};
inline constexpr CatalogueText BrushstrokePrecision{67, "Brushstroke precision"};
inline constexpr CatalogueText MinimumStrokeSize{68, "Minimum stroke size"};
inline constexpr CatalogueText MaximumStrokeSize{69, "Maximum stroke size"};
inline constexpr CatalogueText NumberOfIterations{70, "Number of iterations"};
inline constexpr CatalogueText FilterPrecision{71, "Filter precision"};
inline constexpr CatalogueText BlurStrength{72, "Blur strength"};
inline constexpr CatalogueText OldPaperDefects{73, "Old paper defects"};
inline constexpr CatalogueText SepiaColoring{74, "Sepia coloring"};
// Luminosity, Contrast, Saturation and BlurSharpen make up the block 159..162.
inline constexpr CatalogueText Luminosity{159, "Luminosity "};
inline constexpr CatalogueText Contrast{160, "Contrast "};
inline constexpr CatalogueText Saturation{161, "Saturation"};
inline constexpr CatalogueText BlurSharpen{162, "Blur/Sharpen "};
inline constexpr CatalogueText LevelOfDetails{200, "Level of details"};
inline constexpr CatalogueText Multiplication{228, "Multiplication"};
inline constexpr CatalogueText Angle{231, "Angle"};

// Finishing options and the parameters window's commands.
inline constexpr CatalogueText SoftenEdges{76, "Soften edges"};
// The finishing options sit at 76..79 and the window's commands at 111..114. DontEraseBackground
// stands alone at 241.
inline constexpr CatalogueText TextureCaption{77, "Texture"};
inline constexpr CatalogueText AddFrame{78, "Add a frame"};
inline constexpr CatalogueText AddText{79, "Add text"};
inline constexpr CatalogueText DontEraseBackground{241, "Don't erase background"};
inline constexpr CatalogueText LoadParameters{111, "Load parameters"};
inline constexpr CatalogueText SaveParameters{112, "Save parameters"};
inline constexpr CatalogueText ResetParameters{113, "Reset parameters"};
// A file-dialog filter: the description before the vertical bar and the pattern after it are one
// catalogue line, so they are replaced together.
inline constexpr CatalogueText ParameterFileFilter{114, "Velloria parameter files (*.vlr)|*.vlr"};

}  // namespace StyleText
}  // namespace velloria
