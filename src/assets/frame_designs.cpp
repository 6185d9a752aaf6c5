// The designs of the program's frame pictures: profiles and finishes for the renderer of
// frame_moulding.h.
#include "assets/frame_art.h"
#include "assets/frame_moulding.h"

namespace velloria {
namespace {

using art::Finish;
using art::FrameDesign;
using art::Ornament;
using art::ProfileBand;
using art::Shape;
using art::Surface;

const Finish kGold{Surface::Gilt, {214, 168, 82}, {120, 78, 30}};
const Finish kPaleGold{Surface::Gilt, {222, 190, 120}, {140, 100, 50}};
const Finish kSilverLeaf{Surface::Silver, {196, 196, 192}, {92, 90, 86}};
const Finish kWalnut{Surface::Wood, {112, 74, 46}, {52, 32, 20}, 1.0f};
const Finish kOak{Surface::Wood, {196, 152, 98}, {128, 90, 52}, 1.4f};
const Finish kMahogany{Surface::Wood, {128, 52, 34}, {62, 22, 14}, 0.9f};
const Finish kCherry{Surface::Wood, {160, 82, 50}, {92, 42, 24}, 1.1f};
const Finish kBarnwood{Surface::Wood, {134, 120, 104}, {66, 58, 50}, 2.2f};
const Finish kEbony{Surface::Wood, {44, 36, 32}, {14, 12, 11}, 0.7f};
const Finish kCream{Surface::Paint, {236, 226, 200}, {200, 190, 170}};
const Finish kGreyPaint{Surface::WornPaint, {178, 180, 178}, {96, 72, 52}};
const Finish kLacquer{Surface::Lacquer, {26, 24, 24}, {10, 10, 10}};
const Finish kIvoryMat{Surface::Mat, {238, 232, 212}, {238, 232, 212}};
const Finish kWhiteMat{Surface::Mat, {244, 243, 236}, {244, 243, 236}};
const Finish kMatCore{Surface::Mat, {252, 250, 242}, {252, 250, 242}};

// Picture frames: a 24-bit render around a white opening, with the moulding kept below the
// opening's lightness.
Bitmap Picture(FrameDesign design) { return art::RenderFrame(design, false); }

// Each band reads width, shape, height at its outer side, amount, finish index, then an optional
// ornament and period; the last value seeds the noise. Widths are shares that the renderer
// rescales by their sum, here 1.0, so at a moulding of 230 the leafy cove is 0.34 * 230 = 78.2 px
// wide.
FrameDesign GiltOrnate(int w, int h, int moulding) {
  return {w,
          h,
          moulding,
          {kGold},
          {{0.08f, Shape::Slope, 0, 26, 0},
           {0.22f, Shape::Round, 26, 22, 0, Ornament::EggAndDart, 46},
           {0.06f, Shape::Flat, 30, 0, 0},
           {0.34f, Shape::Cove, 40, 16, 0, Ornament::Leaves, 120},
           {0.12f, Shape::Round, 22, 10, 0, Ornament::Beads, 22},
           {0.10f, Shape::Slope, 22, 8, 0},
           {0.08f, Shape::Round, 8, 5, 0}},
          101};
}

// Walnut, Cherry and SilverRope each serve both a picture frame and a transparent custom frame.
// With the same seed, both draw the same noise tiles; only the size differs. Finish 1 here is the
// pale gold of the narrow rounded lip.
FrameDesign Walnut(int w, int h, int moulding) {
  return {w,
          h,
          moulding,
          {kWalnut, kPaleGold},
          {{0.22f, Shape::Round, 0, 30, 0},
           {0.48f, Shape::Slope, 24, 18, 0},
           {0.08f, Shape::Round, 16, 6, 1},
           {0.22f, Shape::Slope, 16, 2, 0}},
          103};
}

FrameDesign SilverRope(int w, int h, int moulding) {
  return {w,
          h,
          moulding,
          {kSilverLeaf},
          {{0.14f, Shape::Round, 0, 22, 0},
           {0.30f, Shape::Round, 20, 18, 0, Ornament::Rope, 36},
           {0.34f, Shape::Cove, 30, 12, 0},
           {0.10f, Shape::Round, 14, 6, 0, Ornament::Beads, 18},
           {0.12f, Shape::Slope, 14, 2, 0}},
          106};
}

// Two large rounded bands separated by small coves give the double moulding.
FrameDesign Cherry(int w, int h, int moulding) {
  return {w,
          h,
          moulding,
          {kCherry},
          {{0.25f, Shape::Round, 0, 30, 0},
           {0.08f, Shape::Cove, 24, 8, 0},
           {0.30f, Shape::Round, 18, 22, 0},
           {0.12f, Shape::Cove, 14, 6, 0},
           {0.25f, Shape::Slope, 14, 2, 0}},
          114};
}

}  // namespace

Bitmap MakeFrameGiltOrnate() { return Picture(GiltOrnate(1600, 1200, 230)); }

Bitmap MakeFramePaintedCream() {
  return Picture({1500,
                  1125,
                  180,
                  {kCream},
                  {{0.30f, Shape::Round, 0, 34, 0},
                   {0.35f, Shape::Cove, 30, 12, 0},
                   {0.12f, Shape::Round, 18, 8, 0},
                   {0.23f, Shape::Slope, 18, 4, 0}},
                  102});
}

Bitmap MakeFrameWalnut() { return Picture(Walnut(1600, 1200, 210)); }

// Finishes 2 and 3 are the ivory mat and its lighter core. The wide Flat band is the mat, and the
// last Slope from 2 to -6 dips below it, reading as the bevelled cut of the mat's window.
Bitmap MakeFrameEbonyMat() {
  return Picture({1800,
                  1350,
                  300,
                  {kEbony, kGold, kIvoryMat, kMatCore},
                  {{0.26f, Shape::Round, 0, 26, 0},
                   {0.07f, Shape::Slope, 24, 12, 0},
                   {0.04f, Shape::Round, 10, 5, 1},
                   {0.58f, Shape::Flat, 2, 0, 2},
                   {0.05f, Shape::Slope, 2, -6, 3}},
                  104});
}

Bitmap MakeFrameOak() {
  return Picture({1500,
                  1125,
                  170,
                  {kOak},
                  {{0.15f, Shape::Round, 0, 18, 0},
                   {0.60f, Shape::Cove, 22, 10, 0},
                   {0.25f, Shape::Slope, 22, 4, 0}},
                  105});
}

Bitmap MakeFrameSilverRope() { return Picture(SilverRope(1600, 1200, 200)); }

// The same mat layout as the ebony design with one finish fewer: lacquer, white mat, core.
Bitmap MakeFrameGalleryMat() {
  return Picture({1600,
                  1200,
                  270,
                  {kLacquer, kWhiteMat, kMatCore},
                  {{0.20f, Shape::Round, 0, 20, 0},
                   {0.05f, Shape::Slope, 18, 8, 0},
                   {0.70f, Shape::Flat, 2, 0, 1},
                   {0.05f, Shape::Slope, 2, -6, 2}},
                  107});
}

Bitmap MakeFrameGreyPainted() {
  return Picture({1400,
                  1050,
                  170,
                  {kGreyPaint},
                  {{0.35f, Shape::Round, 0, 24, 0},
                   {0.40f, Shape::Slope, 22, 10, 0},
                   {0.25f, Shape::Round, 10, 6, 0}},
                  108});
}

// Its beads and last slope use finish 1, the gold inner lip. A Beads period of 20 on a band of
// 0.10 * 220 = 22 px gives beads of radius 0.46 * 20 = 9.2 px.
Bitmap MakeFrameMahogany() {
  return Picture({1600,
                  1200,
                  220,
                  {kMahogany, kGold},
                  {{0.18f, Shape::Round, 0, 26, 0},
                   {0.52f, Shape::Cove, 28, 14, 0},
                   {0.10f, Shape::Round, 20, 8, 1, Ornament::Beads, 20},
                   {0.20f, Shape::Slope, 18, 3, 1}},
                  110});
}

Bitmap MakeFrameBlackLacquer() {
  return Picture({1500,
                  1125,
                  190,
                  {kLacquer, kGold},
                  {{0.40f, Shape::Round, 0, 34, 0},
                   {0.35f, Shape::Slope, 30, 14, 0},
                   {0.12f, Shape::Round, 12, 8, 1, Ornament::Beads, 16},
                   {0.13f, Shape::Slope, 12, 2, 1}},
                  111});
}

// Nearly flat: the 0.80 Flat band at height 10 carries the weathered grain, with no ornament.
Bitmap MakeFrameBarnwood() {
  return Picture({1600,
                  1200,
                  200,
                  {kBarnwood},
                  {{0.10f, Shape::Round, 0, 8, 0},
                   {0.80f, Shape::Flat, 10, 0, 0},
                   {0.10f, Shape::Slope, 10, 2, 0}},
                  112});
}

Bitmap MakeFrameGiltMat() {
  return Picture({1700,
                  1275,
                  290,
                  {kGold, kIvoryMat, kMatCore},
                  {{0.12f, Shape::Round, 0, 18, 0},
                   {0.10f, Shape::Round, 16, 10, 0, Ornament::Beads, 18},
                   {0.05f, Shape::Slope, 16, 4, 0},
                   {0.68f, Shape::Flat, 2, 0, 1},
                   {0.05f, Shape::Slope, 2, -6, 2}},
                  113});
}

Bitmap MakeFrameCherry() { return Picture(Cherry(1600, 1200, 230)); }

// Custom frames pass true: the picture is 32-bit, the opening pixels are never written, the
// moulding's alpha is 255, and the blue limit of picture frames does not apply.
Bitmap MakeTransparentFramePortrait() { return art::RenderFrame(Walnut(2100, 2500, 300), true); }
Bitmap MakeTransparentFrameLandscape() { return art::RenderFrame(Cherry(2439, 2024, 300), true); }
Bitmap MakeTransparentFrameSquare() { return art::RenderFrame(SilverRope(2030, 2058, 280), true); }

}  // namespace velloria
