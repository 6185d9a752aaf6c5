/*
 * Draws one print-preview page as a widget laid over the page rectangle. showPage stores the page,
 * the picture rectangle and a borrowed drawing, and sizes the widget to include the shadow margin.
 * paintEvent paints the shadow, the white page and the stretched drawing clipped to the page.
 */
#include "app/page_miniature.h"

#include <QPainter>

namespace velloria {

PageMiniature::PageMiniature(QWidget* parent) : QWidget(parent) {
  setObjectName("PageMiniature");
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageMiniature::showPage(const PixelRect& page, const PixelRect& picture,
                             const QImage* drawing) {
  page_ = page;
  picture_ = picture;
  drawing_ = drawing;
  // A zero or negative width or height hides the widget.
  setVisible(page.width > 0 && page.height > 0);
  setGeometry(page.x, page.y, page.width + kShadowOffset, page.height + kShadowOffset);
  update();
}

void PageMiniature::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect page(0, 0, page_.width, page_.height);
  p.fillRect(page.translated(kShadowOffset, kShadowOffset), QColor(35, 35, 35));
  p.fillRect(page, Qt::white);
  if (drawing_ == nullptr || drawing_->isNull()) return;
  p.setClipRect(page);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(picture_.x, picture_.y, picture_.width, picture_.height), *drawing_);
}

}  // namespace velloria
