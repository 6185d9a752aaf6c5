// Shared set-up of the caption tests: a QGuiApplication on the offscreen platform (fonts
// need one) and small picture helpers.
#pragma once

#include <QGuiApplication>

#include "imaging/bitmap.h"

namespace velloria::test {

inline void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "captions_test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

struct ChangedBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right, bottom inclusive
  int count = 0;
};

// The pixels where `after` differs from `before` (same size).
inline ChangedBox Changed(const Bitmap& before, const Bitmap& after) {
  ChangedBox box;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.colourAt(x, y) == after.colourAt(x, y)) continue;
      ++box.count;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

}  // namespace velloria::test
