// The window's longest wait: how late a 10 ms timer on the window's thread fires while the
// real main and parameters windows (offscreen) draw a 12 MP photograph-like picture.
// Cases, each reported per style:
//   run    a full run (Draw!) of the style, ended by the window's own end signal, timed
//          beside the same run through `velloria-cli draw` (same style, parameters, seed);
//   drag   every visible slider dragged over its whole range with the preview on;
//   script a 10-step script in the script window.
// Usage: window_wait_bench [run] [drag] [script] [--styles A-B] (all cases, all styles when
// none is named). The figures are wall-clock: other programs sharing the processor count.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/script_window.h"
#include "bench_pictures.h"
#include "engine/saving.h"
#include "engine/script.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/picture_io.h"
#include "parameters/entry_list.h"
#include "parameters/family_stack.h"
#include "parameters/parameters_window.h"
#include "parameters/preview_controller.h"
#include "windows/scripted_dialogs.h"

namespace velloria {
namespace {

// Fires every 10 ms on the window's thread and keeps the largest delay between when a
// firing was due and when it came, with the moment (ms since reset()) that wait ended and
// the processor time the window's thread used in it: near the wait itself, the thread was
// busy; near 0, it was waiting for a processor (other programs, or the run's worker).
class WaitClock : public QObject {
 public:
  WaitClock() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    clock_.start();
    timer_.start();
  }
  void reset() {
    last_ = clock_.elapsed();
    lastCpu_ = ThreadCpuMs();
    start_ = last_;
    longest_ = 0;
    longestEnd_ = 0;
    longestBusy_ = 0;
  }
  double longestMs() const { return static_cast<double>(longest_); }
  double longestEndsAtMs() const { return static_cast<double>(longestEnd_); }
  double longestBusyMs() const { return longestBusy_; }

 private:
  static constexpr qint64 kTickMs = 10;
  void tick() {
    const qint64 now = clock_.elapsed();
    const double cpu = ThreadCpuMs();
    const qint64 late = now - last_ - kTickMs;
    if (late > longest_) {
      longest_ = late;
      longestEnd_ = now - start_;
      longestBusy_ = cpu - lastCpu_;
    }
    last_ = now;
    lastCpu_ = cpu;
  }
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0, start_ = 0, longest_ = 0, longestEnd_ = 0;
  double lastCpu_ = 0, longestBusy_ = 0;
};

struct StyleFigures {
  std::optional<double> runWaitMs, runMs, cliMs, dragWaitMs;
  std::optional<double> runWaitAtMs, runWaitBusyMs, dragWaitBusyMs;
  bool sameBytes = false;
};

// Waits (serving events) until `spy` has caught a signal, however long that takes.
void WaitFor(QSignalSpy& spy) {
  while (spy.isEmpty()) spy.wait(1000);
}

class Bench {
 public:
  explicit Bench(QString cli) : cli_(std::move(cli)) {
    form_.show();
    if (!QTest::qWaitForWindowExposed(&form_)) qFatal("main window not exposed");
    const Bitmap& photo = bench::Photo12MP();
    inputPath_ = dir_.filePath("photo.bmp");
    std::string error;
    if (!WritePicture(inputPath_.toStdString(), photo, SaveFormat::Bmp, 300, &error))
      qFatal("picture not written: %s", error.c_str());
    QString openError;
    if (!form_.OpenPictureNamed(inputPath_, &openError))
      qFatal("picture not opened: %s", qPrintable(openError));
  }

