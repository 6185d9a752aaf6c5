// The master list: every style and family heading in one column, hidden until
// the Up or Down key opens it; the mouse hovers and clicks in it to pick a style.
#pragma once

#include <QListWidget>

namespace velloria {

class MasterList : public QListWidget {
  Q_OBJECT
 public:
  explicit MasterList(QWidget* parent = nullptr);

  void setSizesDiffer(bool differ) { sizesDiffer_ = differ; }
  bool sizesDiffer() const { return sizesDiffer_; }
  // Shows `position` as the selected line and scrolls it into view.
  void showPosition(int position);
  // The width the longest line needs to show whole in the fonts in use.
  int widestLineWidth() const;
  // The headings and style names in the current language.
  void retranslate();

 signals:
  void positionClicked(int position);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool selectable(int position) const;
  bool sizesDiffer_ = false;
};

}  // namespace velloria
