/*
 * Draws the icon pictures as line art with QPainter. IconPicture sets up a transparent square
 * pixmap and scales the painter so all drawing works in a 32 x 32 space. It picks a round-capped
 * pen 2 units wide, coloured by the look, and hands over to DrawIcon, which chooses the shape by
 * index. The brush is cleared, so shapes are outlines only. Magnifier and Arrow serve the zoom and
 * undo/redo indices, and an index outside 1..17 leaves the pixmap transparent.
 */
#include "app/icon_art.h"

#include <QPainter>
#include <QPainterPath>

namespace velloria {

namespace {

// Normal leaves the switch and gets the light grey below, which also covers any value not listed.
QColor InkOf(IconLook look) {
  switch (look) {
    case IconLook::Highlighted:
      return QColor(76, 195, 255);
    case IconLook::Disabled:
      return QColor(95, 95, 95);
    case IconLook::Negative:
      return QColor(40, 40, 40);
    case IconLook::Normal:
      break;
  }
  return QColor(215, 215, 215);
}

// The lens and handle are shared; minus draws the horizontal bar and plus draws it too, then adds
// the vertical bar.
void Magnifier(QPainter& p, bool plus, bool minus) {
  p.drawEllipse(QRectF(5, 5, 15, 15));
  p.drawLine(QPointF(18, 18), QPointF(27, 27));
  if (minus || plus) p.drawLine(QPointF(8.5, 12.5), QPointF(16.5, 12.5));
  if (plus) p.drawLine(QPointF(12.5, 8.5), QPointF(12.5, 16.5));
}

void Arrow(QPainter& p, bool back) {
  // A curved arrow: an arc with a head, mirrored for redo.
  p.save();
  if (!back) {
    // Mirrors around x = 16: translating by 32 and then scaling x by -1 maps x to 32 - x, so the
    // arc's start at x 8 lands at x 24.
    p.translate(32, 0);
    p.scale(-1, 1);
  }
  QPainterPath arc;
  arc.moveTo(8, 14);
  arc.cubicTo(12, 6, 26, 6, 26, 16);
  arc.cubicTo(26, 23, 20, 26, 14, 26);
  p.drawPath(arc);
  QPainterPath head;
  head.moveTo(4, 9);
  head.lineTo(10, 17);
  head.lineTo(13, 8);
  p.drawPath(head);
  // restore undoes the mirror, so later drawing on the same painter is not flipped.
  p.restore();
}

// Draws icon `index` on a 32 x 32 canvas.
void DrawIcon(QPainter& p, int index) {
  // Coordinates are in the 32-unit space set by IconPicture; 5 and 6 are the back and forward
  // arrows, 15 and 17 the minus and plus magnifiers.
  switch (index) {
    case 1:  // open: a folder
      p.drawPolyline(QPolygonF({{4, 25}, {4, 8}, {12, 8}, {15, 11}, {26, 11}, {26, 14}}));
      p.drawPolygon(QPolygonF({{4, 25}, {9, 14}, {29, 14}, {24, 25}}));
      break;
    case 2:  // save: a disk
      p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
      p.drawRect(QRectF(10, 5, 12, 7));
      p.drawRect(QRectF(9, 17, 14, 10));
      break;
    case 3:  // copy: two sheets
      p.drawRect(QRectF(5, 4, 15, 18));
      p.drawRect(QRectF(11, 10, 15, 18));
      break;
    case 4:  // paste: a clipboard
      p.drawRoundedRect(QRectF(6, 6, 20, 22), 2, 2);
      p.drawRect(QRectF(11, 3, 10, 6));
      p.drawLine(QPointF(10, 15), QPointF(22, 15));
      p.drawLine(QPointF(10, 20), QPointF(19, 20));
      break;
    case 5:
      Arrow(p, true);
      break;
    case 6:
      Arrow(p, false);
      break;
    case 7:  // crop: two corner brackets
      p.drawPolyline(QPolygonF({{9, 3}, {9, 23}, {29, 23}}));
      p.drawPolyline(QPolygonF({{3, 9}, {23, 9}, {23, 29}}));
      break;
    case 8:  // retouch: a brush
      p.drawLine(QPointF(27, 4), QPointF(14, 17));
      p.drawEllipse(QRectF(6, 17, 9, 9));
      break;
    case 9:  // parameters: three sliders
      for (int i = 0; i < 3; ++i) {
        const double y = 8 + i * 8;
        p.drawLine(QPointF(4, y), QPointF(28, y));
        p.drawEllipse(QPointF(8 + i * 8, y), 2.8, 2.8);
      }
      break;
    case 10:  // text: a letter T
      p.drawLine(QPointF(7, 7), QPointF(25, 7));
      p.drawLine(QPointF(16, 7), QPointF(16, 26));
      break;
    case 11:  // print: a printer
      p.drawRect(QRectF(5, 12, 22, 10));
      p.drawRect(QRectF(10, 5, 12, 7));
      p.drawRect(QRectF(10, 19, 12, 8));
      break;
    case 12:  // about: i in a circle
      p.drawEllipse(QRectF(4, 4, 24, 24));
      p.drawLine(QPointF(16, 14), QPointF(16, 23));
      p.drawPoint(QPointF(16, 9.5));
      break;
    case 13: {  // help: ? in a circle
      p.drawEllipse(QRectF(4, 4, 24, 24));
      QPainterPath q;
      q.moveTo(12, 12.5);
      q.cubicTo(12, 7, 21, 7, 20.5, 12.5);
      q.cubicTo(20, 16, 16, 15.5, 16, 19.5);
      p.drawPath(q);
      p.drawPoint(QPointF(16, 23.5));
      break;
    }
    case 14:  // donation: a cup
      p.drawPolyline(QPolygonF({{6, 12}, {8, 26}, {20, 26}, {22, 12}, {6, 12}}));
      // Qt arc angles are in sixteenths of a degree; starting at -90 degrees and sweeping 180
      // draws the right half of the ellipse, the cup's handle.
      p.drawArc(QRectF(19, 14, 8, 7), -90 * 16, 180 * 16);
      p.drawLine(QPointF(11, 4), QPointF(11, 9));
      p.drawLine(QPointF(16, 4), QPointF(16, 9));
      break;
    case 15:
      Magnifier(p, false, true);
      break;
    case 16: {  // 1:1
      // Changes the painter's font; each pixmap gets its own painter, so no other icon is
      // affected.
      QFont f = p.font();
      f.setPixelSize(13);
      f.setBold(true);
      p.setFont(f);
      p.drawRoundedRect(QRectF(3, 6, 26, 20), 3, 3);
      // The rounded box and the text share one rectangle, so the label sits centred inside the
      // box.
      p.drawText(QRectF(3, 6, 26, 20), Qt::AlignCenter, "1:1");
      break;
    }
    case 17:
      Magnifier(p, true, false);
      break;
    default:
      break;
  }
}

}  // namespace

QPixmap IconPicture(int index, int size, IconLook look) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Scales the 32-unit drawing to `size`; size 38 gives a factor of about 1.19, so the 2-unit pen
  // draws about 2.4 pixels wide.
  p.scale(size / 32.0, size / 32.0);
  QPen pen(InkOf(look), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  DrawIcon(p, index);
  return pixmap;
}

}  // namespace velloria
