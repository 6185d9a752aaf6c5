// The drawing-parameters window's own pictures, drawn with QPainter: the option pictograms,
// check marks, family arrows, zoom pictograms, the Draw! picture, the MAX pictogram, the
// texture knob's dial and the preview's inner shadow.
#pragma once

#include <QPixmap>

class QPainter;
class QRect;

namespace velloria::pictograms {

// 24 x 24 option pictograms.
QPixmap Soften();
QPixmap Frame();
QPixmap Texture();
QPixmap AddText();
QPixmap EraseBackground(bool enabled);
QPixmap Script();
// 14 x 14 check mark shown under an option that is on.
QPixmap CheckMark(bool enabled);
// 24 x 24 magnifier with a plus (zoom in) or a minus.
QPixmap Zoom(bool zoomIn);
// 12 x 12 family arrows: RightTriangle (closed) and DownTriangle (open).
QPixmap FamilyArrow(bool open);
// 10 x 10 arrow drawn at the left of every entry row (RightPicto).
QPixmap RowArrow();
// 32 x 32 pencil beside the Draw! caption.
QPixmap DrawPicture();
// 12 x 12 MAX pictogram beside a value label that offers the shortcut.
QPixmap MaxShortcut();
// 128 x 128 dial of the texture knob, without its pointer.
QPixmap KnobDial();
// Darkens the inside edges of `area` (the shadow laid over the preview).
void PaintInnerShadow(QPainter& painter, const QRect& area);

}  // namespace velloria::pictograms
