/*
 * Draws the window's pictograms in code, each onto a new transparent square pixmap of its own size
 * (24 pixels for the option pictograms, smaller for marks and arrows, 128 for the knob dial),
 * antialiased and mostly in a light ink meant for a dark background. Every call paints and returns
 * a fresh pixmap, so callers that show one often should keep it. PaintInnerShadow is the
 * exception: it paints into the caller's painter, darkening the inside edges of a given area.
 */
#include "parameters/pictograms.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace velloria::pictograms {
namespace {

const QColor kInk{217, 217, 217};       // pictogram strokes on the dark bar
const QColor kDisabledInk{96, 96, 96};  // a pictogram whose option is not offered
// Shared accent: the landscape in Frame, the sheet tint in EraseBackground (same colour at alpha
// 110) and the MaxShortcut arrow.
const QColor kAccent{76, 195, 255};

// The fill is needed because a newly made QPixmap holds undefined pixels; every pictogram starts
// from this transparent square.
QPixmap Blank(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// Round caps and joins so short strokes end softly; widths are in pixels of the small square.
QPen Stroke(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

QPixmap Soften() {
  QPixmap pixmap = Blank(24);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Centred on the 24-pixel square with radius 11: full ink at the centre, alpha 200 at 55% of the
  // radius and transparent at the rim, so the disc drawn below fades out at its own edge.
  QRadialGradient glow(12, 12, 11);
  glow.setColorAt(0.0, kInk);
  glow.setColorAt(0.55, QColor(217, 217, 217, 200));
  glow.setColorAt(1.0, QColor(217, 217, 217, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(12, 12), 11, 11);
  return pixmap;
}

QPixmap Frame() {
  QPixmap pixmap = Blank(24);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Outer frame covers 2..22 by 3..21, inner picture 6..18 by 7..17; the hill's corners (6.5 to
  // 17.5, bottom 16.5) stay inside the inner one.
  p.setPen(Stroke(kInk, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2, 3, 20, 18));
  p.setPen(Stroke(kInk, 1));
  p.drawRect(QRectF(6, 7, 12, 10));
  // A small landscape inside the frame.
  QPainterPath hill;
  hill.moveTo(6.5, 16.5);
  hill.lineTo(10, 12);
  hill.lineTo(13, 15);
  hill.lineTo(15, 13);
  hill.lineTo(17.5, 16.5);
  hill.closeSubpath();
  p.fillPath(hill, kAccent);
  return pixmap;
}

QPixmap Texture() {
  QPixmap pixmap = Blank(24);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Stroke(kInk, 1.5));
  p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 3, 3);
  // Seven parallel diagonals, k = -12, -8, ..., 12; nothing clips them, so they cross the rounded
  // border and the pixmap edge cuts them, e.g. k = -12 runs from (-8, 20) to (8, 4).
  p.setPen(Stroke(QColor(217, 217, 217, 170), 1));
  for (int k = -12; k <= 12; k += 4) {
    p.drawLine(QPointF(4 + k, 20), QPointF(20 + k, 4));  // the grain of the paper
  }
  return pixmap;
}

QPixmap AddText() {
  QPixmap pixmap = Blank(24);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A letter T: thick bar at y 5 from x 5 to 19, stem at x 12 down to 20, then a thin foot from 9
  // to 15.
  p.setPen(Stroke(kInk, 3));
  p.drawLine(QPointF(5, 5), QPointF(19, 5));
  p.drawLine(QPointF(12, 5), QPointF(12, 20));
  p.setPen(Stroke(kInk, 1.5));
  p.drawLine(QPointF(9, 20), QPointF(15, 20));
  return pixmap;
}

QPixmap EraseBackground(bool enabled) {
  QPixmap pixmap = Blank(24);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The disabled look swaps the ink for kDisabledInk and the accent tint for a faint grey fill.
  const QColor ink = enabled ? kInk : kDisabledInk;
  // A painted sheet with a brush laying more paint over it.
  p.setPen(Stroke(ink, 1.5));
  p.setBrush(enabled ? QColor(76, 195, 255, 110) : QColor(96, 96, 96, 60));
  p.drawRect(QRectF(2.5, 9.5, 14, 12));
  p.setBrush(ink);
  QPainterPath brush;
  // The handle runs from the upper right corner down to the sheet's top right; the disc at (11.5,
  // 13.5) is its tip touching the painted sheet.
  brush.moveTo(21, 2);
  brush.lineTo(23, 4);
  brush.lineTo(14, 13);
  brush.lineTo(12, 11);
  brush.closeSubpath();
  p.drawPath(brush);
  p.drawEllipse(QPointF(11.5, 13.5), 2.2, 2.2);
  return pixmap;
}

QPixmap Script() {
  QPixmap pixmap = Blank(24);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Stroke(kInk, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 2, 2);
  // y takes 7, 12 and 17: three rows, each a dot and a line.
  for (int y = 7; y <= 17; y += 5) {
    p.drawEllipse(QPointF(8, y), 1, 1);
    p.drawLine(QPointF(11, y), QPointF(16.5, y));
  }
  return pixmap;
}

QPixmap CheckMark(bool enabled) {
  QPixmap pixmap = Blank(14);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // A 14-pixel disc, green when enabled and grey when not, under a white tick.
  p.setBrush(enabled ? QColor(46, 170, 80) : kDisabledInk);
  p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
  p.setPen(Stroke(Qt::white, 2));
  p.drawPolyline(QPolygonF({QPointF(3.5, 7.2), QPointF(6, 9.8), QPointF(10.5, 4.3)}));
  return pixmap;
}

QPixmap Zoom(bool zoomIn) {
  QPixmap pixmap = Blank(24);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The handle is drawn twice, 5 pixels of translucent black under 3 of white, so it keeps a dark
  // outline on a light preview.
  p.setPen(Stroke(QColor(0, 0, 0, 150), 5));
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
  p.setPen(Stroke(Qt::white, 3));
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
  p.setPen(Stroke(Qt::white, 2));
  p.setBrush(QColor(0, 0, 0, 120));
  p.drawEllipse(QPointF(10, 10), 7, 7);
  p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
  // The horizontal bar alone reads as minus; zoom in adds the vertical bar for a plus.
  if (zoomIn) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
  return pixmap;
}

QPixmap FamilyArrow(bool open) {
  QPixmap pixmap = Blank(12);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  // Open points down, closed points right.
  if (open) {
    p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(11, 3), QPointF(6, 10)}));
  } else {
    p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(10, 6), QPointF(3, 11)}));
  }
  return pixmap;
}

