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
#include "i18n/qt_text.h"

namespace velloria {

namespace {
// A zoom icon or key held this long starts the continuous zoom; released sooner, it
// makes one step.
constexpr int kHeldZoomDelayMs = 300;
// The tick interval for continuous zoom from a held zoom icon; onContinuousZoomTick switches the
// timer to it after the hold delay.
constexpr int kIconZoomTickMs = 10;
}  // namespace

PictureView* MainWindow::sourceView() const { return sourcePane_->view(); }
PictureView* MainWindow::drawingView() const { return drawingPane_->view(); }

// Both panes' views feed the same handlers, each with its view attached so the handler knows which
// pane acted. Icon bar presses and releases go to the icon handlers, and a typed zoom goes
// straight to setZoom.
void MainWindow::connectViews() {
  for (PicturePane* pane : {sourcePane_, drawingPane_}) {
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
  connect(iconBar_, &IconBar::iconPressed, this, &MainWindow::onIconPressed);
  connect(iconBar_, &IconBar::iconReleased, this, &MainWindow::onIconReleased);
  connect(iconBar_, &IconBar::zoomTyped, this, [this](int z) { setZoom(z); });
}

// Stores the clamped zoom, closes the zoom edit and shows the new value. The views are only
// resized when zoom is not held; while held, the number changes but the view sizes stay.
void MainWindow::setZoom(int zoom) {
  zoom_ = ClampZoom(zoom);
  iconBar_->hideZoomEdit();
  if (!zoomHeld()) applyZoomSizes();
  iconBar_->setZoomValue(zoom_);
}

// Held means Processing is set outside a drawing run; then the wheel, zoom icons and continuous
// zoom ticks do nothing.
bool MainWindow::zoomHeld() const {
  // A drawing run draws on a worker while the panes show copies: they zoom as at any time.
  return ctx_.Processing && !runActive_;
}

// Outside a run, the sizes come from the workspace's source and drawing dimensions.
std::pair<QSize, QSize> MainWindow::paneSizes() const {
  // During a run the workspace is the worker's: the sizes of the copies the panes show.
  if (runActive_) return {runSourceSize_, runDrawingSize_};
  const Workspace& ws = state_.ws;
  return {QSize(ws.SourceWidth, ws.SourceHeight), QSize(ws.DrawingWidth, ws.DrawingHeight)};
}

void MainWindow::applyZoomSizes() {
  auto size = [this](PictureView* view, QSize picture) {
    const QSize old = view->size();
    // The picture size is scaled by zoom_ percent in 64-bit arithmetic and is at least 1 pixel.
    // For example, a 1000×600 picture at zoom 150 gives a 1500×900 view.
    const int nw =
        std::max(1, static_cast<int>(static_cast<int64_t>(picture.width()) * zoom_ / 100));
    const int nh =
        std::max(1, static_cast<int>(static_cast<int64_t>(picture.height()) * zoom_ / 100));
    // The view is shifted by half its growth so it grows around its centre: going from 1000 to
    // 1500 wide moves x left by 250.
    view->setGeometry(view->x() - (nw - old.width()) / 2, view->y() - (nh - old.height()) / 2, nw,
                      nh);
  };
  const auto [source, drawing] = paneSizes();
  size(sourceView(), source);
  size(drawingView(), drawing);
  BoundImages();
  sourcePane_->update();
  drawingPane_->update();
}

// Centres each view in its pane; it does nothing while retouching, so the retouch position is
// kept.
void MainWindow::CenterImages() {
  if (ctx_.Retouching) return;
  for (PicturePane* pane : {sourcePane_, drawingPane_}) {
    PictureView* v = pane->view();
    v->move(pane->width() / 2 - v->width() / 2, pane->height() / 2 - v->height() / 2);
    pane->update();
  }
}

// BoundOffset limits each view's x and y offset against its pane's width and height, for both
// panes.
void MainWindow::BoundImages() {
  for (PicturePane* pane : {sourcePane_, drawingPane_}) {
    PictureView* v = pane->view();
    v->move(BoundOffset(v->x(), v->width(), pane->width()),
            BoundOffset(v->y(), v->height(), pane->height()));
    pane->update();
  }
  // A running worker copies the part of the drawing the pane shows now.
  if (runActive_) publishShownDrawingPart();
}

// Fits the zoom to whichever pane is wider, taking the drawing pane on a tie, using that pane's
// picture size.
int MainWindow::FitZoomForPanes(bool atMost100) const {
  const auto [source, drawing] = paneSizes();
  if (drawingPane_->width() >= sourcePane_->width()) {
    return FitZoom(drawingPane_->width(), drawingPane_->height(), drawing.width(), drawing.height(),
                   atMost100);
  }
  return FitZoom(sourcePane_->width(), sourcePane_->height(), source.width(), source.height(),
                 atMost100);
}

// Both views move by the same delta so they stay aligned, then both are bounded.
void MainWindow::moveImages(int dx, int dy) {
  for (PictureView* v : {sourceView(), drawingView()}) v->move(v->x() + dx, v->y() + dy);
  BoundImages();
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  if (ctx_.Retouching || zoomHeld()) return;
  // One wheel notch is 120 units and changes the zoom by 2 percent; for example, -240 lowers it by
  // 4. Deltas under one notch truncate to 0 and are ignored.
  const int notches = event->angleDelta().y() / 120;
  if (notches != 0) setZoom(zoom_ + 2 * notches);
}

void MainWindow::onViewPressed(PictureView* view, Qt::MouseButton button, QPoint local,
                               QPoint global) {
  // In crop mode only a left press counts: it remembers the view and the press point in view
  // coordinates, and no panning starts.
  if (cropMode_) {
    if (button != Qt::LeftButton) return;
    selecting_ = true;
    cropView_ = view;
    cropPress_ = local;
    return;
  }
  // A left press pans unless the fullscreen view is up or the drawing is being retouched.
  // Resetting velocity_ stops an earlier glide from carrying over.
  if (button == Qt::LeftButton) {
    if (fullscreenView_->isShownOrClosing()) return;
    if (view == drawingView() && ctx_.Retouching) return;
    panning_ = true;
    velocity_ = {};
    lastPointer_ = global;
    view->setCursor(Qt::ClosedHandCursor);
  } else if (button == Qt::RightButton && !ctx_.Processing) {
    showContextMenu(view, global);
  }
}

void MainWindow::onViewMoved(PictureView* view, QPoint local, QPoint global) {
  // Only moves over the view where the selection began update it; ProgressMuted suspends both
  // selecting and panning.
  if (selecting_ && view == cropView_) {
    if (ctx_.ProgressMuted) return;
    // Scroll while the pointer is near an edge of the pane the picture extends beyond.
    const QWidget* pane = view->parentWidget();
    const QPoint inPane = view->mapToParent(local);
    int dx = 0, dy = 0;
    // Each move event near an edge scrolls 4 pixels, but only when the view extends past that edge
    // of the pane.
    if (inPane.x() < 10 && view->x() < 0) dx = 4;
    if (inPane.x() > pane->width() - 10 && view->geometry().right() >= pane->width()) dx = -4;
    if (inPane.y() < 10 && view->y() < 0) dy = 4;
    if (inPane.y() > pane->height() - 10 && view->geometry().bottom() >= pane->height()) dy = -4;
    if (dx != 0 || dy != 0) moveImages(dx, dy);
    const Bitmap* picture = view->picture();
    if (picture == nullptr) return;
    // Maps view coordinates to picture pixels by zoom percent, clamped inside the picture. For
    // example, (300,50) at zoom 200 gives (150,25).
    auto toPicture = [this, picture](QPoint p) {
      return QPoint(std::clamp(p.x() * 100 / zoom_, 0, picture->width() - 1),
                    std::clamp(p.y() * 100 / zoom_, 0, picture->height() - 1));
    };
    const QPoint a = toPicture(cropPress_);
    const QPoint b = toPicture(local);
    // Taking the min and max corners lets the drag go in any direction.
    view->setSelection(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    return;
  }
  if (!panning_ || ctx_.ProgressMuted) return;
  const QPoint d = global - lastPointer_;
  moveImages(d.x(), d.y());
  // velocity_ is twice the latest move's delta, and the glide uses it after release.
  velocity_ = d * 2;
  lastPointer_ = global;
}

void MainWindow::onViewReleased(PictureView* view, Qt::MouseButton button, QPoint local) {
  if (cropMode_ && selecting_ && button == Qt::LeftButton) {
    finishCrop(view, local);
    return;
  }
  if (!panning_) return;
  panning_ = false;
  view->setCursor(Qt::OpenHandCursor);
  // GlideStarts decides whether the last velocity is large enough to glide on.
  if (GlideStarts(velocity_.x(), velocity_.y())) accelTimer_.start();
}

// Each tick moves the views by the velocity, then decays it. The tick that GlideEnds marks still
// moves once before the timer stops, and a new pan pauses the glide.
void MainWindow::onGlideTick() {
  if (panning_) return;
  const bool ends = GlideEnds(velocity_.x(), velocity_.y());
  moveImages(velocity_.x(), velocity_.y());
  velocity_ = QPoint(GlideDecay(velocity_.x()), GlideDecay(velocity_.y()));
  if (ends) accelTimer_.stop();
}

// Shows the workspace picture fullscreen at the view's current zoomed size; this is ignored while
// processing or cropping, and for the drawing while retouching.
void MainWindow::onViewDoubleClicked(PictureView* view) {
  if (ctx_.Processing || cropMode_) return;
  if (view == drawingView() && ctx_.Retouching) return;
  panning_ = false;
  const Bitmap& picture = view == sourceView() ? state_.ws.Source : state_.ws.Drawing;
  fullscreenView_->showPicture(picture, view->width(), view->height());
}

void MainWindow::showContextMenu(PictureView* view, QPoint global) {
  using i18n::Text;
  using i18n::Tr;
  QMenu menu(this);
  // Each entry gets its IconPicture number at 32 pixels, an object name and a member slot; the
  // menu only lives while exec runs.
  auto add = [&](int icon, const QString& text, const QString& name, void (MainWindow::*slot)()) {
    QAction* a = menu.addAction(QIcon(IconPicture(icon, 32)), text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
  };
  if (view == sourceView()) {
    menu.setObjectName("SourceMenu");
    add(1, Tr(Text::OpenPicture), "PopupOpen", &MainWindow::OpenPicture);
    add(4, Tr(Text::PasteImage), "PopupPaste", &MainWindow::PasteFromClipboard);
  } else {
    menu.setObjectName("DrawingMenu");
    add(2, Tr(Text::SaveDrawingAs), "PopupSave", &MainWindow::SaveDrawingAs);
    add(3, Tr(Text::CopyDrawing), "PopupCopy", &MainWindow::CopyDrawing);
    add(16, Tr(Text::SwapImages), "PopupSwap", &MainWindow::SwapImages);
  }
  menu.exec(global);
}

void MainWindow::onIconPressed(int index, Qt::MouseButton button) {
  const bool left = button == Qt::LeftButton;
  const bool right = button == Qt::RightButton;
  // Icons 15 and 17 zoom out and in, and 16 sets the zoom; these obey zoomHeld, while the other
  // icons are blocked by any processing.
  const bool zoomIcon = index == 15 || index == 16 || index == 17;
  if (zoomIcon ? zoomHeld() : ctx_.Processing.load()) return;
  // A left press starts a held zoom; a right press makes one click step at once.
  if (index == 15 || index == 17) {
    if (left) {
      beginHeldZoom(index == 15 ? kZoomOut : kZoomIn, kIconZoomTickMs);
    } else if (right) {
      setZoom(index == 15 ? ZoomOutClick(zoom_) : ZoomInClick(zoom_));
    }
    return;
  }
  if (index == 16) {
    // Left gives 100 percent; any other button fits the panes without the 100 limit. Both then
    // centre the pictures.
    setZoom(left ? 100 : FitZoomForPanes(false));
    CenterImages();
    return;
  }
  // Every other icon only acts on the left button.
  if (!left) return;
  switch (index) {
    case 1:
      OpenPicture();
      break;
    case 2:
      SaveDrawingAs();
      break;
    case 3:
      CopyDrawing();
      break;
    case 4:
      PasteFromClipboard();
      break;
    case 5:
      UndoStep();
      break;
    case 6:
      RedoStep();
      break;
    case 7:
      StartCrop();
      break;
    case 9:
      ShowParametersWindow();
      break;
    case 12:
      triggerCommand("About");
      break;
    default:
      break;  // icons 8, 10, 11, 13 and 14 follow their menu commands (window_commands.cpp)
  }
}

void MainWindow::onIconReleased(int index, Qt::MouseButton button) {
  // Only a left release ends the held zoom, matching the left press that began it.
  if ((index == 15 || index == 17) && button == Qt::LeftButton) endHeldZoom();
}

// Resets the step count, stops any glide and arms the timer with the hold delay; the tick interval
// is only applied once ticks begin.
void MainWindow::beginHeldZoom(int direction, int tickMs) {
  zoomDirection_ = direction;
  zoomStep_ = 1;
  zoomTickMs_ = tickMs;
  accelTimer_.stop();
  // The zoom only starts to glide once the press is held; a click makes one step.
  heldZoomTimer_.start(kHeldZoomDelayMs);
}

void MainWindow::endHeldZoom() {
  // A step above 1 means at least one continuous tick ran; otherwise the press was a click, and
  // one click step is made now, on release.
  const bool glided = zoomStep_ > 1;
  const int direction = zoomDirection_;
  heldZoomTimer_.stop();
  zoomDirection_ = kZoomNone;
  zoomStep_ = 1;
  sourcePane_->setShadowShown(true);
  drawingPane_->setShadowShown(true);
  if (!glided && !zoomHeld() && direction != kZoomNone) {
    setZoom(direction == kZoomOut ? ZoomOutClick(zoom_) : ZoomInClick(zoom_));
    CenterImages();
  }
}

void MainWindow::onContinuousZoomTick() {
  if (zoomHeld()) return;
  // The first tick after the hold delay switches the timer to the tick interval. Shadows stay
  // hidden while zooming, and zoomStep_ grows each tick for ContinuousZoom.
  if (heldZoomTimer_.interval() != zoomTickMs_) heldZoomTimer_.setInterval(zoomTickMs_);
  sourcePane_->setShadowShown(false);
  drawingPane_->setShadowShown(false);
  setZoom(ContinuousZoom(zoom_, zoomDirection_, zoomStep_));
  ++zoomStep_;
}

// Crop mode waits for a left press on either view, shown by a cross cursor.
void MainWindow::StartCrop() {
  if (busy()) return;
  cropMode_ = true;
  selecting_ = false;
  sourceView()->setCursor(Qt::CrossCursor);
  drawingView()->setCursor(Qt::CrossCursor);
}

void MainWindow::finishCrop(PictureView* view, QPoint releaseLocal) {
  cropMode_ = false;
  selecting_ = false;
  sourceView()->setCursor(Qt::OpenHandCursor);
  drawingView()->setCursor(Qt::OpenHandCursor);
  const bool source = view == sourceView();
  const Bitmap& picture = source ? state_.ws.Source : state_.ws.Drawing;
  // The crop rectangle comes from the press and release points in view coordinates, the zoom and
  // the picture's size.
  const CropRect rect =
      CropRectFromDrag(cropPress_.x(), cropPress_.y(), releaseLocal.x(), releaseLocal.y(), zoom_,
                       picture.width(), picture.height());
  const bool parametersShown = parametersWindow_ && parametersWindow_->isVisible();
  // The parameters window is hidden during the question and shown again afterwards.
  if (parametersShown) parametersWindow_->hide();
  const bool ok = dialogs_->AskOkCancel(this, "?", i18n::TrLabel(i18n::Text::CropQuestion));
  if (parametersShown) parametersWindow_->show();
  view->setSelection({});
  // The selection is cleared whatever the answer; a cancelled question or a busy window crops
  // nothing.
  if (!ok || busy()) return;
  // The zoom goes to 100 and back to the saved value, so the views are resized to the cropped
  // picture at the user's zoom.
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
  // A crop drops the recorded strokes and hides their icons.
  forgetRecordedStrokes();
  // sourceReplaced is only emitted when the source was cropped.
  if (source) emit sourceReplaced();
}

// The named action only fires if it exists and is enabled, so the About icon obeys the command's
// enabled state.
void MainWindow::triggerCommand(const char* actionName) {
  QAction* action = findChild<QAction*>(actionName);
  if (action != nullptr && action->isEnabled()) action->trigger();
}

}  // namespace velloria
