// The drawing-parameters window driven through its components: style switch rules, the
// sliders and their preview timing, the MAX shortcut, preview pan and zoom, the texture
// knob, the keyboard and Draw!.
#include "parameters/parameters_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <thread>

#include "engine/app_state.h"
#include "engine/custom_brushes.h"
#include "engine/parameter_files.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "parameters/brush_dialogs.h"
#include "parameters/entry_list.h"
#include "parameters/family_stack.h"
#include "parameters/master_list.h"
#include "parameters/preview_controller.h"
#include "parameters/preview_image.h"
#include "parameters/preview_navigation.h"
#include "parameters/texture_knob.h"
#include "parameters/window_look.h"
#include "ui/gui_run_context.h"
#include "ui/qt_pictures.h"

using namespace velloria;

// Each test builds a new AppState, GuiRunContext and ParametersWindow in init() and deletes them
// in cleanup(). The window is deleted first, since it was built on references to the other two.
class ParametersWindowTest : public QObject {
  Q_OBJECT

  AppState* state_ = nullptr;
  // Shared with the window. The tests set Processing and StopRequested on it directly, as the main
  // window would.
  GuiRunContext* ctx_ = nullptr;
  // Owned by the test and deleted explicitly in cleanup().
  ParametersWindow* window_ = nullptr;
  // Returned by the preview's leftButtonDown hook, so a test decides whether the preview sees the
  // mouse button held while it debounces a slider move.
  bool buttonHeld_ = false;

  // qFatal ends the whole run instead of failing one test, so every name a test asks for must
  // exist.
  template <typename T>
  T* child(const char* name) {
    T* found = window_->findChild<T*>(name);
    if (found == nullptr) qFatal("no component %s", name);
    return found;
  }
  // Shorthand that looks a slider up by object name.
  QSlider* slider(const char* name) { return child<QSlider>(name); }
  // Reads a label's current text by object name.
  QString text(const char* label) { return child<QLabel>(label)->text(); }

  // A click on an entry of a family list, opening the family first.
  void pickEntry(Family family, int index) {
    // Waits for any panel animation before and after opening the family, since a click on a moving
    // panel is ignored.
    FamilyStack& stack = window_->familyStack();
    QTRY_VERIFY(!stack.animating());
    // The heading is clicked only when the family is closed, so the family is open afterwards.
    if (!stack.isOpen(family)) stack.headingClicked(family);
    QTRY_VERIFY(!stack.animating());
    // Takes the family's entry list, now open and still.
    EntryList* list = stack.list(family);
    // Clicks the centre of the row's rectangle in viewport coordinates, the way a user picks an
    // entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(index)).center());
  }
  // The user drags a slider to `value` (the slider reports the move as the mouse would).
  void drag(const char* name, int value) { slider(name)->setValue(value); }
  // The main window's idle handler clears the stop flag once the events are served.
  void idle() { ctx_->StopRequested = false; }

 private slots:
  // The start pictures are loaded before the window is built, because the first preview region is
  // placed from the source size (see firstRegionIsCentredOnAWideSource).
  void init() {
    // A new state for each test.
    state_ = new AppState;
    LoadStartPictures(*state_);
    // A new run context for each test.
    ctx_ = new GuiRunContext;
    // The window is built on both objects, which must outlive it.
    window_ = new ParametersWindow(*state_, *ctx_);
    // Each test starts with the button reported as released.
    buttonHeld_ = false;
    // The hook is set before show(), so even the first preview check reads the flag.
    window_->preview().leftButtonDown = [this] { return buttonHeld_; };
    window_->show();
    // The window must be on screen before any mouse or key event is sent.
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }
  // Deletes in the reverse order of creation.
  void cleanup() {
    delete window_;
    delete ctx_;
    delete state_;
  }

  // After Load parameters the style list ticks the loaded style, not the one clicked before.
  void loadedParametersTickTheirStyle() {
    // The first Pencil entry becomes the current style.
    pickEntry(Family::Pencil, 0);
    // Remembers the Pencil style so it can be told apart from the loaded one.
    const int pencil = state_->model.CurrentStyle;
    // Row 0 of the Pencil list is ticked before the load.
    QVERIFY(window_->familyStack().list(Family::Pencil)->rowIsChecked(0));
    // The file selects the first style of the painting family.
    const StyleInfo* painting = StyleAtListEntry(Family::Painting, 0);
    QVERIFY(painting != nullptr && painting->number != pencil);
    // A default model with only its list position changed, so the file selects the painting style.
    ParameterModel saved;
    // Selects the painting style's place in the style list.
    saved.SelectPosition(painting->styleListIndex);
    // A temporary folder for the saved parameter file.
    QTemporaryDir dir;
    // The parameter file to be written and loaded.
    const QString path = dir.filePath("painting.vlr");
    std::string error;
    // The empty source and result names mean the file names no pictures to reopen.
    QVERIFY(SaveParameterFile(path.toStdString(), saved, "", "", error));
    // The chooser returns the saved file, so no dialog opens.
    window_->chooseParameterFile() = [&](QWidget*) { return path; };
    // Runs Load parameters on the file just saved.
    window_->findChild<QAction*>("LoadParameters")->trigger();
    // The model now holds the loaded style.
    QCOMPARE(state_->model.CurrentStyle, painting->number);
    // The list ticks the loaded entry.
    QVERIFY(window_->familyStack().list(Family::Painting)->rowIsChecked(0));
    // The row clicked before is no longer ticked.
    QVERIFY(!window_->familyStack().list(Family::Pencil)->rowIsChecked(0));
    // The name field shows the loaded style's English name.
    QCOMPARE(child<QLineEdit>("StyleNameEdit")->text(), QString::fromUtf8(painting->english));
  }

  // The arrangement: the family stack on the left, the parameters above the preview on
  // the right, the button column right of the preview; at least the designed sizes.
  void clientAreaAndPlaces() {
    // rect() starts at (0, 0), so the containment checks below treat the other geometries as
    // positions inside the client area.
    const QRect client = child<QWidget>("ClientArea")->rect();
    // The family stack's place in its parent.
    const QRect stack = child<QWidget>("FamilyStack")->geometry();
    // The parameter panel's place in its parent.
    const QRect params = child<QWidget>("ParameterPanel")->geometry();
    // The preview's place in its parent.
    const QRect preview = child<QWidget>("PreviewImage")->geometry();
    // The Draw panel's place in its parent.
    const QRect draw = child<QWidget>("DrawPanel")->geometry();
    // The client area is at least 767 wide and exactly 463 high.
    QVERIFY(client.width() >= 767);
    QCOMPARE(client.height(), 463);
    // The stack sits at (2, 8), at least 290 wide and 421 high.
    QCOMPARE(stack.topLeft(), QPoint(2, 8));
    QVERIFY(stack.width() >= 290);
    QCOMPARE(stack.height(), 421);
    // QRect::right() is x + width - 1, so the panel starts 14 pixels past the stack's last column.
    QCOMPARE(params.x(), stack.right() + 14);
    QCOMPARE(params.y(), 8);
    // The preview is 220 square, below the parameter panel and level with its left edge.
    QCOMPARE(preview.size(), QSize(220, 220));
    QCOMPARE(preview.topLeft(), QPoint(params.x(), 205));
    // The Draw panel lies right of the preview and is at least 206 wide.
    QVERIFY(draw.x() > preview.right());
    QVERIFY(draw.width() >= 206);
    QVERIFY(client.contains(draw) && client.contains(params));
    // The right edges of the parameter panel and the Draw panel may differ by one pixel at most.
    QVERIFY(std::abs(params.right() - draw.right()) <= 1);
    QCOMPARE(window_->windowTitle(), QString("Drawing parameters"));
    // The first show opens the pencil family; the panel grows in steps of 10 past 135.
    QTRY_COMPARE(window_->familyStack().panelHeight(Family::Pencil), 140);
  }

