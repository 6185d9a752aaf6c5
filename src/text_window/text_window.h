// The add-text window: one line of text written on the drawing, with its font (the system
// font dialog, or the size and bold/italic controls), colour, shadow and opacity, placed by
// one of nine anchors, the two position scroll bars with their number fields, or by dragging
// it on the drawing pane. While the window is open the text floats on the drawing; OK fixes
// it as one history step, Cancel or closing takes it off again. Every change is kept in the
// text settings, which the finishing stage and the settings file use.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>

#include "captions/caption_settings.h"
#include "captions/floating_caption.h"
#include "imaging/colour.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QSpinBox;

namespace velloria {

struct AppState;

class TextWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TextWindow(AppState& state, QWidget* parent = nullptr);

  // While `busy` says so (a drawing run owns the workspace) the window changes no pixel of
  // the drawing; it only keeps its settings.
  void setDrawingBusy(std::function<bool()> busy) { drawingBusy_ = std::move(busy); }

  // The text's rectangle on the drawing in picture pixels (from its top-left corner, the
  // text's width and line height) while it floats there; empty otherwise.
  QRect textRect() const;
  // A drag on the drawing pane that started inside textRect(): the position becomes user
  // defined and each point of the drag centres the text on it.
  void beginDrag();
  void dragTo(QPoint picturePoint);

  // The drawing was replaced by one that already holds what it should (a finished run wrote
  // its own caption): the floating text is forgotten without putting anything back.
  void forgetFloatingText() { floating_.fix(); }
  // Another drawing took the place of the one the text floated on (a picture opened, a step
  // undone): the text is forgotten there and, while the window is open, floats on the new one.
  void drawingReplaced();

  // OK: the text stays in the drawing as one history step and the window closes.
  void commit();
  void reject() override;

 signals:
  // The floating text changed the drawing: the drawing pane repaints.
  void drawingChanged();
  // OK fixed the text in the drawing and stored the history step.
  void committed();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildControls();
  void retranslate();
  // Takes the stored settings into the controls and lays the text on the drawing.
  void activate();
  // Keeps the controls' values in the text settings.
  void store();
  // The caption as the controls describe it, placed at the scroll bars' values.
  CaptionSettings currentCaption() const;
  // Every change ends here: the scroll bars' ranges follow the text, an anchor moves them,
  // and the text is drawn again.
  void refresh();
  void selectUserDefined();
  void setBars(int horizontal, int vertical);
  void positionTyped(QLineEdit* edit, QScrollBar* bar, bool finished);
  void chooseFont();
  void chooseColour();
  void showFontAndColour();
  bool drawingBusy() const { return drawingBusy_ && drawingBusy_(); }

  AppState& app_;
  std::function<bool()> drawingBusy_;
  FloatingCaption floating_;
  QFont font_;
  ColourValue colour_ = kWhite;
  bool ready_ = false;     // the stored settings are in the controls
  bool updating_ = false;  // set while the window moves its own controls

  QLabel* textLabel_ = nullptr;
  QLineEdit* textEdit_ = nullptr;
  QPushButton* fontButton_ = nullptr;
  QLabel* fontName_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QSpinBox* sizeSpin_ = nullptr;
  QCheckBox* boldBox_ = nullptr;
  QCheckBox* italicBox_ = nullptr;
  QPushButton* colourButton_ = nullptr;
  QCheckBox* shadowBox_ = nullptr;
  QLabel* opacityLabel_ = nullptr;
  QLabel* opacityPicture_ = nullptr;
  QSlider* opacitySlider_ = nullptr;
  QComboBox* anchorBox_ = nullptr;
  QScrollBar* horizontalBar_ = nullptr;
  QLineEdit* xEdit_ = nullptr;
  QScrollBar* verticalBar_ = nullptr;
  QLineEdit* yEdit_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace velloria
