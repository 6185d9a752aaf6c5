// The questions the custom-brush actions ask the user (file choice, yes/no, a refusal),
// behind one seam: the program shows the real Qt dialogs, tests answer them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velloria {

// The filters of the brush dialogs.
inline const QString kTransparentPngFilter = QStringLiteral("Transparent .png files (*.png *.PNG)");
inline const QString kImageFilesFilter =
    QStringLiteral("Image files (*.bmp *.jpg *.jpeg *.png *.BMP *.JPG *.JPEG *.PNG)");

struct BrushDialogs {
  // The chosen files (several when `multiple`), empty when cancelled.
  std::function<QStringList(QWidget* parent, const QString& folder, const QString& filter,
                            bool multiple)>
      chooseFiles;
  // A Yes/No question titled "Velloria"; true for Yes.
  std::function<bool(const QString& question)> askYesNo;
  // A picture that cannot be a brush.
  std::function<void(QWidget* parent, const QString& message)> refuse;

  // The real dialogs.
  static BrushDialogs Qt();
};

}  // namespace velloria
