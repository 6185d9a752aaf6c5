/*
 * Switches the whole application between four colour schemes on the Fusion style. Skins 1 and 3
 * are dark palettes built from scratch with one shared text colour. Skins 2 and 4 adjust the
 * current style's standard light palette. Any other number leaves the look unchanged and returns
 * false.
 */
#include "app/window_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace velloria {

namespace {

QPalette DarkPalette(QColor window, QColor base, QColor accent) {
  QPalette p;
  const QColor text(225, 225, 225);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window.lighter(115));
  p.setColor(QPalette::ToolTipBase, QColor(0xED, 0xED, 0xED));
  p.setColor(QPalette::ToolTipText, QColor(30, 30, 30));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window.lighter(120));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Highlight, accent);
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Link, accent);
  p.setColor(QPalette::PlaceholderText, QColor(130, 130, 130));
  // Disabled text in all three text roles turns mid grey, so greyed commands stand apart from the
  // light normal text.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, QColor(110, 110, 110));
  }
  return p;
}

QPalette LightPalette(QColor accent) {
  // Starts from the standard palette of the style in force at this call, so only the window,
  // highlight and tooltip colours differ from it.
  QPalette p = QApplication::style()->standardPalette();
  p.setColor(QPalette::Window, QColor(240, 240, 240));
  p.setColor(QPalette::Highlight, accent);
  p.setColor(QPalette::ToolTipBase, QColor(0xED, 0xED, 0xED));
  return p;
}

}  // namespace

bool ApplyWindowStyle(int skinNumber) {
  const QColor blue(76, 195, 255);
  QPalette palette;
  switch (skinNumber) {
    case 1:
      palette = DarkPalette(QColor(50, 50, 50), QColor(40, 40, 40), blue);
      break;
    case 2:
      palette = LightPalette(QColor(60, 150, 110));
      break;
    case 3:
      palette = DarkPalette(QColor(43, 43, 43), QColor(35, 35, 35), blue);
      break;
    case 4:
      palette = LightPalette(blue);
      break;
    default:
      return false;
  }
  // The style is set first and the palette second, so the chosen palette is the one left in force.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(palette);
  return true;
}

}  // namespace velloria