  // A full run of `style` through the window, then the same through the command line.
  void run(int style, StyleFigures& out) {
    if (!select(style)) return;
    const ParamRow params = form_.state().model.CurrentParams();
    form_.SeedNextRun(kSeed);
    QSignalSpy finished(&form_, &MainWindow::runFinished);
    QElapsedTimer timer;
    clock_.reset();
    timer.start();
    if (!form_.StartStyleRun()) qFatal("run not started");
    WaitFor(finished);
    out.runMs = static_cast<double>(timer.elapsed());
    out.runWaitMs = clock_.longestMs();
    out.runWaitAtMs = clock_.longestEndsAtMs();
    out.runWaitBusyMs = clock_.longestBusyMs();

    QStringList args = {"draw",
                        inputPath_,
                        dir_.filePath("cli.bmp"),
                        "--style",
                        QString::number(style),
                        "--seed",
                        QString::number(kSeed),
                        "--params"};
    QStringList values;
    for (int32_t v : params) values << QString::number(v);
    args << values.join(',') << "--overwrite"
         << "--quiet";
    QProcess process;
    timer.restart();
    process.start(cli_, args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
      qFatal("velloria-cli failed: %s", process.readAllStandardError().constData());
    out.cliMs = static_cast<double>(timer.elapsed());
    const PictureResult written = ReadPictureFile(dir_.filePath("cli.bmp").toStdString());
    out.sameBytes = written.ok() && written.bitmap == form_.state().ws.Drawing;
  }

  // Every visible slider of `style` dragged from its minimum to its maximum in 30 steps,
  // 8 ms apart, the preview following; the wait counts until the last preview is shown.
  void drag(int style, StyleFigures& out) {
    ParametersWindow* parameters = showParameters();
    if (!select(style)) return;
    QSignalSpy computed(&parameters->preview(), &PreviewController::previewComputed);
    // The preview of the newly chosen style (none comes when it was chosen already).
    for (int i = 0; i < 10 && computed.isEmpty(); ++i) computed.wait(1000);
    double longest = -1;
    for (int slot = 0; slot < kParamCount; ++slot) {
      auto* slider = parameters->findChild<QSlider*>(QString("Parameter%1Slider").arg(slot + 1));
      if (slider == nullptr || !slider->isVisibleTo(parameters) || !slider->isEnabled()) continue;
      computed.clear();
      clock_.reset();
      constexpr int kSteps = 30;
      for (int step = 0; step <= kSteps; ++step) {
        const int value =
            slider->minimum() + (slider->maximum() - slider->minimum()) * step / kSteps;
        slider->setValue(value);
        QTest::qWait(8);
      }
      WaitFor(computed);
      if (clock_.longestMs() > longest) {
        longest = clock_.longestMs();
        out.dragWaitBusyMs = clock_.longestBusyMs();
      }
    }
    if (longest >= 0) out.dragWaitMs = longest;
  }

  // A 10-step script on the 12 MP picture: five styles (one of the slow paintings among
  // them) and five commands, run in the script window; returns the longest wait and the
  // script's time.
  std::pair<double, double> script() {
    if (parametersWindow()) parametersWindow()->hide();
    QAction* open = form_.findChild<QAction*>("Script");
    if (open == nullptr) qFatal("no script command");
    open->trigger();
    auto* window = form_.findChild<ScriptWindow*>("ScriptWindow");
    if (window == nullptr) qFatal("no script window");
    using Values = std::vector<std::optional<int32_t>>;
    Script steps(11);
    steps.setStyleRow(1, Style(1), Values{});
    steps.setCommandRow(2, ScriptCommand::StoreDrawing);
    steps.setCommandRow(3, ScriptCommand::AutomaticContrast);
    steps.setStyleRow(4, Style(13), Values{});
    steps.setCommandRow(5, ScriptCommand::Invert);
    steps.setStyleRow(6, Style(2), Values{});
    steps.setCommandRow(7, ScriptCommand::StopNextAfter, 30);
    steps.setStyleRow(8, Style(kSlowPainting), Values{});
    steps.setCommandRow(9, ScriptCommand::Swap);
    steps.setStyleRow(10, Style(24), Values{});
    window->setScript(steps);
    window->seedNextRun(kSeed);
    QSignalSpy finished(window, &ScriptWindow::scriptFinished);
    QElapsedTimer timer;
    clock_.reset();
    timer.start();
    window->runScript();
    WaitFor(finished);
    const double ms = static_cast<double>(timer.elapsed());
    const double wait = clock_.longestMs();
    window->close();
    return {wait, ms};
  }

 private:
  static constexpr uint32_t kSeed = 1;
  static constexpr int kSlowPainting = 4;  // Painting 1, among the slowest styles

  QWidget* parametersWindow() { return form_.parametersWindow(); }
  ParametersWindow* showParameters() {
    form_.ShowParametersWindow();
    auto* window = qobject_cast<ParametersWindow*>(parametersWindow());
    if (window == nullptr || !QTest::qWaitForWindowExposed(window))
      qFatal("parameters window not shown");
    return window;
  }
  // Chooses `style` as the user does: in the parameters window's list when it is shown,
  // otherwise through the parameters the window keeps.
  bool select(int style) {
    const StyleInfo& info = Style(style);
    auto* parameters = qobject_cast<ParametersWindow*>(parametersWindow());
    if (parameters != nullptr && parameters->isVisible()) {
      FamilyStack& stack = parameters->familyStack();
      auto settle = [&stack] {
        while (stack.animating()) QTest::qWait(10);
      };
      settle();
      if (!stack.isOpen(info.family)) stack.headingClicked(info.family);
      settle();
      EntryList* list = stack.list(info.family);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(info.listIndex)).center());
    } else {
      form_.state().model.SelectPosition(info.styleListIndex);
    }
    return form_.state().model.CurrentStyle == style;
  }

