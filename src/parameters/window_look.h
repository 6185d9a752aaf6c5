// The colours and fonts of the drawing-parameters window, in one place.
#pragma once

#include <QColor>
#include <QFont>

namespace velloria::look {

inline const QColor kWindowColour{69, 69, 69};     // the window's background
inline const QColor kPanelColour{35, 35, 35};      // family stack, parameter panel, option bar
inline const QColor kDrawColour{76, 195, 255};     // the Draw! panel, the knob pointer
inline const QColor kDrawHoverColour{67, 67, 67};  // the Draw! panel under the mouse
inline const QColor kHoverRowColour{3, 120, 208};  // entry list row under the mouse
inline const QColor kHoverTextColour{233, 233, 233};
inline const QColor kEntryTextColour{217, 217, 217};
inline const QColor kRefusedTextColour{137, 137, 137};  // merge entry while sizes differ
inline const QColor kSilver{192, 192, 192};
inline const QColor kGray{128, 128, 128};

// Window font: Segoe UI 16 pixels, or the nearest sans-serif face the system has.
inline QFont WindowFont() {
  QFont font(QStringLiteral("Segoe UI"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(16);
  return font;
}

}  // namespace velloria::look
