// The easel, its canvas and the crossed pencil and brush, as polygons in a 256-unit square.
#include "assets/app_icon.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace velloria {

namespace {

constexpr ColourValue kWoodDark = RgbColour(104, 62, 30);
constexpr ColourValue kWood = RgbColour(160, 100, 48);
constexpr ColourValue kWoodLight = RgbColour(196, 136, 72);
constexpr ColourValue kCanvasEdge = RgbColour(92, 84, 74);
constexpr ColourValue kCanvas = RgbColour(250, 246, 234);
constexpr ColourValue kSky = RgbColour(120, 184, 232);
constexpr ColourValue kSun = RgbColour(252, 196, 52);
constexpr ColourValue kHillFar = RgbColour(96, 164, 88);
constexpr ColourValue kHillNear = RgbColour(52, 124, 64);
constexpr ColourValue kPencilBody = RgbColour(244, 182, 36);
constexpr ColourValue kPencilStripe = RgbColour(214, 146, 20);
constexpr ColourValue kPencilWood = RgbColour(236, 200, 150);
constexpr ColourValue kGraphite = RgbColour(52, 52, 60);
constexpr ColourValue kFerrule = RgbColour(176, 180, 188);
constexpr ColourValue kEraser = RgbColour(236, 120, 128);
constexpr ColourValue kBrushHandle = RgbColour(176, 40, 48);
constexpr ColourValue kBristles = RgbColour(84, 60, 40);
constexpr ColourValue kPaint = RgbColour(40, 96, 200);
constexpr ColourValue kOutline = RgbColour(40, 32, 28);

VectorShape Polygon(std::vector<ShapePoint> outline, ColourValue colour) {
  return VectorShape{std::move(outline), colour, 255};
}

VectorShape Rectangle(double left, double top, double right, double bottom, ColourValue colour) {
  return Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour);
}

