// The main window's views: shared zoom, panning with its glide, the icon bar, the context
// menus, the fullscreen view and cropping with the mouse.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWheelEvent>

#include "app/fullscreen_view.h"
#include "app/icon_art.h"
#include "app/icon_bar.h"
#include "app/main_window.h"
#include "app/picture_pane.h"
#include "app/view_rules.h"

namespace velloria {

namespace {
// A zoom icon or key held this long starts the continuous zoom; released sooner, it
// makes one step.
constexpr int kHeldZoomDelayMs = 300;
constexpr int kIconZoomTickMs = 10;
}  // namespace

PictureView* TForm1::sourceView() const { return pane1_->view(); }
PictureView* TForm1::drawingView() const { return pane2_->view(); }

void TForm1::connectViews() {
  for (PicturePane* pane : {pane1_, pane2_}) {
    PictureView* view = pane->view();
    view->setCursor(Qt::OpenHandCursor);
    connect(view, &PictureView::pressed, this,
            [this, view](Qt::MouseButton b, QPoint l, QPoint g) { onViewPressed(view, b, l, g); });
    connect(view, &PictureView::moved, this,
            [this, view](QPoint l, QPoint g) { onViewMoved(view, l, g); });
    connect(view, &PictureView::released, this,
            [this, view](Qt::MouseButton b, QPoint l, QPoint) { onViewReleased(view, b, l); });
    connect(view, &PictureView::doubleClicked, this,
            [this, view](QPoint) { onViewDoubleClicked(view); });
  }
  connect(iconBar_, &IconBar::iconPressed, this, &TForm1::onIconPressed);
  connect(iconBar_, &IconBar::iconReleased, this, &TForm1::onIconReleased);
  connect(iconBar_, &IconBar::zoomTyped, this, [this](int z) { setZoom(z); });
}

void TForm1::setZoom(int zoom) {
  zoom_ = ClampZoom(zoom);
  iconBar_->hideZoomEdit();
  if (!ctx_.Processing) applyZoomSizes();
  iconBar_->setZoomValue(zoom_);
}

void TForm1::applyZoomSizes() {
  const Workspace& ws = state_.ws;
  auto size = [this](PictureView* view, int w, int h) {
    const QSize old = view->size();
    const int nw = std::max(1, static_cast<int>(static_cast<int64_t>(w) * zoom_ / 100));
    const int nh = std::max(1, static_cast<int>(static_cast<int64_t>(h) * zoom_ / 100));
    view->setGeometry(view->x() - (nw - old.width()) / 2, view->y() - (nh - old.height()) / 2,
                      nw, nh);
  };
  size(sourceView(), ws.SourceWidth, ws.SourceHeight);
  size(drawingView(), ws.DrawingWidth, ws.DrawingHeight);
  BoundImages();
  pane1_->update();
  pane2_->update();
}

void TForm1::CenterImages() {
  if (ctx_.BrushMode) return;
  for (PicturePane* pane : {pane1_, pane2_}) {
    PictureView* v = pane->view();
    v->move(pane->width() / 2 - v->width() / 2, pane->height() / 2 - v->height() / 2);
    pane->update();
  }
}

void TForm1::BoundImages() {
  for (PicturePane* pane : {pane1_, pane2_}) {
    PictureView* v = pane->view();
    v->move(BoundOffset(v->x(), v->width(), pane->width()),
            BoundOffset(v->y(), v->height(), pane->height()));
    pane->update();
  }
}

int TForm1::FitZoomForPanes(bool atMost100) const {
  const Workspace& ws = state_.ws;
  if (pane2_->width() >= pane1_->width()) {
    return FitZoom(pane2_->width(), pane2_->height(), ws.DrawingWidth, ws.DrawingHeight,
                   atMost100);
  }
  return FitZoom(pane1_->width(), pane1_->height(), ws.SourceWidth, ws.SourceHeight, atMost100);
}

void TForm1::moveImages(int dx, int dy) {
  for (PictureView* v : {sourceView(), drawingView()}) v->move(v->x() + dx, v->y() + dy);
  BoundImages();
}

void TForm1::wheelEvent(QWheelEvent* event) {
  if (ctx_.BrushMode || ctx_.Processing) return;
  const int notches = event->angleDelta().y() / 120;
  if (notches != 0) setZoom(zoom_ + 2 * notches);
}

void TForm1::onViewPressed(PictureView* view, Qt::MouseButton button, QPoint local,
                           QPoint global) {
  if (cropMode_) {
    if (button != Qt::LeftButton) return;
    selecting_ = true;
    cropView_ = view;
    cropPress_ = local;
    return;
  }
  if (button == Qt::LeftButton) {
    if (form7_->isShownOrClosing()) return;
    if (view == drawingView() && ctx_.BrushMode) return;
    panning_ = true;
    velocity_ = {};
    lastPointer_ = global;
    view->setCursor(Qt::ClosedHandCursor);
  } else if (button == Qt::RightButton && !ctx_.Processing) {
    showContextMenu(view, global);
  }
}

void TForm1::onViewMoved(PictureView* view, QPoint local, QPoint global) {
  if (selecting_ && view == cropView_) {
    if (ctx_.ProgressMuted) return;
    // Scroll while the pointer is near an edge of the pane the picture extends beyond.
    const QWidget* pane = view->parentWidget();
    const QPoint inPane = view->mapToParent(local);
    int dx = 0, dy = 0;
    if (inPane.x() < 10 && view->x() < 0) dx = 4;
    if (inPane.x() > pane->width() - 10 && view->geometry().right() >= pane->width()) dx = -4;
    if (inPane.y() < 10 && view->y() < 0) dy = 4;
    if (inPane.y() > pane->height() - 10 && view->geometry().bottom() >= pane->height()) dy = -4;
    if (dx != 0 || dy != 0) moveImages(dx, dy);
    const Bitmap* picture = view->picture();
    if (picture == nullptr) return;
    auto toPicture = [this, picture](QPoint p) {
      return QPoint(std::clamp(p.x() * 100 / zoom_, 0, picture->width() - 1),
                    std::clamp(p.y() * 100 / zoom_, 0, picture->height() - 1));
    };
    const QPoint a = toPicture(cropPress_);
    const QPoint b = toPicture(local);
    view->setSelection(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    return;
  }
  if (!panning_ || ctx_.ProgressMuted) return;
  const QPoint d = global - lastPointer_;
  moveImages(d.x(), d.y());
  velocity_ = d * 2;
  lastPointer_ = global;
}

void TForm1::onViewReleased(PictureView* view, Qt::MouseButton button, QPoint local) {
  if (cropMode_ && selecting_ && button == Qt::LeftButton) {
    finishCrop(view, local);
    return;
  }
  if (!panning_) return;
  panning_ = false;
  view->setCursor(Qt::OpenHandCursor);
  if (GlideStarts(velocity_.x(), velocity_.y())) accelTimer_.start();
}

void TForm1::onGlideTick() {
  if (panning_) return;
  const bool ends = GlideEnds(velocity_.x(), velocity_.y());
  moveImages(velocity_.x(), velocity_.y());
  velocity_ = QPoint(GlideDecay(velocity_.x()), GlideDecay(velocity_.y()));
  if (ends) accelTimer_.stop();
}

void TForm1::onViewDoubleClicked(PictureView* view) {
  if (ctx_.Processing || cropMode_) return;
  if (view == drawingView() && ctx_.BrushMode) return;
  panning_ = false;
  const Bitmap& picture = view == sourceView() ? state_.ws.Source : state_.ws.Drawing;
  form7_->showPicture(picture, view->width(), view->height());
}

void TForm1::showContextMenu(PictureView* view, QPoint global) {
  QMenu menu(this);
  auto add = [&](int icon, const QString& text, const QString& name, void (TForm1::*slot)()) {
    QAction* a = menu.addAction(QIcon(IconPicture(icon, 32)), text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
  };
  if (view == sourceView()) {
    menu.setObjectName("PopupMenu1");
    add(1, "Open a picture", "PopupOpen", &TForm1::OpenPicture);
    add(4, "Paste image from clipboard", "PopupPaste", &TForm1::PasteFromClipboard);
  } else {
    menu.setObjectName("PopupMenu2");
    add(2, "Save the drawing as…", "PopupSave", &TForm1::SaveDrawingAs);
    add(3, "Copy drawing to clipboard", "PopupCopy", &TForm1::CopyDrawing);
    add(16, "Swap left and right images", "PopupSwap", &TForm1::SwapImages);
  }
  menu.exec(global);
}

void TForm1::onIconPressed(int index, Qt::MouseButton button) {
  if (ctx_.Processing) return;
  const bool left = button == Qt::LeftButton;
  const bool right = button == Qt::RightButton;
  if (index == 15 || index == 17) {
    if (left) {
      beginHeldZoom(index == 15 ? kZoomOut : kZoomIn, kIconZoomTickMs);
    } else if (right) {
      setZoom(index == 15 ? ZoomOutClick(zoom_) : ZoomInClick(zoom_));
    }
    return;
  }
  if (index == 16) {
    setZoom(left ? 100 : FitZoomForPanes(false));
    CenterImages();
    return;
  }
  if (!left) return;
  switch (index) {
    case 1: OpenPicture(); break;
    case 2: SaveDrawingAs(); break;
    case 3: CopyDrawing(); break;
    case 4: PasteFromClipboard(); break;
    case 5: UndoStep(); break;
    case 6: RedoStep(); break;
    case 7: StartCrop(); break;
    case 9: ShowParametersWindow(); break;
    case 12:
      dialogs_->ShowMessage(this, "Velloria\nTurns a photograph into a drawing or a painting.");
      break;
    default: break;  // the windows of icons 8, 10, 11, 13 and 14 are not in this version
  }
}

void TForm1::onIconReleased(int index, Qt::MouseButton button) {
  if ((index == 15 || index == 17) && button == Qt::LeftButton) endHeldZoom();
}

void TForm1::beginHeldZoom(int direction, int tickMs) {
  zoomDirection_ = direction;
  zoomStep_ = 1;
  zoomTickMs_ = tickMs;
  accelTimer_.stop();
  // The zoom only starts to glide once the press is held; a click makes one step.
  timer3_.start(kHeldZoomDelayMs);
}

void TForm1::endHeldZoom() {
  const bool glided = zoomStep_ > 1;
  const int direction = zoomDirection_;
  timer3_.stop();
  zoomDirection_ = kZoomNone;
  zoomStep_ = 1;
  pane1_->setShadowShown(true);
  pane2_->setShadowShown(true);
  if (!glided && !ctx_.Processing && direction != kZoomNone) {
    setZoom(direction == kZoomOut ? ZoomOutClick(zoom_) : ZoomInClick(zoom_));
    CenterImages();
  }
}

void TForm1::onContinuousZoomTick() {
  if (ctx_.Processing) return;
  if (timer3_.interval() != zoomTickMs_) timer3_.setInterval(zoomTickMs_);
  pane1_->setShadowShown(false);
  pane2_->setShadowShown(false);
  setZoom(ContinuousZoom(zoom_, zoomDirection_, zoomStep_));
  ++zoomStep_;
}

void TForm1::StartCrop() {
  if (ctx_.Processing) return;
  cropMode_ = true;
  selecting_ = false;
  sourceView()->setCursor(Qt::CrossCursor);
  drawingView()->setCursor(Qt::CrossCursor);
}

void TForm1::finishCrop(PictureView* view, QPoint releaseLocal) {
  cropMode_ = false;
  selecting_ = false;
  sourceView()->setCursor(Qt::OpenHandCursor);
  drawingView()->setCursor(Qt::OpenHandCursor);
  const bool source = view == sourceView();
  const Bitmap& picture = source ? state_.ws.Source : state_.ws.Drawing;
  const CropRect rect = CropRectFromDrag(cropPress_.x(), cropPress_.y(), releaseLocal.x(),
                                         releaseLocal.y(), zoom_, picture.width(),
                                         picture.height());
  const bool parametersShown = form4_ && form4_->isVisible();
  if (parametersShown) form4_->hide();
  const bool ok = dialogs_->AskOkCancel(this, "?", "Do you wish to crop the image?");
  if (parametersShown) form4_->show();
  view->setSelection({});
  if (!ok) return;
  const int saved = zoom_;
  if (!CropPicture(state_.ws, source ? CropTarget::Source : CropTarget::Drawing, rect,
                   state_.history)) {
    return;
  }
  showStatusOfSource();
  setZoom(100);
  setZoom(saved);
  CenterImages();
  updateUndoRedo();
  forgetRecordedStrokes();
  if (source) emit sourceReplaced();
}

}  // namespace velloria
