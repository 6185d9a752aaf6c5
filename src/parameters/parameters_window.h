// ParametersWindow, the drawing-parameters window: the style families, the five parameter sliders,
// the live preview with pan and zoom, the finishing options with the texture panel, and
// Draw!. It shows and edits the shared parameter model; the logic lives in the engine.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "engine/style_catalogue.h"
#include "parameters/brush_dialogs.h"

class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace velloria {

struct AppState;
class ClickableLabel;
class FamilyStack;
class GuiRunContext;
class MasterList;
class OptionBar;
class ParameterPanel;
class PreviewController;
class PreviewImage;
class TexturePanel;
enum class OptionPicto;

class ParametersWindow : public QMainWindow {
  Q_OBJECT
 public:
  ParametersWindow(AppState& state, GuiRunContext& ctx, QWidget* parent = nullptr);
  ~ParametersWindow() override;

  // Edit1Change: makes the style of the selected master-list position current and shows
  // it (the paths that re-apply the same style: parameter files, scripts, reset).
  void applyStyleSwitch();
  // Shows the model as it now is (after a parameter file or a script changed it).
  void showModel();
  // The Painting 4 run shows the high-definition and SVG icons.
  void showHighDefinitionIcons(bool shown);

  PreviewController& preview() { return *preview_; }
  // The file dialogs and questions of the custom-brush actions (tests answer them).
  BrushDialogs& brushDialogs() { return brushDialogs_; }
  // The file chosen for "Load parameters" (empty when cancelled); the real dialog unless a
  // test answers it.
  std::function<QString(QWidget* parent)>& chooseParameterFile() { return chooseParameterFile_; }
  // Whether Ctrl is held as "Load parameters" starts (then the pictures the file names are
  // reopened); the keyboard's state unless a test answers it.
  std::function<bool()>& ctrlHeld() { return ctrlHeld_; }
  FamilyStack& familyStack() { return *stack_; }
  TexturePanel& texturePanel() { return *texturePanel_; }

 signals:
  // Draw!: the main window arms its run timer.
  void drawRequested();
  // Space: the main window's splitter offset back to 0.
  void splitterResetRequested();
  // The manual brush button: enter or leave the retouch-brush mode.
  void brushModeRequested();
  // Insert: the main window's Slate window style.
  void slateStyleRequested();
  // The frame, text and script pictograms.
  void frameWindowRequested();
  void textWindowRequested();
  void scriptWindowRequested();
  // the high-definition and SVG icons.
  void highDefinitionRequested();
  void svgExportRequested();
  // "Load parameters" with Ctrl held read a file that names these source and result pictures.
  void picturesReopenRequested(const QString& sourcePath, const QString& resultPath);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Layout (parameters_window.cpp).
  void buildMenu();
  void buildClient();
  void buildButtons(QWidget* client);
  void buildPreview(QWidget* client);
  // Widens the columns whose texts do not fit in the fonts in use, keeping the arrangement.
  void fitToContent();
  // Texts (parameters_window_texts.cpp): every text of the window from the current
  // language's catalogue, then the columns fitted to them.
  void retranslate();
  QString textureHint() const;
  // The parameter-file dialogs' filter, from the catalogue's "description|pattern" line.
  static QString parameterFileFilter();
  // Style selection and sliders (parameters_window.cpp).
  void afterStyleSwitch();
  void showStyleControls();
  void onEntryClicked(Family family, int index);
  void onMasterListClicked(int position);
  void moveInMasterList(int step);
  void onSliderMoved(int slot, int value);
  void onNameDoubleClicked(int slot);
  void onMaxShortcut(int slot);
  void onDoubleBox(bool style28, bool checked);
  bool sizesDiffer() const;
  void showStyleName();
  void openSelectedFamily();
  void updateCheckBoxPicto();
  // Actions (parameters_window_actions.cpp).
  bool handleKey(int key);
  void onDraw();
  void onManualBrush();
  void onOptionClicked(OptionPicto picto);
  void onTexturePicto();
  void onTextureStepped(int step);
  void onKnobStrength(int strength);
  void stepZoomSlider(int step);
  void activated();
  void loadParameters();
  void saveParameters();
  // Custom brushes (parameters_window_brushes.cpp).
  void onLoadCustomBrush(bool fromKey);
  void onLoadMarkBrush();
  void onResetBrush();
  void onResetSkinBrush();
  QString brushDialogFolder() const;
  void rememberBrushFolder(const QStringList& files);
  void refuseBrush(const std::string& error);

  AppState& app_;
  GuiRunContext& ctx_;
  FamilyStack* stack_ = nullptr;
  ParameterPanel* params_ = nullptr;
  PreviewImage* image_ = nullptr;
  PreviewController* preview_ = nullptr;
  TexturePanel* texturePanel_ = nullptr;
  OptionBar* options_ = nullptr;
  QLineEdit* styleNameEdit_ = nullptr;
  MasterList* master_ = nullptr;
  QSlider* zoomSlider_ = nullptr;  // hidden: drives the preview zoom
  QWidget* drawPanel_ = nullptr;
  QToolButton* drawButton_ = nullptr;
  QPushButton* brushButton_ = nullptr;
  QPushButton* loadBrushButton_ = nullptr;
  QPushButton* resetBrushButton_ = nullptr;
  QPushButton* loadMarkBrushButton_ = nullptr;
  QPushButton* resetMarkBrushButton_ = nullptr;
  ClickableLabel* zoomIn_ = nullptr;
  ClickableLabel* zoomOut_ = nullptr;
  ClickableLabel* highDefinitionIcon_ = nullptr;
  ClickableLabel* svgIcon_ = nullptr;
  BrushDialogs brushDialogs_ = BrushDialogs::Qt();
  std::function<QString(QWidget*)> chooseParameterFile_;
  std::function<bool()> ctrlHeld_;
  QTimer closeTimer_;          // retries a close asked for during a run
  QTimer zoomInTimer_;         // ZoomInTimer
  QTimer zoomOutTimer_;        // ZoomOutTimer
  int rightShift_ = 0;         // how far the right part stands right of its base place
  bool eraseOffered_ = false;  // EraseBkCheckBox visible
  bool closeRequested_ = false;
  bool firstShow_ = true;
  bool firstActivation_ = true;
};

}  // namespace velloria
