// The page miniature of the print preview: a white page with its shadow and the drawing
// stretched into its place, cut at the page's edges.
#pragma once

#include <QImage>
#include <QWidget>

#include "engine/print_layout.h"

namespace velloria {

class PageMiniature : public QWidget {
 public:
  // The widget's offset from the page's top left, leaving room for the shadow.
  static constexpr int kShadowOffset = 7;

  explicit PageMiniature(QWidget* parent);
  // `page` in the parent's coordinates; `picture` relative to the page. A null drawing or an
  // empty page shows nothing.
  void showPage(const PixelRect& page, const PixelRect& picture, const QImage* drawing);
  const PixelRect& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PixelRect page_;
  PixelRect picture_;
  const QImage* drawing_ = nullptr;
};

}  // namespace velloria