// Spaces 40 points evenly round the centre, 9 degrees apart, starting at angle 0 and turning
// towards positive y. The sun at (170, 78) with radius 16 starts at (186, 78) and reaches (170,
// 94) at the tenth point.
VectorShape Circle(double cx, double cy, double radius, ColourValue colour) {
  std::vector<ShapePoint> outline;
  constexpr int kCorners = 40;
  for (int i = 0; i < kCorners; ++i) {
    const double angle = 2 * std::numbers::pi * i / kCorners;
    outline.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return Polygon(std::move(outline), colour);
}

// A leg of the easel: a band from (topX, topY) to (bottomX, bottomY), `width` wide.
VectorShape Leg(double topX, double topY, double bottomX, double bottomY, double width,
                ColourValue colour) {
  // The top and bottom edges stay horizontal and are each `width` wide, centred on the given x
  // values. Leg(118, 24, 50, 246, 16) spans x 110..126 at y 24 and x 42..58 at y 246.
  return Polygon({{topX - width / 2, topY},
                  {topX + width / 2, topY},
                  {bottomX + width / 2, bottomY},
                  {bottomX - width / 2, bottomY}},
                 colour);
}

// Places points given along a tool (u from its back end towards its tip, v across it) on
// the line from `back` to `tip`.
class ToolAxis {
 public:
  // along_ is the unit vector from back to tip, so u and v are measured in drawing units. Back and
  // tip must differ, or the length here is zero.
  ToolAxis(ShapePoint back, ShapePoint tip) : back_(back) {
    const double dx = tip.x - back.x, dy = tip.y - back.y;
    const double length = std::hypot(dx, dy);
    along_ = {dx / length, dy / length};
  }
  ShapePoint At(double u, double v) const {
    // Moves u along along_ and v along its perpendicular (-along_.y, along_.x). For the pencil,
    // along_ ≈ (-0.913, -0.408), so At(0, 10) ≈ (240.1, 228.9).
    return {back_.x + along_.x * u - along_.y * v, back_.y + along_.y * u + along_.x * v};
  }
  // The band between u0 and u1, half-widths w0 at u0 and w1 at u1 (w1 = 0 makes a point).
  VectorShape Band(double u0, double w0, double u1, double w1, ColourValue colour) const {
    // Goes up one side from u0 to u1 and back down the other. When w1 is 0 both tip corners would
    // be the same point, so only one is added and the band becomes a triangle.
    std::vector<ShapePoint> outline = {At(u0, -w0), At(u1, -w1)};
    if (w1 > 0) outline.push_back(At(u1, w1));
    outline.push_back(At(u0, w0));
    return Polygon(std::move(outline), colour);
  }

 private:
  ShapePoint back_;
  ShapePoint along_;
};

void AddEasel(std::vector<VectorShape>& shapes) {
  shapes.push_back(Leg(128, 30, 128, 242, 12, kWoodDark));  // the back leg
  // Each front leg gets a 16-wide outline band and then a 10-wide wood band on the same centre
  // line. When later shapes cover earlier ones, this leaves a 3-unit rim on each side.
  shapes.push_back(Leg(118, 24, 50, 246, 16, kOutline));
  shapes.push_back(Leg(118, 24, 50, 246, 10, kWood));
  shapes.push_back(Leg(138, 24, 206, 246, 16, kOutline));
  shapes.push_back(Leg(138, 24, 206, 246, 10, kWood));
  shapes.push_back(Rectangle(116, 14, 140, 34, kOutline));  // the clamp holding the canvas
  shapes.push_back(Rectangle(119, 17, 137, 31, kWoodLight));
}

// The nested rectangles step inwards: the edge spans x 34..222, the canvas is 5 units inside it
// and the sky 9 units further in. Both hills close along the sky's own left, right and bottom
// lines (48, 208, 152).
void AddCanvas(std::vector<VectorShape>& shapes) {
  shapes.push_back(Rectangle(34, 30, 222, 166, kCanvasEdge));
  shapes.push_back(Rectangle(39, 35, 217, 161, kCanvas));
  shapes.push_back(Rectangle(48, 44, 208, 152, kSky));
  shapes.push_back(Circle(170, 78, 16, kSun));
  shapes.push_back(Polygon({{48, 120},
                            {76, 102},
                            {104, 96},
                            {132, 108},
                            {160, 98},
                            {188, 88},
                            {208, 94},
                            {208, 152},
                            {48, 152}},
                           kHillFar));
  shapes.push_back(
      Polygon({{48, 136}, {84, 120}, {122, 118}, {160, 128}, {208, 122}, {208, 152}, {48, 152}},
              kHillNear));
  // The ledge the canvas stands on.
  shapes.push_back(Rectangle(24, 164, 232, 182, kOutline));
  // The ledge's top at y 164 lies above the canvas edge's bottom at 166, so the two overlap.
  shapes.push_back(Rectangle(28, 167, 228, 179, kWoodLight));
}

void AddPencil(std::vector<VectorShape>& shapes) {
  const ToolAxis pencil({236, 238}, {84, 170});
  // Recomputes the axis length, about 166.5, because ToolAxis keeps only the unit direction. The
  // bands below are placed from the back end at u = 0.
  const double length = std::hypot(236 - 84, 238 - 170);
  shapes.push_back(pencil.Band(-3, 13, length - 28, 13, kOutline));
  // Starts at length - 32, 4 units before the first outline band ends, so the two outlines meet
  // without a gap. It runs 4 units past the graphite point.
  shapes.push_back(pencil.Band(length - 32, 13, length + 4, 0, kOutline));
  shapes.push_back(pencil.Band(0, 10, 16, 10, kEraser));
  shapes.push_back(pencil.Band(16, 10, 30, 10, kFerrule));
  shapes.push_back(pencil.Band(30, 10, length - 30, 10, kPencilBody));
  shapes.push_back(pencil.Band(30, 3, length - 30, 3, kPencilStripe));
  // The wood cone narrows from half-width 10 to 3.3, the width the graphite point then starts
  // from.
  shapes.push_back(pencil.Band(length - 30, 10, length - 10, 3.3, kPencilWood));
  shapes.push_back(pencil.Band(length - 10, 3.3, length, 0, kGraphite));
}

// This axis is about 171.2 long. The handle widens from half-width 7 to 9, and the bristles at 10
// stand out past the ferrule's 9.
void AddBrush(std::vector<VectorShape>& shapes) {
  const ToolAxis brush({20, 238}, {178, 172});
  const double length = std::hypot(178 - 20, 172 - 238);
  shapes.push_back(brush.Band(-3, 10, length - 40, 13, kOutline));
  shapes.push_back(brush.Band(length - 42, 13, length + 4, 0, kOutline));
  shapes.push_back(brush.Band(0, 7, length - 50, 9, kBrushHandle));
  shapes.push_back(brush.Band(length - 50, 9, length - 34, 9, kFerrule));
  shapes.push_back(brush.Band(length - 34, 10, length - 16, 8, kBristles));
  shapes.push_back(brush.Band(length - 16, 8, length, 0, kPaint));  // the wet tip
}

// The canvas follows the easel and the pencil follows the brush. Where later shapes cover earlier
// ones, the canvas hides the tops of the legs and the pencil lies over the brush where they cross.
// An extent of 256 matches the coordinates used above.
VectorPicture MakeAppIcon() {
  VectorPicture picture;
  picture.extent = 256;
  AddEasel(picture.shapes);
  AddCanvas(picture.shapes);
  AddBrush(picture.shapes);
  AddPencil(picture.shapes);
  return picture;
}

}  // namespace

const VectorPicture& AppIconPicture() {
  // A function-local static is built on the first call, with initialisation guarded by the
  // language. The returned reference stays valid for the rest of the program.
  static const VectorPicture picture = MakeAppIcon();
  return picture;
}

Bitmap RenderAppIcon(int size) { return RenderVectorPicture(AppIconPicture(), size); }

std::string AppIconSvg() { return VectorPictureSvg(AppIconPicture(), "Velloria"); }

}  // namespace velloria