QPixmap RowArrow() {
  QPixmap pixmap = Blank(10);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Stroke(QColor(160, 160, 160), 1.6));
  p.drawPolyline(QPolygonF({QPointF(3, 1.5), QPointF(7, 5), QPointF(3, 8.5)}));
  return pixmap;
}

QPixmap DrawPicture() {
  QPixmap pixmap = Blank(32);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The shapes are drawn along the vertical axis and then turned 45 degrees about the centre; with
  // y pointing down, the tip at (0, 12) lands near (7.5, 24.5), lower left, and the body's end
  // near (25, 7).
  p.translate(16, 16);
  p.rotate(45);
  // A pencil lying from lower left to upper right: body, wooden cone, lead.
  p.setPen(Stroke(Qt::white, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(-3.5, -13, 7, 17));
  p.drawLine(QPointF(-3.5, -9), QPointF(3.5, -9));
  QPainterPath cone;
  cone.moveTo(-3.5, 4);
  cone.lineTo(3.5, 4);
  cone.lineTo(0, 12);
  cone.closeSubpath();
  p.drawPath(cone);
  // The lead is filled without a pen inside the last 3 units of the cone.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  QPainterPath lead;
  lead.moveTo(-1.3, 9);
  lead.lineTo(1.3, 9);
  lead.lineTo(0, 12);
  lead.closeSubpath();
  p.drawPath(lead);
  return pixmap;
}

QPixmap MaxShortcut() {
  QPixmap pixmap = Blank(12);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Stroke(kAccent, 1.6));
  p.drawLine(QPointF(2, 1.5), QPointF(10, 1.5));
  p.drawLine(QPointF(6, 4), QPointF(6, 11));
  p.drawPolyline(QPolygonF({QPointF(2.5, 7.5), QPointF(6, 4), QPointF(9.5, 7.5)}));
  return pixmap;
}

QPixmap KnobDial() {
  QPixmap pixmap = Blank(128);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Scale marks around the dial, then the raised dial itself.
  p.setPen(Stroke(QColor(150, 150, 150), 3));
  // 24 marks at 15 degrees each make the full circle, from radius 56 to 61, just outside the
  // dial's radius 52; save and restore undo each mark's translate and rotate.
  for (int mark = 0; mark < 24; ++mark) {
    p.save();
    p.translate(64, 64);
    p.rotate(mark * 15.0);
    p.drawLine(QPointF(56, 0), QPointF(61, 0));
    p.restore();
  }
  // The gradient's centre sits up and left of the dial's centre, so it looks lit from the upper
  // left; the darker disc of radius 17 is the hub.
  QRadialGradient body(QPointF(52, 48), 60);
  body.setColorAt(0.0, QColor(110, 110, 110));
  body.setColorAt(1.0, QColor(40, 40, 40));
  p.setPen(Stroke(QColor(20, 20, 20), 2));
  p.setBrush(body);
  p.drawEllipse(QPointF(64, 64), 52, 52);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(55, 55, 55));
  p.drawEllipse(QPointF(64, 64), 17, 17);
  return pixmap;
}

// Four bands, kDepth pixels deep, one along each inside edge, each fading from black at alpha 150
// on the edge to clear; where two bands meet at a corner they overlap and darken it more.
void PaintInnerShadow(QPainter& painter, const QRect& area) {
  constexpr int kDepth = 10;  // how far the shadow reaches into the picture
  const QColor dark(0, 0, 0, 150);
  const QColor clear(0, 0, 0, 0);
  const QRectF r(area);
  auto band = [&](QRectF strip, QPointF from, QPointF to) {
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, dark);
    gradient.setColorAt(1, clear);
    painter.fillRect(strip, gradient);
  };
  band(QRectF(r.left(), r.top(), r.width(), kDepth), r.topLeft(), r.topLeft() + QPointF(0, kDepth));
  band(QRectF(r.left(), r.top(), kDepth, r.height()), r.topLeft(),
       r.topLeft() + QPointF(kDepth, 0));
  // The bottom and right bands run their gradients from the outer edge inwards, so the dark side
  // always lies on the edge.
  band(QRectF(r.left(), r.bottom() - kDepth, r.width(), kDepth), QPointF(r.left(), r.bottom()),
       QPointF(r.left(), r.bottom() - kDepth));
  band(QRectF(r.right() - kDepth, r.top(), kDepth, r.height()), QPointF(r.right(), r.top()),
       QPointF(r.right() - kDepth, r.top()));
}

}  // namespace velloria::pictograms
