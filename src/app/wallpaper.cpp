/*
 * Chooses the wallpaper commands by matching the lowercased desktop name against known desktops in
 * a fixed order. Each branch is taken only when its tool is installed, and feh is the last resort.
 * SetDesktopWallpaper then runs the chosen commands one after another, without a shell, and stops
 * at the first that fails with a translated message.
 */
#include "app/wallpaper.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include "i18n/qt_text.h"

namespace velloria {

namespace {

bool Installed(const QString& program) {
  // A program counts as installed when findExecutable finds it on the executable search path.
  return !QStandardPaths::findExecutable(program).isEmpty();
}

DesktopCommand Gsettings(const QString& schema, const QString& key, const QString& value) {
  return {"gsettings", {"set", schema, key, value}};
}

}  // namespace

std::vector<DesktopCommand> WallpaperCommands(const QString& desktop, const QString& path,
                                              bool (*installed)(const QString& program)) {
  const QString d = desktop.toLower();
  // Cinnamon and the GNOME-type settings take a file URI, while MATE, Plasma, Xfce and feh take
  // the plain path.
  const QString uri = QUrl::fromLocalFile(path).toString();
  std::vector<DesktopCommand> commands;
  // The order matters: a name listing several desktops is matched by the first branch that fits. A
  // matching desktop whose tool is missing falls through to the later branches, down to feh.
  if (d.contains("cinnamon") && installed("gsettings")) {
    commands.push_back(Gsettings("org.cinnamon.desktop.background", "picture-uri", uri));
    commands.push_back(
        Gsettings("org.cinnamon.desktop.background", "picture-options", "stretched"));
  } else if (d.contains("mate") && installed("gsettings")) {
    commands.push_back(Gsettings("org.mate.background", "picture-filename", path));
    commands.push_back(Gsettings("org.mate.background", "picture-options", "stretched"));
  } else if ((d.contains("gnome") || d.contains("unity") || d.contains("budgie") ||
              d.contains("pantheon")) &&
             installed("gsettings")) {
    commands.push_back(Gsettings("org.gnome.desktop.background", "picture-uri", uri));
    // The dark-style key gets the same URI as the normal key, so the picture is set under either
    // style.
    commands.push_back(Gsettings("org.gnome.desktop.background", "picture-uri-dark", uri));
    commands.push_back(Gsettings("org.gnome.desktop.background", "picture-options", "stretched"));
  } else if (d.contains("kde") && installed("plasma-apply-wallpaperimage")) {
    commands.push_back({"plasma-apply-wallpaperimage", {path}});
  } else if (d.contains("xfce") && installed("xfconf-query")) {
    commands.push_back({"xfconf-query",
                        {"-c", "xfce4-desktop", "-p",
                         "/backdrop/screen0/monitor0/workspace0/last-image", "-s", path}});
  } else if (installed("feh")) {
    commands.push_back({"feh", {"--bg-scale", path}});
  }
  return commands;
}

bool SetDesktopWallpaper(const QString& path, QString* error) {
  const QString desktop = QProcessEnvironment::systemEnvironment().value("XDG_CURRENT_DESKTOP");
  // The installed check is a parameter of WallpaperCommands; here the real search path decides.
  const std::vector<DesktopCommand> commands = WallpaperCommands(desktop, path, &Installed);
  // An empty list means nothing was run. The error pointer may be null, in which case only the
  // return value reports the outcome.
  if (commands.empty()) {
    if (error) {
      *error =
          i18n::TrMessage(
              "This desktop offers no way to set the wallpaper that Velloria knows of. The drawing "
              "was saved as %1; set it as the background with your desktop's own settings.")
              .arg(path);
    }
    return false;
  }
  for (const DesktopCommand& c : commands) {
    QProcess process;
    process.start(c.program, c.arguments);
    // Each command gets 10 s. A command that times out, crashes or exits with a non-zero code ends
    // the loop, and the commands that already ran are not undone.
    const bool finished = process.waitForFinished(10000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
      if (error) {
        // Anything the program printed on standard error is appended after a colon to the command
        // line quoted in the message.
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        *error = i18n::TrMessage("Setting the wallpaper failed (%1). The drawing was saved as %2.")
                     .arg(c.program + " " + c.arguments.join(' ') +
                              (detail.isEmpty() ? QString() : ": " + detail),
                          path);
      }
      return false;
    }
  }
  return true;
}

}  // namespace velloria