  // No text is cut: every style name fits its list, every parameter name of every style
  // its label, the brush buttons their captions; the HD and SVG icons leave the preview
  // free, and every pictogram of the option bar says what it does.
  void noTextIsCutOff() {
    // Opens each family in turn and checks its list.
    for (Family family : {Family::Pencil, Family::PenAndInk, Family::Painting, Family::Stylized,
                          Family::Miscellaneous, Family::NoEffect}) {
      FamilyStack& stack = window_->familyStack();
      QTRY_VERIFY(!stack.animating());
      if (!stack.isOpen(family)) stack.headingClicked(family);
      QTRY_VERIFY(!stack.animating());
      EntryList* list = stack.list(family);
      // The widest row must fit the viewport; the failure message gives both widths.
      QVERIFY2(list->widestRowWidth() <= list->viewport()->width(),
               qPrintable(QStringLiteral("%1 > %2")
                              .arg(list->widestRowWidth())
                              .arg(list->viewport()->width())));
    }
    // The option bar is exactly as wide as the family stack.
    QCOMPARE(child<QWidget>("Options")->width(), child<QWidget>("FamilyStack")->width());
    // The master list is at least as wide as its widest line.
    QVERIFY(window_->findChild<QListWidget*>("MasterList")->width() >=
            static_cast<MasterList*>(window_->findChild<QListWidget*>("MasterList"))
                ->widestLineWidth());
    // Bold window-font metrics, used below for the HD and SVG icon captions.
    const QFontMetrics bold = [] {
      QFont f = look::WindowFont();
      f.setBold(true);
      return QFontMetrics(f);
    }();
    // Goes through every style. Selecting its list position has to make it the current style, or
    // it is skipped.
    for (const StyleInfo& style : Styles()) {
      state_->model.SelectPosition(style.styleListIndex);
      if (state_->model.CurrentStyle != style.number) continue;
      // Brings the labels up to date for the new style before they are measured.
      window_->showModel();
      // Checks every parameter row's name label.
      for (const auto& row : kParameterRows) {
        auto* name = child<QLabel>(row.nameLabel);
        // Hidden or empty labels show no text, so they are skipped.
        if (!name->isVisibleTo(window_) || name->text().isEmpty()) continue;
        // Both conditions: the text fits its label, and the label ends inside the parameter panel.
        QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->width() &&
                     name->x() + name->width() <= child<QWidget>("ParameterPanel")->width(),
                 qPrintable(name->text()));
      }
    }
    // Each brush button must be at least as wide as its size hint.
    for (const char* name : {"LoadBrushButton", "ResetBrushButton", "LoadMarkBrushButton",
                             "ResetMarkBrushButton", "BrushButton"}) {
      // The brush button under check.
      auto* button = child<QPushButton>(name);
      QVERIFY2(button->sizeHint().width() <= button->width(), name);
    }
    // The preview rectangle that the icons must leave free.
    const QRect preview = child<QWidget>("PreviewImage")->geometry();
    const QRect client = child<QWidget>("ClientArea")->rect();
    // Each icon must stay off the preview and inside the client area, carry a tooltip, and fit its
    // bold caption.
    for (const char* name : {"HighDefinitionIcon", "SvgIcon"}) {
      const QRect icon = child<QWidget>(name)->geometry();
      QVERIFY2(!icon.intersects(preview) && client.contains(icon), name);
      QVERIFY2(!child<QWidget>(name)->toolTip().isEmpty(), name);
      QVERIFY2(bold.horizontalAdvance(child<QLabel>(name)->text()) <= icon.width(), name);
    }
    // Every pictogram on the option bar carries a tooltip.
    for (const char* name : {"SoftenPicto", "FramePicto", "TexturePicto", "AddTextPicto",
                             "EraseBackgroundPicto", "ScriptPicto"}) {
      QVERIFY2(!child<QWidget>(name)->toolTip().isEmpty(), name);
    }
  }

  // A click on the NoEffect heading selects style 14 through entry 0 of that family and closes the
  // Pencil family that the first show opened.
  void noEffectHeadingSelectsItsEntryAndClosesAgain() {
    FamilyStack& stack = window_->familyStack();
    QTRY_VERIFY(!stack.animating());
    // A plain click on the heading.
    QTest::mouseClick(child<QLabel>("NoEffectHeading"), Qt::LeftButton);
    // Style 14 becomes current.
    QCOMPARE(state_->model.CurrentStyle, 14);
    // Entry 0 of the NoEffect family is selected.
    QVERIFY(state_->model.SelectedEntry == (EntrySelection{Family::NoEffect, 0}));
    // The Pencil family opened at the first show is closed.
    QVERIFY(!stack.isOpen(Family::Pencil));
    QTRY_VERIFY(!stack.animating());
    // Once still, the open NoEffect panel is 20 high.
    QCOMPARE(stack.panelHeight(Family::NoEffect), 20);
    // A click while a panel moves is ignored; once still, the open family closes.
    QTest::mouseClick(child<QLabel>("NoEffectArrow"), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>("NoEffectArrow"), Qt::LeftButton);
    // QTRY waits for the closing to finish.
    QTRY_VERIFY(!stack.isOpen(Family::NoEffect));
    // A closed panel has height 0.
    QCOMPARE(stack.panelHeight(Family::NoEffect), 0);
  }

  // The pictogram flips its option and its check mark and arms a preview.
  void softenPictogramTogglesItsCheckAndArmsThePreview() {
    // Waits until the preview from the window's first show has fired, so the intervals read below
    // come only from the clicks.
    QTRY_VERIFY_WITH_TIMEOUT(window_->preview().armedInterval() == 0, 5000);
    // The first click turns the option on.
    QTest::mouseClick(child<QLabel>("SoftenPicto"), Qt::LeftButton);
    QVERIFY(state_->model.Options.SoftenEdges);
    QVERIFY(child<QLabel>("Option1Check")->isVisibleTo(window_));
    // The intervals 100 and 200 are pinned exactly as the controller reports them after the first
    // and second toggle.
    QCOMPARE(window_->preview().armedInterval(), 100);
    // A second click turns it off again.
    QTest::mouseClick(child<QLabel>("SoftenPicto"), Qt::LeftButton);
    QVERIFY(!state_->model.Options.SoftenEdges);
    QVERIFY(!child<QLabel>("Option1Check")->isVisibleTo(window_));
    QCOMPARE(window_->preview().armedInterval(), 200);
  }

  // The Painting 3 switch shows 5 on its second slider and writes 5 into the model.
  void painting3AlwaysShowsFiveWithinOneToTen() {
    // A value other than 5 is stored beforehand, so the check shows that the switch overwrites the
    // model and does more than set the slider.
    state_->model.ParamValues[6][1] = 9;
    // Index 2 of the Painting list is style 6.
    pickEntry(Family::Painting, 2);
    QCOMPARE(state_->model.CurrentStyle, 6);
    // The second slider runs from 1 to 10.
    QCOMPARE(slider("Parameter2Slider")->minimum(), 1);
    QCOMPARE(slider("Parameter2Slider")->maximum(), 10);
    QCOMPARE(slider("Parameter2Slider")->value(), 5);
    QCOMPARE(text("Parameter2Value"), QString("5"));
    // The model is overwritten with 5 as well.
    QCOMPARE(state_->model.ParamValues[6][1], 5);
    // The name field shows the full style name.
    QCOMPARE(child<QLineEdit>("StyleNameEdit")->text(),
             QString("Painting 3 (median + bilateral filter)"));
  }

  // A value set on one style is kept when another style is shown and comes back with it.
  void halftoneAngleSurvivesASwitchToPencil() {
    // Index 6 of the Stylized list is style 26, whose second slider goes up to 360.
    pickEntry(Family::Stylized, 6);
    QCOMPARE(state_->model.CurrentStyle, 26);
    QCOMPARE(slider("Parameter2Slider")->maximum(), 360);
    // 300 is within 26's range but above Pencil's maximum of 255.
    drag("Parameter2Slider", 300);
    pickEntry(Family::Pencil, 0);
    QCOMPARE(slider("Parameter2Slider")->maximum(), 255);
    // Values are kept per style in ParamValues[style][row], so Pencil's row 2 keeps its own value
    // while 26 keeps 300.
    QCOMPARE(slider("Parameter2Slider")->value(), 100);  // Pencil sketch 1's own parameter 2
    QCOMPARE(state_->model.ParamValues[0][1], 100);
    pickEntry(Family::Stylized, 6);
    // Back on style 26 the slider shows 300 again.
    QCOMPARE(slider("Parameter2Slider")->value(), 300);
  }

  // On style 10, parameter 4 may not exceed parameter 5.
  void pixelationPinsParameterFourToParameterFive() {
    // Index 0 of the Stylized list is style 10.
    pickEntry(Family::Stylized, 0);
    QCOMPARE(state_->model.CurrentStyle, 10);
    // Parameter 5 is set to 50 first.
    drag("Parameter5Slider", 50);
    // Asking for 120 while parameter 5 is 50 leaves parameter 4 at 50: the slider and its label
    // both show the cap.
    drag("Parameter4Slider", 120);
    QCOMPARE(slider("Parameter4Slider")->value(), 50);
    QCOMPARE(text("Parameter4Value"), QString("50"));
    // Lowering parameter 5 below parameter 4 pulls parameter 4 down with it.
    drag("Parameter5Slider", 30);
    QCOMPARE(slider("Parameter4Slider")->value(), 30);
    // The model's row 4 (index 3) follows the slider down.
    QCOMPARE(state_->model.ParamValues[10][3], 30);
    // Other styles leave the two sliders free.
    pickEntry(Family::Pencil, 0);
    drag("Parameter5Slider", 10);
    drag("Parameter4Slider", 200);
    // On Pencil parameter 4 keeps 200 although parameter 5 is 10.
    QCOMPARE(slider("Parameter4Slider")->value(), 200);
  }

  // A merge entry is refused while the source and the drawing differ in size.
  void mergeIsRefusedWhileSizesDiffer() {
    // Swapping height and width and adding one keeps the drawing's size different from the
    // source's for any source, square ones included.
    state_->ws.Drawing =
        Bitmap::Filled(state_->ws.Source.height(), state_->ws.Source.width() + 1, kWhite);
    // Refreshes the stored widths and heights after the drawing was replaced.
    state_->ws.UpdateSizes();
    // Index 1 of the Miscellaneous list is style 19.
    pickEntry(Family::Miscellaneous, 1);
    QCOMPARE(state_->model.CurrentStyle, 19);
    // Remembers the name shown before the refused click.
    const QString before = child<QLineEdit>("StyleNameEdit")->text();
    // The click on entry 2 is refused: the style stays 19 and the name field is unchanged.
    pickEntry(Family::Miscellaneous, 2);
    QCOMPARE(state_->model.CurrentStyle, 19);
    QCOMPARE(child<QLineEdit>("StyleNameEdit")->text(), before);
    // The list marks row 2 as refused.
    QVERIFY(window_->familyStack().list(Family::Miscellaneous)->rowIsRefused(2));
    // Down from position 33 steps over the merge line to 36.
    QCOMPARE(state_->model.SelectedPosition, 33);
    // The Down key skips the refused line.
    QTest::keyClick(window_, Qt::Key_Down);
    // It lands on position 36.
    QCOMPARE(state_->model.SelectedPosition, 36);
    // Position 36 selects style 14.
    QCOMPARE(state_->model.CurrentStyle, 14);
    // Keyboard navigation shows the master list, and Escape hides it.
    QVERIFY(child<QWidget>("MasterList")->isVisible());
    QTest::keyClick(window_, Qt::Key_Escape);
    QVERIFY(!child<QWidget>("MasterList")->isVisible());
  }

  // Each style shows its own set of slider rows and extra controls.
  void rowsAndExtrasFollowTheStyle() {
    // One style's expected layout. `rows` gives the visibility of the five sliders; every extra
    // not named in `extras` must be hidden.
    struct Case {
      Family family;
      int index;
      int style;
      std::array<bool, 5> rows;  // sliders top to bottom
      std::vector<const char*> extras;
    };
    // The styles checked, each reached through its family and list index.
    const std::vector<Case> cases = {
        {Family::Pencil, 1, 1, {true, true, true, true, false}, {}},
        {Family::PenAndInk, 0, 3, {true, true, false, true, false}, {}},
        {Family::Miscellaneous, 2, 13, {true, true, true, false, false}, {}},
        {Family::PenAndInk, 1, 21, {true, true, true, false, false}, {}},
        {Family::Stylized, 6, 26, {true, true, true, false, false}, {}},
        {Family::Painting,
         3,
         7,
         {true, true, true, true, true},
         {"LoadBrushButton", "ResetBrushButton"}},
        {Family::Painting,
         6,
         15,
         {true, true, true, true, true},
         {"DoubleSecondBox", "LoadMarkBrushButton", "ResetMarkBrushButton", "MaxPictogram"}},
        {Family::Painting,
         9,
         28,
         {true, true, true, true, true},
         {"DoubleFirstBox", "LoadBrushButton", "ResetBrushButton"}},
        {Family::Stylized, 4, 22, {true, true, true, true, true}, {"MaxPictogram"}},
    };
    // The five slider names, top to bottom.
    const char* sliders[5] = {"Parameter1Slider", "Parameter2Slider", "Parameter3Slider",
                              "Parameter4Slider", "Parameter5Slider"};
    // Every extra control; each one is checked for every case.
    const char* extras[] = {"LoadBrushButton",      "ResetBrushButton", "LoadMarkBrushButton",
                            "ResetMarkBrushButton", "DoubleSecondBox",  "DoubleFirstBox",
                            "MaxPictogram"};
    // Each case picks its entry, then checks the style number, the sliders and the extras.
    for (const Case& c : cases) {
      pickEntry(c.family, c.index);
      QCOMPARE(state_->model.CurrentStyle, c.style);
      // Each slider's visibility must match the case's row flag.
      for (int slot = 0; slot < 5; ++slot) {
        QVERIFY2(slider(sliders[slot])->isVisibleTo(window_) == c.rows[slot],
                 qPrintable(QString("style %1 slider %2").arg(c.style).arg(sliders[slot])));
      }
      // Each extra is shown only if the case names it.
      for (const char* extra : extras) {
        // The names are compared by content through QByteArray, since two equal string literals
        // need not share one address.
        const bool expected = std::find_if(c.extras.begin(), c.extras.end(), [&](const char* e) {
                                return QByteArray(e) == extra;
                              }) != c.extras.end();
        QVERIFY2(child<QWidget>(extra)->isVisibleTo(window_) == expected,
                 qPrintable(QString("style %1 %2").arg(c.style).arg(extra)));
      }
    }
  }

  // On style 22, clicking row 2's value label sets the slider to its maximum of 255 and shows
  // "MAX".
  void maxShortcutSetsTheMaximumAndPreviewsSoon() {
    // Index 4 of the Stylized list is style 22.
    pickEntry(Family::Stylized, 4);  // Emergence: MAX on row 2
    // Clears the stop flag so that the check below shows the MAX click set it.
    idle();
    QTest::mouseClick(child<QLabel>("Parameter2Value"), Qt::LeftButton);
    // The slider jumps to 255, its maximum.
    QCOMPARE(slider("Parameter2Slider")->value(), 255);
    // The label shows "MAX" in place of the number.
    QCOMPARE(text("Parameter2Value"), QString("MAX"));
    // The click asks the running preview to stop.
    QVERIFY(ctx_->StopRequested);
    // A new preview is armed.
    QCOMPARE(window_->preview().armedInterval(), 200);
    // Any other row's value label ignores clicks.
    QTest::mouseClick(child<QLabel>("Parameter1Value"), Qt::LeftButton);
    // Row 1's label still shows the model's number for style 22, so the click changed nothing.
    QCOMPARE(text("Parameter1Value"), QString::number(state_->model.ParamValues[22][0]));
  }

  // A double-click on a row name restores only that row of the current style. Pencil 1's stored 99
  // and Pencil 0's second row stay as set.
  void doubleClickOnANameRestoresThatDefaultOnly() {
    // Pencil 1's first slider is set to 99 while that style is current.
    pickEntry(Family::Pencil, 1);
    drag("Parameter1Slider", 99);
    // Pencil 0 gets 77 and 33 on its first two sliders.
    pickEntry(Family::Pencil, 0);
    drag("Parameter1Slider", 77);
    drag("Parameter2Slider", 33);
    // The double-click on the first row's name.
    QTest::mouseDClick(child<QLabel>("Parameter1Name"), Qt::LeftButton);
    // 20 is Pencil 0's first parameter after the double-click.
    QCOMPARE(slider("Parameter1Slider")->value(), 20);
    // The second row keeps 33.
    QCOMPARE(slider("Parameter2Slider")->value(), 33);
    // Pencil 1's stored value is untouched.
    QCOMPARE(state_->model.ParamValues[1][0], 99);
  }

  // While the mouse button is held, a slider move stops the running preview but arms nothing.
  void sliderPreviewWaitsForTheButtonRelease() {
    // Index 1 of the Pencil list.
    pickEntry(Family::Pencil, 1);
    // Counts the previews computed from here on.
    QSignalSpy computed(&window_->preview(), &PreviewController::previewComputed);
    // Waits for the preview the style switch armed.
    QTRY_VERIFY_WITH_TIMEOUT(window_->preview().armedInterval() == 0,
                             5000);  // the switch's preview
    // The count is cleared, so only previews caused by the slider move are counted.
    computed.clear();
    // The preview hook now reports the button as held.
    buttonHeld_ = true;
    // The slider moves with the button down.
    drag("Parameter1Slider", 60);
    // The move asks the running preview to stop.
    QVERIFY(ctx_->StopRequested);
    // The controller waits for the button.
    QVERIFY(window_->preview().debouncing());
    // The wait spans several debounce checks; with the button still held, nothing is armed or
    // computed.
    QTest::qWait(700);  // several debounce checks with the button down
    QCOMPARE(window_->preview().armedInterval(), 0);
    QCOMPARE(computed.count(), 0);
    // The button is released.
    buttonHeld_ = false;
    // Once it reads as released, the controller arms a preview and stops debouncing.
    QTRY_COMPARE_WITH_TIMEOUT(window_->preview().armedInterval(), 200, 5000);
    QVERIFY(!window_->preview().debouncing());
    // The stop flag is cleared, as the main window's idle handler would do, before waiting for the
    // computation.
    idle();
    QTRY_COMPARE_WITH_TIMEOUT(computed.count(), 1, 10000);
    // The preview shows the style's result, not the raw region any more.
    const Bitmap raw = PreviewCrop(state_->ws.Source, window_->preview().view());
    QVERIFY(!(window_->preview().state().result == raw));
  }

  // Clicking the entry that is already current arms no new preview.
  void clickingTheCurrentEntryDoesNotPreviewAgain() {
    pickEntry(Family::Pencil, 2);
    // The first click's preview has fired.
    QTRY_VERIFY_WITH_TIMEOUT(window_->preview().armedInterval() == 0, 5000);
    // A second click on the same entry.
    pickEntry(Family::Pencil, 2);
    // Nothing is armed by it.
    QCOMPARE(window_->preview().armedInterval(), 0);
  }

  // PanPreview moves the origin by d * 100 / zoom, negated, using C++ truncating division.
  void panAndZoomArithmetic_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // origin (0, 0) minus d * 100 div zoom, truncating toward zero both ways
    QTest::newRow("1:1") << 100 << 10 << -4 << -10 << 4;
    // At 30 %, 7 * 100 / 30 is 23 (not 23.3), so the origin becomes -23.
    QTest::newRow("30 % right") << 30 << 7 << 0 << -23 << 0;
    // Negative moves truncate toward zero too: -700 / 30 is -23, giving +23. For dy, 100 / 30 is
    // 3, giving -3.
    QTest::newRow("30 % left") << 30 << -7 << 1 << 23 << -3;
    // At 25 %, 300 / 25 divides exactly: 12.
    QTest::newRow("25 %") << 25 << 3 << -3 << -12 << 12;
  }
  // Starts from a default view with the row's zoom and applies one pan.
  void panAndZoomArithmetic() {
    QFETCH(int, zoom);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, x);
    QFETCH(int, y);
    // A default view; only its zoom is set.
    PreviewView view;
    view.zoom = zoom;
    PanPreview(view, dx, dy);
    QCOMPARE(view.originX, x);
    QCOMPARE(view.originY, y);
  }

  // The crop side is 220 * 100 / zoom. The origin moves by half of (old side - new side),
  // truncated, so the centre stays within a pixel.
  void zoomKeepsTheCentre() {
    // Starts from origin (100, 50).
    PreviewView view;
    view.originX = 100;
    view.originY = 50;
    ZoomPreview(view, 75);  // crop 220 -> 293: half of -73 truncates to -36
    QCOMPARE(view.originX, 64);
    QCOMPARE(view.originY, 14);
    // Back at 100 % the origin returns to 100, since +36 cancels -36.
    ZoomPreview(view, 100);  // 293 -> 220: +36
    QCOMPARE(view.originX, 100);
    // At 25 % the crop grows to 880.
    ZoomPreview(view, 25);  // 220 -> 880: -330
    QCOMPARE(view.CropSize(), 880);
    // The origin moves by half of (220 - 880), that is -330.
    QCOMPARE(view.originY, 50 - 330);
  }

  // Dragging on the preview pans it against the pointer, and the wheel zooms it around its centre.
  void previewMouseAndWheel() {
    PreviewController& preview = window_->preview();
    // Waits until the first preview has fired.
    QTRY_VERIFY_WITH_TIMEOUT(preview.armedInterval() == 0, 5000);
    // Remembers the view before the drag.
    const PreviewView start = preview.view();
    QWidget* image = child<QWidget>("PreviewImage");
    // A press on the picture asks the running preview to stop.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(ctx_->StopRequested);
    // The pointer moves by (+10, -5) at 100 %, so the origin moves by (-10, +5), opposite to the
    // pointer.
    QTest::mouseMove(image, QPoint(110, 95));
    QCOMPARE(preview.view().originX, start.originX - 10);
    QCOMPARE(preview.view().originY, start.originY + 5);
    // The move arms 100; the release then raises the armed interval to 300.
    QCOMPARE(preview.armedInterval(), 100);
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(110, 95));
    QCOMPARE(preview.armedInterval(), 300);
    // One notch away from the user zooms out by one percent; the centre stays.
    const PreviewView before = preview.view();
    // An angle delta of +120 is one notch away from the user.
    QWheelEvent up(QPointF(110, 110), image->mapToGlobal(QPointF(110, 110)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &up);
    // Zoom drops to 99 %, so the crop side becomes 220 * 100 / 99 = 222 and the origin moves by
    // (220 - 222) / 2 = -1.
    QCOMPARE(preview.view().zoom, 99);
    QCOMPARE(preview.view().originX, before.originX - 1);  // (220 - 222) div 2
    // The wheel arms 400.
    QCOMPARE(preview.armedInterval(), 400);
    // Towards the user: back to 100 %, and never beyond it.
    QWheelEvent down(QPointF(110, 110), image->mapToGlobal(QPointF(110, 110)), QPoint(),
                     QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &down);
    QCOMPARE(preview.view().zoom, 100);
    // Back at 100 %, the origin returns to where it was.
    QCOMPARE(preview.view().originX, before.originX);
  }

  // Dragging the origin past the source's left edge shows the fill colour in the uncovered band.
  void panningPastTheEdgeShowsTheFill() {
    QTRY_VERIFY_WITH_TIMEOUT(window_->preview().armedInterval() == 0, 5000);
    PreviewController& preview = window_->preview();
    // The origin before the drag.
    const int left = preview.view().originX;
    auto* image = child<PreviewImage>("PreviewImage");
    // At 100 %, a drag of left + 90 moves the origin from `left` to -90.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(image, QPoint(10 + left + 90, 10));
    // The origin is 90 pixels left of the source.
    QCOMPARE(preview.view().originX, -90);
    // Column 45 lies inside the 90-pixel band left of the source and shows the fill (35, 35, 35);
    // column 150 lies on the picture.
    QCOMPARE(image->picture().pixelColor(45, 100), QColor(35, 35, 35));
    QVERIFY(image->picture().pixelColor(150, 100) != QColor(35, 35, 35));
    // The button is released at the end of the drag.
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(10 + left + 90, 10));
  }

  // At 25 % the preview computes the full 880-square region and shows it scaled down to 220.
  void aQuarterZoomComputesAnEightHundredEightyRegion() {
    // NoEffect is the selected style.
    pickEntry(Family::NoEffect, 0);
    QSignalSpy computed(&window_->preview(), &PreviewController::previewComputed);
    QTRY_VERIFY_WITH_TIMEOUT(window_->preview().armedInterval() == 0, 5000);
    // The test pins slider value 100 to 25 % zoom.
    child<QSlider>("PreviewZoomSlider")->setValue(100);
    QCOMPARE(window_->preview().view().zoom, 25);
    // The crop side at 25 % is 880.
    QCOMPARE(window_->preview().view().CropSize(), 880);
    // Clears the stop flag before waiting.
    idle();
    // Only the preview armed by the zoom is counted.
    computed.clear();
    QTRY_COMPARE_WITH_TIMEOUT(computed.count(), 1, 10000);
    // The computed result keeps the region's full width of 880, while the picture on screen is 220
    // square.
    QCOMPARE(window_->preview().state().result.width(), 880);
    QCOMPARE(child<PreviewImage>("PreviewImage")->picture().size(), QSize(220, 220));
  }

  // Each reset button clears its brush state and arms a preview.
  void resetBrushButtons() {
    // Index 6 of the Painting list shows the mark-brush buttons.
    pickEntry(Family::Painting, 6);  // Painting 7: the skin buttons
    // The flag is set first, so the reset has something to clear.
    state_->model.UseCustomBrush = true;
    // Clicking the mark reset turns the custom brush off and arms 500.
    QTest::mouseClick(child<QPushButton>("ResetMarkBrushButton"), Qt::LeftButton);
    QVERIFY(!state_->model.UseCustomBrush);
    QCOMPARE(window_->preview().armedInterval(), 500);
    // Index 9 of the Painting list shows the brush buttons.
    pickEntry(Family::Painting, 9);  // Painting 10: the reset button restores the built-in brush
    // A brush and the loaded flag are set first, so their clearing can be seen.
    state_->model.ReliefStampBrush = Bitmap::Filled(4, 4, kWhite);
    state_->model.CustomBrushesLoaded = true;
    // Resetting the brush empties it, clears the loaded flag and arms 1000.
    QTest::mouseClick(child<QPushButton>("ResetBrushButton"), Qt::LeftButton);
    QVERIFY(state_->model.ReliefStampBrush.empty());
    QVERIFY(!state_->model.CustomBrushesLoaded);
    QCOMPARE(window_->preview().armedInterval(), 1000);
  }

  // A brush picture: `size`, transparent around an opaque block when `alpha`, else opaque.
  QString brushFile(const QTemporaryDir& dir, const QString& name, QSize size, bool alpha) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(alpha ? Qt::transparent : QColor(Qt::darkGreen));
    QPainter(&picture).fillRect(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2),
                                Qt::darkBlue);
    const QString path = dir.filePath(name);
    if (!picture.save(path)) qFatal("cannot write %s", qPrintable(path));
    return path;
  }

  // Style 30 loads several transparent PNGs into one brush sheet.
  void painting11LoadsItsSheet() {
    QTemporaryDir dir;
    // Two transparent brush pictures of different shapes.
    const QStringList files = {brushFile(dir, "a.png", QSize(100, 400), true),
                               brushFile(dir, "b.png", QSize(300, 300), true)};
    // Files come back only for a multiple-choice dialog with the transparent PNG filter, so a
    // wrong dialog call loads nothing.
    window_->brushDialogs().chooseFiles = [&](QWidget*, const QString&, const QString& filter,
                                              bool multiple) {
      return filter == kTransparentPngFilter && multiple ? files : QStringList();
    };
    // Index 10 of the Painting list is style 30.
    pickEntry(Family::Painting, 10);
    QCOMPARE(state_->model.CurrentStyle, 30);
    // Loading sets the sheet flag and records two brushes.
    QTest::mouseClick(child<QPushButton>("LoadBrushButton"), Qt::LeftButton);
    QVERIFY(state_->model.CustomBrushSheetLoaded);
    QCOMPARE(state_->model.CustomBrushCount, 2);
    // The sheet size is pinned at 2048 x 256.
    QCOMPARE(state_->model.CustomBrushSheet.width(), 2048);
    QCOMPARE(state_->model.CustomBrushSheet.height(), 256);
    // The brush folder becomes the folder of the first chosen file.
    QCOMPARE(QString::fromStdString(state_->ws.BrushFolder), QFileInfo(files[0]).absolutePath());
    // Loading arms 1000.
    QCOMPARE(window_->preview().armedInterval(), 1000);
    // Cancelling the dialog clears the flag again.
    window_->brushDialogs().chooseFiles = [](QWidget*, const QString&, const QString&, bool) {
      return QStringList();
    };
    QTest::mouseClick(child<QPushButton>("LoadBrushButton"), Qt::LeftButton);
    // The loaded flag is cleared.
    QVERIFY(!state_->model.CustomBrushSheetLoaded);
  }

  // Style 15 loads an opaque picture as its mark brush.
  void paintingSevenMarkIsCentredOnAWhiteSquare() {
    // A folder for the brush picture.
    QTemporaryDir dir;
    // An opaque 300 x 200 picture.
    const QString file = brushFile(dir, "mark.png", QSize(300, 200), false);
    // The file comes back only for the general image filter.
    window_->brushDialogs().chooseFiles = [&](QWidget*, const QString&, const QString& filter,
                                              bool) {
      return filter == kImageFilesFilter ? QStringList{file} : QStringList();
    };
    // Index 6 of the Painting list.
    pickEntry(Family::Painting, 6);
    // The mark brush is loaded.
    QTest::mouseClick(child<QPushButton>("LoadMarkBrushButton"), Qt::LeftButton);
    // The model now uses the custom brush.
    QVERIFY(state_->model.UseCustomBrush);
    // The brush is square although the picture is 300 x 200. Both sides take the width's value,
    // 300 * 142 / 100 = 426, so the 200-high mark sits inside a larger square.
    QCOMPARE(state_->model.CustomBrush.width(), 426);  // 300 * 142 div 100
    QCOMPARE(state_->model.CustomBrush.height(), 426);
    // The window stays open after the load.
    QVERIFY(window_->isVisible());
  }

  // Style 7 opens its brush window, asks whether to optimise, and refuses a picture without
  // transparency.
  void paintingFourBrushWindowLoadsAndAsks() {
    // A folder for the brush pictures.
    QTemporaryDir dir;
    // A transparent 60 x 90 brush.
    const QString file = brushFile(dir, "p4.png", QSize(60, 90), true);
    // Receives the text of the yes/no question.
    QString question;
    // Only a multiple-choice dialog returns the file.
    window_->brushDialogs().chooseFiles = [&](QWidget*, const QString&, const QString&,
                                              bool multiple) {
      return multiple ? QStringList{file} : QStringList();
    };
    // Records the question and answers no, so the brush is kept unturned (compare
    // paintingFourBrushesAreTurnedWhenTheUserAgrees).
    window_->brushDialogs().askYesNo = [&](const QString& asked) {
      question = asked;
      return false;
    };
    // Index 3 of the Painting list is style 7.
    pickEntry(Family::Painting, 3);
    QCOMPARE(state_->model.CurrentStyle, 7);
    // Clicks the load button of style 7.
    QTest::mouseClick(child<QPushButton>("LoadBrushButton"),
                      Qt::LeftButton);  // returns once the window closed
    // The loaded flag is set.
    QVERIFY(state_->model.CustomBrushesLoaded);
    // One brush is stored.
    QCOMPARE(int(state_->model.CustomBrushes.size()), 1);
    // The stored brush's size is pinned at 512 x 256.
    QCOMPARE(state_->model.CustomBrushes[0].width(), 512);
    QCOMPARE(state_->model.CustomBrushes[0].height(), 256);
    // The question is compared exactly, leading spaces included.
    QCOMPARE(question, QString("                  Optimize brush?"));
    // Loading arms 1000.
    QCOMPARE(window_->preview().armedInterval(), 1000);
    // A picture without transparency is refused and the model keeps its brushes.
    const QString opaque = brushFile(dir, "opaque.png", QSize(60, 90), false);
    // Receives the refusal message.
    QString refusal;
    // The chooser now always returns the opaque file.
    window_->brushDialogs().chooseFiles = [&](QWidget*, const QString&, const QString&, bool) {
      return QStringList{opaque};
    };
    // Records the refusal message instead of showing it.
    window_->brushDialogs().refuse = [&](QWidget*, const QString& message) { refusal = message; };
    // The second load is refused.
    QTest::mouseClick(child<QPushButton>("LoadBrushButton"), Qt::LeftButton);
    // The refusal mentions transparency.
    QVERIFY(refusal.contains("transparency"));
    // The model still holds the one earlier brush.
    QCOMPARE(int(state_->model.CustomBrushes.size()), 1);
  }

  // When the user says yes, the stored brush is the turned form of the loaded picture.
  void paintingFourBrushesAreTurnedWhenTheUserAgrees() {
    QTemporaryDir dir;
    // A tall 40 x 120 transparent brush.
    const QString file = brushFile(dir, "tall.png", QSize(40, 120), true);
    // The chooser always returns the tall brush.
    window_->brushDialogs().chooseFiles = [&](QWidget*, const QString&, const QString&, bool) {
      return QStringList{file};
    };
    // The optimise question is answered yes.
    window_->brushDialogs().askYesNo = [](const QString&) { return true; };
    // The brush is loaded for style 7.
    pickEntry(Family::Painting, 3);
    QTest::mouseClick(child<QPushButton>("LoadBrushButton"), Qt::LeftButton);
    // The expected brush is built with the same library steps: read the file, make a brush, orient
    // it. It is also compared with the unturned brush, to show that turning changed it.
    const Bitmap loaded = MakeBrushPictureBrush(ReadBrushPicture(file.toStdString()).picture);
    // One brush is stored.
    QCOMPARE(int(state_->model.CustomBrushes.size()), 1);
    QVERIFY(state_->model.CustomBrushes[0] == OrientBrush(loaded, state_->ws.ParallelogramBlitOk));
    QVERIFY(!(state_->model.CustomBrushes[0] == loaded));
  }

  // Replaces the objects made by init() with ones built on a 200 x 150 source. QtTest's cleanup()
  // deletes the new ones after the test.
  void firstRegionOfANarrowSourceStartsAtTheLeft() {
    cleanup();
    state_ = new AppState;
    // A white source narrower than the 220 preview.
    state_->ws.Source = Bitmap::Filled(200, 150, kWhite);
    // The drawing is a copy of the source.
    state_->ws.Drawing = state_->ws.Source;
    // The stored sizes follow the new pictures.
    state_->ws.UpdateSizes();
    ctx_ = new GuiRunContext;
    window_ = new ParametersWindow(*state_, *ctx_);
    window_->show();
    // A source narrower than the preview puts the first region at origin (0, 0).
    QCOMPARE(window_->preview().view().originX, 0);
    QCOMPARE(window_->preview().view().originY, 0);
  }

  void firstRegionIsCentredOnAWideSource() {
    // With the start pictures, the first region is centred: origin x is half the source width
    // minus 110, half of the 220 preview side.
    QCOMPARE(window_->preview().view().originX, state_->ws.Source.width() / 2 - 110);
  }

  // Turning the texture on sets strength 25 and texture 0. Turning it off shows the preview base
  // again and arms nothing.
  void textureKnobFirstUseAndRemoval() {
    // Waits until the first preview has fired.
    QTRY_VERIFY_WITH_TIMEOUT(window_->preview().armedInterval() == 0, 5000);
    // The click turns the texture on.
    QTest::mouseClick(child<QLabel>("TexturePicto"), Qt::LeftButton);
    QVERIFY(state_->model.Options.Texture);
    QVERIFY(child<QLabel>("Option3Check")->isVisibleTo(window_));
    // QTRY because the strength label is filled after the click returns.
    QTRY_COMPARE(text("TextureStrengthLabel"), QString("25"));
    QCOMPARE(state_->model.Options.TextureStrength, 25);
    // The first texture is number 0.
    QCOMPARE(state_->model.Options.TextureNumber, 0);
    // Turning the texture off shows the preview base again, without computing the style.
    PreviewState& preview = window_->preview().state();
    // A flat, known base, so the equality below proves the base itself is shown.
    preview.base = Bitmap::Filled(220, 220, RgbColour(10, 20, 30));
    // The second click turns the texture off.
    QTest::mouseClick(child<QLabel>("TexturePicto"), Qt::LeftButton);
    QVERIFY(!state_->model.Options.Texture);
    QVERIFY(!child<QLabel>("Option3Check")->isVisibleTo(window_));
    // The result is the base.
    QVERIFY(preview.result == preview.base);
    // No preview is armed: the style is not computed again.
    QCOMPARE(window_->preview().armedInterval(), 0);
  }

  // The rows give 25 strength per quarter turn, from 0 at -π to 100 at +π, so the two ends of the
  // half-circle give different strengths.
  void knobStrengthFollowsTheAngle_data() {
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("strength");
    QTest::newRow("left") << -3.14159 << 0;
    QTest::newRow("up") << -1.570795 << 25;
    QTest::newRow("right") << 0.0 << 50;
    QTest::newRow("down") << 1.570795 << 75;
    QTest::newRow("left after a turn") << 3.14159 << 100;
  }
  // Checks each angle's strength.
  void knobStrengthFollowsTheAngle() {
    QFETCH(double, angle);
    QFETCH(int, strength);
    QCOMPARE(TextureKnob::StrengthAt(angle), strength);
  }

  // The arrow keys move the arrow-key slider, and several other keys act on the main window or the
  // brush loader.
  void keysMoveTheArrowSliderAndAskTheMainWindow() {
    // Pencil 0, whose arrow-key slot is row 1.
    pickEntry(Family::Pencil, 0);
    // The arrow-key slot starts at 0.
    QCOMPARE(state_->model.ArrowKeySlot, 0);
    // Right adds 1 to row 1: 20 becomes 21.
    QTest::keyClick(window_, Qt::Key_Right);
    QCOMPARE(slider("Parameter1Slider")->value(), 21);
    // Double-clicking row 4's name moves the arrow keys to that row.
    QTest::mouseDClick(child<QLabel>("Parameter4Name"),
                       Qt::LeftButton);  // row 4 becomes the arrow slider
    // The value is read after the double-click, since that may already change it.
    const int fourth = slider("Parameter4Slider")->value();
    // Left lowers row 4 by 1.
    QTest::keyClick(window_, Qt::Key_Left);
    QCOMPARE(slider("Parameter4Slider")->value(), fourth - 1);
    // Pressing a slider makes it the arrow-key slider.
    QTest::mouseClick(slider("Parameter3Slider"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(state_->model.ArrowKeySlot, 2);
    // Counts requests for the splitter reset.
    QSignalSpy splitter(window_, &ParametersWindow::splitterResetRequested);
    // Space requests a splitter reset.
    QTest::keyClick(window_, Qt::Key_Space);
    QCOMPARE(splitter.count(), 1);
    // Enter loads a brush picture, except while a drawing run is going on.
    int asked = 0;
    // Counts dialog calls. The single-file transparent PNG dialog returns nothing, so no brush
    // loads; any other dialog returns a dummy name that the count would still record.
    window_->brushDialogs().chooseFiles = [&](QWidget*, const QString&, const QString& filter,
                                              bool multiple) {
      ++asked;
      return filter == kTransparentPngFilter && !multiple ? QStringList()
                                                          : QStringList{"wrong dialog"};
    };
    // While a run is processing, Enter opens no dialog.
    ctx_->Processing = true;
    // Enter during the run.
    QTest::keyClick(window_, Qt::Key_Return);
    // No dialog was asked for.
    QCOMPARE(asked, 0);
    // The run has ended.
    ctx_->Processing = false;
    // Enter once the run has ended.
    QTest::keyClick(window_, Qt::Key_Return);
    // The dialog was asked for once.
    QCOMPARE(asked, 1);
    // Down at the end of the master list stays there.
    state_->model.SelectPosition(39);
    window_->applyStyleSwitch();
    // Down at position 39 leaves the selection there.
    QTest::keyClick(window_, Qt::Key_Down);
    QCOMPARE(state_->model.SelectedPosition, 39);
  }

  // Draw requests a drawing, asks the preview to stop and hides the window. StartFromSource is the
  // opposite of the erase-background option.
  void drawSetsStartFromSourceAndHides() {
    // Index 6 of the Pencil list is style 31.
    pickEntry(Family::Pencil, 6);  // Pencil sketch 6 offers "Don't erase background"
    QCOMPARE(state_->model.CurrentStyle, 31);
    // The pictogram turns the option on and shows its check mark.
    QTest::mouseClick(child<QLabel>("EraseBackgroundPicto"), Qt::LeftButton);
    QVERIFY(state_->model.Options.EraseBackground);
    QVERIFY(child<QLabel>("Option5Check")->isVisibleTo(window_));
    // Counts the draw requests.
    QSignalSpy draw(window_, &ParametersWindow::drawRequested);
    // Clears the stop flag, so the check below shows Draw set it.
    idle();
    // The first Draw.
    QTest::mouseClick(child<QToolButton>("DrawButton"), Qt::LeftButton);
    QCOMPARE(draw.count(), 1);
    // With the option on, the drawing does not start from the source.
    QVERIFY(!state_->ws.StartFromSource);
    QVERIFY(ctx_->StopRequested);
    // Draw hides the window.
    QVERIFY(!window_->isVisible());
    // The window is shown again, because the next clicks need it visible.
    window_->show();
    // The second click turns the option off, so the next Draw starts from the source.
    QTest::mouseClick(child<QLabel>("EraseBackgroundPicto"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>("DrawButton"), Qt::LeftButton);
    // Two draw requests so far.
    QCOMPARE(draw.count(), 2);
    QVERIFY(state_->ws.StartFromSource);
    // A style without the option ignores its pictogram.
    window_->show();
    // Pencil 0 does not offer the option.
    pickEntry(Family::Pencil, 0);
    // The click changes nothing: the option stays off and no check mark appears.
    QTest::mouseClick(child<QLabel>("EraseBackgroundPicto"), Qt::LeftButton);
    QVERIFY(!state_->model.Options.EraseBackground);
    QVERIFY(!child<QLabel>("Option5Check")->isVisibleTo(window_));
  }

  // A newer slider value supersedes a preview that is still computing. Only the newer result is
  // kept and shown, and exactly one preview is computed.
  void aSupersededPreviewNeverShowsAfterTheNewerOne() {
    // The no-effect style's saturation draws no random numbers: the preview of a value is
    // one picture, whatever ran before it.
    auto& model = state_->model;
    // Selects the no-effect style.
    model.SelectPosition(Style(kNoEffectStyle).styleListIndex);
    // Waits until nothing is computing or armed, so the spies below start clean.
    QTRY_VERIFY_WITH_TIMEOUT(
        !window_->preview().computing() && window_->preview().armedInterval() == 0, 5000);
    // Clears the stop flag before the previews run.
    idle();
    // Computes on this thread what the preview for `value` should show, using a copy of the model,
    // a separate run context and the window's current view, then scales the result for display at
    // the view's zoom.
    auto expected = [&](int value) {
      ParameterModel copy = model;
      copy.SetSliderValue(2, value);
      RunContext quiet;
      PreviewState state;
      state.view = window_->preview().view();
      ComputePreview(state_->ws, copy, quiet, state);
      return PreviewDisplay(state.result, state.view.zoom);
    };
    // The picture expected for the value 90.
    const Bitmap newer = expected(90);
    // The two values must give different pictures, or the test could not tell which preview was
    // shown.
    QVERIFY(!(newer == expected(-90)));

    // The first preview is held at a report point on its worker while a newer value comes.
    std::atomic<bool> held{false};
    // The test sets this flag to free the held worker.
    std::atomic<bool> released{false};
    // The callback runs on the worker at its next report point and spins there until released,
    // keeping the first preview in progress.
    QVERIFY(ctx_->runAtNextReport([&] {
      held = true;
      while (!released) std::this_thread::yield();
    }));
    // Counts the previews computed.
    QSignalSpy computed(&window_->preview(), &PreviewController::previewComputed);
    // Collects the pictures shown.
    QList<QImage> shown;
    // Only the signals with a negative percent are kept; the last of them must be the newer
    // value's picture.
    connect(&window_->preview(), &PreviewController::pictureShown, this,
            [&](const QImage& picture, int percent) {
              if (percent < 0) shown << picture;
            });
    // The first preview, for -90.
    model.SetSliderValue(2, -90);
    // Starts computing the first preview.
    window_->preview().runPreview();
    // It is computing.
    QVERIFY(window_->preview().computing());
    // Waits until the worker is held.
    QTRY_VERIFY_WITH_TIMEOUT(held, 5000);
    // The newer value arrives while the first preview is held.
    model.SetSliderValue(2, 90);
    // The newer preview is requested.
    window_->preview().runPreview();  // stops the held one at its next check, then runs
    // The held worker is freed only after the newer preview has been requested.
    released = true;
    // One preview is computed.
    QTRY_COMPARE_WITH_TIMEOUT(computed.count(), 1, 10000);
    // A further short wait shows that no late signal from the superseded preview follows.
    QTest::qWait(100);
    QCOMPARE(computed.count(), 1);
    // Nothing is computing any more.
    QVERIFY(!window_->preview().computing());
    // The result's width matches the newer picture's.
    QCOMPARE(window_->preview().state().result.width(), newer.width());
    // The result, scaled for display, equals the newer picture.
    QVERIFY(PreviewDisplay(window_->preview().state().result, window_->preview().view().zoom) ==
            newer);
    // At least one picture was shown.
    QVERIFY(!shown.isEmpty());
    // The last picture shown is the newer one.
    QVERIFY(FromQImage(shown.last()) == newer);
  }

  // A close during a run keeps the window open and asks the run to stop. The window then closes by
  // itself once Processing is cleared, with no second close().
  void closingDuringARunWaitsForTheRunToStop() {
    // A run is going on.
    ctx_->Processing = true;
    window_->close();
    // The window stays open.
    QVERIFY(window_->isVisible());
    // The close asks the run to stop.
    QVERIFY(ctx_->StopRequested);
    // The run ends.
    ctx_->Processing = false;
    // The window closes without another close call.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->isVisible(), 5000);
  }
};

QTEST_MAIN(ParametersWindowTest)
#include "parameters_window_test.moc"
