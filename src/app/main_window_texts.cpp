// The main window's texts: menu titles, commands, the run menu, the window-style entries and
// the panes' hints, all from the current language's catalogue, set again when the language
// changes. Context menus, questions and icon hints read the catalogue when they are shown.
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include "app/apply_language.h"
#include "app/language_menu.h"
#include "app/main_window.h"
#include "app/picture_pane.h"
#include "i18n/language_extras.h"
#include "i18n/languages.h"
#include "i18n/locale_language.h"
#include "i18n/qt_text.h"

namespace velloria {

using i18n::Text;
using i18n::Tr;

namespace {

struct CommandCaption {
  const char* objectName;  // the action or menu
  Text line;
  int trailingSpaces;  // widen the drop-down menu the entry is in
};

constexpr CommandCaption kCommandCaptions[] = {
    {"FileMenu", Text::FileMenu, 0},
    {"OpenPicture", Text::OpenPicture, 30},
    {"SaveDrawing", Text::SaveDrawingAs, 0},
    {"Print", Text::Print, 0},
    {"Quit", Text::Quit, 0},
    {"EditMenu", Text::EditMenu, 0},
    {"Undo", Text::Undo, 75},
    {"Redo", Text::Redo, 0},
    {"CopyDrawing", Text::CopyDrawing, 0},
    {"PasteImage", Text::PasteImage, 0},
    {"SwapImages", Text::SwapImages, 0},
    {"SetWallpaper", Text::SetDrawingAsWallpaper, 0},
    {"RetouchSource", Text::ModifySource, 0},
    {"ResizeSource", Text::ResizeSourceCommand, 0},
    {"RotateRight", Text::RotateRight, 0},
    {"RotateLeft", Text::RotateLeft, 0},
    {"AutomaticContrast", Text::AutomaticContrast, 0},
    {"InvertColours", Text::InvertColors, 0},
    {"DrawingParameters", Text::DrawingParametersCommand, 0},
    {"AddText", Text::AddTextCommand, 0},
    {"Batch", Text::BatchProcessingCommand, 0},
    {"Script", Text::Script, 0},
    {"HelpMenu", Text::HelpMenu, 0},
    {"OnlineHelp", Text::OnlineHelp, 50},
    {"CheckForUpdate", Text::CheckForUpdate, 0},
    {"LanguageMenu", Text::ChangeLanguage, 0},
    {"WindowStyleMenu", Text::ChangeWindowStyle, 0},
    {"Credits", Text::Credits, 0},
    {"About", Text::AboutVelloria, 0},
    {"Donation", Text::HowAboutACoffee, 0},
    {"CancelRun", Text::InterruptProcess, 0},
    {"SaveInProgress", Text::SaveDrawingAs, 0},
};

// The window-style entries in the order WindowStyleNames gives them.
constexpr const char* kWindowStyleEntries[] = {"Charcoal1", "Obsidian1", "Slate1"};

void SetCaption(QObject* window, const CommandCaption& caption) {
  const QString text = Tr(caption.line) + QString(caption.trailingSpaces, u' ');
  const QString name = QLatin1String(caption.objectName);
  if (auto* menu = window->findChild<QMenu*>(name)) {
    menu->setTitle(text);
  } else if (auto* action = window->findChild<QAction*>(name)) {
    action->setText(text);
  }
}

}  // namespace

void MainWindow::retranslate() {
  // The title is the program's name in every language.
  for (const CommandCaption& caption : kCommandCaptions) SetCaption(this, caption);
  const auto styleNames = i18n::WindowStyleNames(i18n::CurrentLanguage().name);
  for (size_t i = 0; i < styleNames.size(); ++i) {
    if (auto* action = findChild<QAction*>(QLatin1String(kWindowStyleEntries[i]))) {
      action->setText(
          QString::fromUtf8(styleNames[i].data(), static_cast<qsizetype>(styleNames[i].size())));
    }
  }
  for (PicturePane* pane : {sourcePane_, drawingPane_})
    pane->view()->setToolTip(i18n::TrLabel(Text::FullScreenHint));
  if (auto* languages = findChild<QMenu*>(QStringLiteral("LanguageMenu")))
    CheckCurrentLanguage(*languages);
  // Arabic reads right to left: the menus and the icon bar's order follow; the panes are
  // placed by the window itself and keep their places.
  setLayoutDirection(i18n::CurrentLanguage().rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void MainWindow::ChooseLanguage(const i18n::Language& language) {
  state_.ws.LanguageName = std::string(language.name);
  ApplyLanguage(language);
}

void MainWindow::SelectStoredLanguage() {
  if (state_.ws.LanguageName == i18n::kNoLanguageChosen)
    state_.ws.LanguageName = i18n::LanguageFromEnvironment();
  // A name that is none of the languages applies nothing.
  if (const i18n::Language* language = i18n::FindLanguage(state_.ws.LanguageName))
    ChooseLanguage(*language);
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace velloria