  QString cli_;
  QTemporaryDir dir_;
  QString inputPath_;
  ScriptedDialogs* dialogs_ = new ScriptedDialogs;
  MainWindow form_{std::unique_ptr<Dialogs>(dialogs_)};
  WaitClock clock_;
};

QString Figure(const std::optional<double>& ms) {
  return ms ? QString::number(*ms, 'f', 0) : QString("-");
}

int Main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList cases;
  int first = 0, last = kStyleCount - 1;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--styles" && i + 1 < args.size()) {
      const QStringList range = args[++i].split('-');
      first = range.value(0).toInt();
      last = range.value(1, range.value(0)).toInt();
    } else {
      cases << args[i];
    }
  }
  if (cases.isEmpty()) cases = {"run", "drag", "script"};
  const QString cli = QString(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli";

  Bench bench(cli);
  std::vector<StyleFigures> figures(kStyleCount);
  auto styles = [&](const std::function<void(int)>& each) {
    for (int style = first; style <= last; ++style)
      if (Style(style).draw != nullptr && style != kNoEffectStyle) each(style);
  };
  // All runs first, then all drags: the parameters window stays shown for the drags.
  if (cases.contains("run"))
    styles([&](int style) {
      bench.run(style, figures[style]);
      std::fprintf(stderr, "run %d: %s ms, wait %s ms (busy %s, at %s ms)\n", style,
                   qPrintable(Figure(figures[style].runMs)),
                   qPrintable(Figure(figures[style].runWaitMs)),
                   qPrintable(Figure(figures[style].runWaitBusyMs)),
                   qPrintable(Figure(figures[style].runWaitAtMs)));
    });
  if (cases.contains("drag"))
    styles([&](int style) {
      bench.drag(style, figures[style]);
      std::fprintf(stderr, "drag %d: wait %s ms (busy %s)\n", style,
                   qPrintable(Figure(figures[style].dragWaitMs)),
                   qPrintable(Figure(figures[style].dragWaitBusyMs)));
    });
  styles([&](int style) {
    const StyleFigures& f = figures[style];
    std::printf(
        "%2d %-26s wait run %5s ms (busy %4s, at %6s ms)  drag %5s ms (busy %4s)  run %7s ms  "
        "cli %7s ms  %s\n",
        style, Style(style).english, qPrintable(Figure(f.runWaitMs)),
        qPrintable(Figure(f.runWaitBusyMs)), qPrintable(Figure(f.runWaitAtMs)),
        qPrintable(Figure(f.dragWaitMs)), qPrintable(Figure(f.dragWaitBusyMs)),
        qPrintable(Figure(f.runMs)), qPrintable(Figure(f.cliMs)),
        f.runMs ? (f.sameBytes ? "same bytes" : "BYTES DIFFER") : "");
  });
  std::fflush(stdout);
  if (cases.contains("script")) {
    const auto [wait, ms] = bench.script();
    std::printf("10-step script: longest wait %.0f ms, script %.0f ms\n", wait, ms);
  }
  return 0;
}

}  // namespace
}  // namespace velloria

int main(int argc, char** argv) { return velloria::Main(argc, argv); }
