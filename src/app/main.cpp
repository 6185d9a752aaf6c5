// velloria: the program. With "-silent" as the first argument it makes one drawing
// without showing anything (velloria -silent INPUT OUTPUT POSITION P1 P2 P3 P4 P5 y|n y|n
// y|n TEXTURE) and exits. Otherwise it opens the main window; a first argument naming a
// picture, an http(s) address or a parameter file is loaded at start. "--help" and
// "--version" print and exit without a display.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/help_commands.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/window_style.h"
#include "assets/app_icon.h"
#include "captions/caption_step.h"
#include "captions/offscreen_text_platform.h"
#include "engine/caption_hook.h"
#include "engine/settings_file.h"
#include "engine/silent_run.h"
#include "imaging/codecs/file_bytes.h"
#include "ui/qt_pictures.h"
#include "velloria_version.h"

namespace {

constexpr char kHelpText[] =
    "usage:\n"
    "  velloria [PICTURE | ADDRESS | PARAMETERS.vlr]\n"
    "      opens the main window; a picture file, an http(s) address of a picture or a\n"
    "      parameter file given here is loaded at start\n"
    "  velloria -silent INPUT OUTPUT POSITION P1 P2 P3 P4 P5 y|n y|n y|n TEXTURE\n"
    "      makes one drawing without showing anything and exits\n"
    "  velloria --help      prints this text\n"
    "  velloria --version   prints the version\n"
    "velloria-cli draws from the command line with named options; see velloria-cli --help.\n";

int RunSilentForm(const std::vector<std::string>& args) {
  if (args.size() > velloria::kSilentArgumentCount) {
    std::fprintf(stderr, "velloria: -silent takes at most %d arguments\n",
                 velloria::kSilentArgumentCount - 1);
    return 2;
  }
  std::string error;
  bool done = false;
  try {
    // Captions are laid out with QtGui, here on the offscreen platform: no display needed.
    const velloria::OffscreenTextPlatform fonts;
    velloria::SilentRequest request = velloria::ParseSilentArguments(args);
    request.settingsPath =
        velloria::SettingsFilePath(QCoreApplication::applicationDirPath().toStdString());
    done = velloria::RunSilent(request, &error);
  } catch (const std::bad_alloc&) {
    error = "there is not enough memory for this picture";
  }
  if (!done) {
    std::fprintf(stderr, "velloria: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// The icon of every window and of the taskbar entry, drawn at the sizes a desktop shows.
QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(QPixmap::fromImage(velloria::ToQImage(velloria::RenderAppIcon(size))));
  return icon;
}

// Qt ends the process when it finds no display; say so plainly instead.
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  velloria::RemoveTemporaryFilesOnSignal();
  velloria::InstallCaptionStep(&velloria::ApplyCaption);
  if (!args.empty() && args[0] == velloria::kSilentFlag) return RunSilentForm(args);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kHelpText, stdout);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("velloria %s\n", velloria::kVersion);
    return 0;
  }

  if (!HasDisplay()) {
    std::fputs(
        "velloria: no display to show the windows on; use -silent INPUT OUTPUT POSITION "
        "P1 P2 P3 P4 P5 y|n y|n y|n TEXTURE, or velloria-cli\n",
        stderr);
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velloria");
  QApplication::setApplicationVersion(velloria::kVersion);
  // Lets the desktop match the windows to the installed menu entry and its icon.
  QApplication::setDesktopFileName(velloria::kApplicationId);
  QApplication::setWindowIcon(ApplicationIcon());
  velloria::ApplyWindowStyle(3);

  velloria::SplashWindow splash;
  splash.show();
  QApplication::processEvents();
  splash.Animate();

  velloria::MainWindow form1;
  form1.setSettingsPath(
      velloria::SettingsFilePath(QCoreApplication::applicationDirPath().toStdString()));
  form1.LoadSettings();
  // The language recorded in the settings, or on a first start the user's locale's.
  form1.SelectStoredLanguage();
  splash.setPercent(100);
  QApplication::processEvents();
  splash.hide();

  form1.show();
  velloria::MaybeCheckForUpdateAtStart(form1);
  if (!args.empty()) {
    const std::string argument = args[0];
    QTimer::singleShot(0, &form1, [&form1, argument] { form1.LoadStartupArgument(argument); });
  }
  return QApplication::exec();
}
