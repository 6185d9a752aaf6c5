// The script window driven as a user drives it: its runs give the bytes of
// `velloria-cli script`, its files come back byte for byte, a stop ends the script, and
// the grid's rows are edited, moved and deleted.
#include "app/script_window.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <vector>

#include "i18n/languages.h"
#include "i18n/qt_text.h"
#include "imaging/codecs/picture_io.h"
#include "parameters/parameters_window.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::RunStatus;
using velloria::Script;
using velloria::ScriptCommand;
using velloria::ScriptWindow;
using velloria::Style;

namespace {

constexpr uint32_t kSeed = 7;
using Values = std::vector<std::optional<int32_t>>;

QString Photo() { return QString(VELLORIA_TEST_DATA) + "/photo.jpg"; }

// Waits for the script to end, however long the drawing runs take.
RunStatus WaitForEnd(QSignalSpy& finished) {
  while (finished.isEmpty()) finished.wait(1000);
  return finished.takeFirst().at(0).value<RunStatus>();
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

struct RunCase {
  const char* name;
  Script script;
  int texture = 0;  // 1..10: the texture option is on with this texture at strength 40
};

std::vector<RunCase> RunCases() {
  std::vector<RunCase> cases;
  {
    // Two style steps (one with an empty cell) around a command.
    Script script(6);
    script.setStyleRow(1, Style(1), Values{3, std::nullopt, 40});
    script.setCommandRow(2, ScriptCommand::Invert);
    script.setStyleRow(3, Style(13), Values{190, 0, 50});
    cases.push_back({"styles around an inversion", script});
  }
  {
    // The stored first drawing becomes the source of the merge; the first step stops at
    // 40 % and a resize sits in between.
    Script script(9);
    script.setCommandRow(1, ScriptCommand::StopNextAfter, 40);
    script.setStyleRow(2, Style(0), Values{20, 100, 80, 160, 25});
    script.setCommandRow(3, ScriptCommand::StoreDrawing);
    script.setCommandRow(4, ScriptCommand::ResizeSource, 61, 45);
    script.setStyleRow(5, Style(24), Values{63, 211, 75, 30, 255});
    script.setCommandRow(6, ScriptCommand::ResizeDrawing, 61, 45);
    script.setCommandRow(7, ScriptCommand::RetrieveToSource);
    script.setStyleRow(8, Style(13), Values{190, 0, 50});
    cases.push_back({"stored sketch merged after a stop and resizes", script});
  }
  {
    // The texture goes once onto the final result, through the finishing pass.
    Script script(4);
    script.setStyleRow(1, Style(2), Values{});
    script.setCommandRow(2, ScriptCommand::Swap);
    script.setStyleRow(3, Style(1), Values{5});
    cases.push_back({"texture on the final result", script, 3});
  }
  return cases;
}

}  // namespace

class ScriptWindowTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> main_;
  ScriptWindow* window_ = nullptr;

  QTableWidget* grid() { return window_->findChild<QTableWidget*>("ScriptGrid"); }
  QString shown(int row, int column) { return grid()->item(row - 1, column)->text(); }
  void trigger(const char* name) {
    QAction* action = window_->findChild<QAction*>(name);
    QVERIFY2(action != nullptr, name);
    action->trigger();
  }

 private slots:
  void init() {
    main_ = std::make_unique<MainWindowFixture>();
    main_->open(Photo());
    QVERIFY(main_->dialogs->errors.isEmpty());
    main_->action("Script")->trigger();
    window_ = main_->form.findChild<ScriptWindow*>("ScriptWindow");
    QVERIFY(window_ != nullptr);
    QVERIFY(window_->isVisible());
  }
  void cleanup() {
    main_->form.ChooseLanguage(*velloria::i18n::FindLanguage(velloria::i18n::kEnglish));
    main_.reset();
  }

  void textsFollowTheLanguage() {
    using velloria::i18n::Text;
    const velloria::i18n::Language& german = *velloria::i18n::FindLanguage("German");
    main_->form.ChooseLanguage(german);
    const velloria::i18n::TextCatalogue& lines = *velloria::i18n::CatalogueOf(german);
    const auto line = [&](Text text) { return QString::fromStdString(lines.line(text)); };
    QCOMPARE(window_->windowTitle(), velloria::i18n::LabelText(lines.line(Text::Script)));
    QCOMPARE(window_->findChild<QPushButton*>("RunScript")->text(), line(Text::RunScript));
    QCOMPARE(window_->findChild<QAction*>("DeleteLine")->text(), line(Text::DeleteLine));
    QCOMPARE(window_->findChild<QAction*>("ScriptCommand112")->text(), line(Text::InvertColors));
    QCOMPARE(grid()->horizontalHeaderItem(0)->text(),
             velloria::i18n::LabelText(lines.line(Text::ActionColumn)));
    QVERIFY(line(Text::RunScript) != QString("Run script"));
  }

  void scriptCommandShowsTheWindowBesideTheParametersWindow() {
    QWidget* parameters = main_->form.parametersWindow();
    QVERIFY(parameters->isVisible());
    // The parameters window drags the script window along; the script window stops at the
    // screen's left edge.
    for (const QPoint& to : {QPoint(900, 120), QPoint(937, 131), QPoint(50, 40)}) {
      parameters->move(to);
      const QRect beside = parameters->frameGeometry();
      QCOMPARE(window_->frameGeometry().left(),
               std::max(0, beside.left() - window_->frameGeometry().width()));
      QCOMPARE(window_->frameGeometry().top(), beside.top());
    }
    parameters->move(900, 120);
    QCOMPARE(window_->frameGeometry().right() + 1, parameters->frameGeometry().left());
    // It starts with the default script.
    QVERIFY(window_->script() == velloria::DefaultScript());
    QCOMPARE(shown(3, 0), QString("Pencil sketch 5"));
    QVERIFY(grid()->isColumnHidden(velloria::kScriptCodeColumn));
    window_->grab().save(QString(VELLORIA_BINARY_DIR) + "/script_window.png");
  }

  // The window's run and `velloria-cli script` give the same drawing from the same photo
  // with the same seed; the source pane shows the photo again afterwards.
  void runGivesTheBytesOfTheCommandLine() {
    const QString cli = QString(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli";
    QTemporaryDir dir;
    const Bitmap photo = main_->form.state().ws.Source;
    int index = 0;
    for (const RunCase& c : RunCases()) {
      main_->open(Photo());
      // Empty cells take the values stored for the style: as fresh as the command line's.
      main_->form.state().model.ParamValues = velloria::ParameterModel::ParamDefaults();
      velloria::FinishingOptions& options = main_->form.state().model.Options;
      options.Texture = c.texture > 0;
      options.TextureNumber = c.texture - 1;
      options.TextureStrength = 40;
      window_->setScript(c.script);
      QSignalSpy finished(window_, &ScriptWindow::scriptFinished);
      window_->seedNextRun(kSeed);
      QTest::mouseClick(window_->findChild<QPushButton*>("RunScript"), Qt::LeftButton);
      QVERIFY2(window_->running(), c.name);
      QCOMPARE(WaitForEnd(finished), RunStatus::Completed);
      QVERIFY2(main_->dialogs->errors.isEmpty(), qPrintable(main_->dialogs->errors.join('\n')));
      QVERIFY2(main_->form.state().ws.Source == photo, c.name);
      QCOMPARE(options.Texture, c.texture > 0);  // the option is back after the run
      // The stop-after percentage was used up by its step.
      QCOMPARE(main_->label("StopPercentEdit"), QString("100"));

      const QString file = dir.filePath(QString("case%1.vls").arg(index));
      const QString out = dir.filePath(QString("case%1.png").arg(index++));
      std::string error;
      QVERIFY(velloria::SaveScriptFile(file.toStdString(), c.script, error));
      QProcess run;
      QStringList arguments{"script", file, Photo(), out, "--seed", QString::number(kSeed),
                            "--quiet"};
      if (c.texture > 0)
        arguments << "--texture" << QString::number(c.texture) << "--texture-strength"
                  << "40";
      run.start(cli, arguments);
      QVERIFY(run.waitForFinished(-1));
      QVERIFY2(run.exitCode() == 0, qPrintable(run.readAllStandardError()));
      const velloria::PictureResult drawn = velloria::ReadPictureFile(out.toStdString());
      QVERIFY(drawn.ok());
      QVERIFY2(drawn.bitmap == main_->form.state().ws.Drawing, c.name);
      QVERIFY2(drawn.bitmap != photo, c.name);
    }
  }

  // Escape during the first style step stops the drawing run and the rest of the script.
  void escapeStopsTheScript() {
    Script script(5);
    script.setStyleRow(1, Style(0), Values{});
    script.setCommandRow(2, ScriptCommand::StoreDrawing);
    script.setStyleRow(3, Style(13), Values{});
    window_->setScript(script);
    const Bitmap photo = main_->form.state().ws.Source;
    QSignalSpy finished(window_, &ScriptWindow::scriptFinished);
    window_->runScript();
    QVERIFY(main_->form.runActive());
    QTest::keyClick(window_, Qt::Key_Escape);
    QCOMPARE(WaitForEnd(finished), RunStatus::Stopped);
    QVERIFY(!window_->running());
    QVERIFY(!window_->store().StoredBitmap);  // the second row never ran
    QCOMPARE(main_->form.state().model.CurrentStyle, 0);
    QVERIFY(main_->form.state().ws.Source == photo);
    QCOMPARE(window_->findChild<QPushButton*>("RunScript")->text(), QString("Run script"));
    QVERIFY(main_->form.parametersWindow()->isVisible());
    // The window runs again after a stop.
    window_->runScript();
    QCOMPARE(WaitForEnd(finished), RunStatus::Completed);
    QVERIFY(window_->store().StoredBitmap);
  }

  // A file loaded through the window is saved back byte for byte; a broken one is refused
  // with its reason and the grid keeps its script.
  void loadAndSaveGiveTheFileBack() {
    QTemporaryDir dir;
    Script script(53);  // rows were inserted
    script.setStyleRow(1, Style(5), Values{1, std::nullopt, 3});
    script.setCommandRow(52, ScriptCommand::StopNextAfter, 30);
    script.setCell(0, 7, "a note kept as typed");
    const QString in = dir.filePath("in.vls");
    std::string error;
    QVERIFY(velloria::SaveScriptFile(in.toStdString(), script, error));
    window_->chooseScriptToLoad = [&](QWidget*, const QString&) { return in; };
    trigger("LoadScript");
    QVERIFY(window_->script() == script);
    QCOMPARE(grid()->rowCount(), 52);
    QCOMPARE(shown(52, 0), QString("Stop next effect after X%"));
    QCOMPARE(shown(52, 1), QString("30"));
    QCOMPARE(shown(1, 2), QString(""));

    const QString out = dir.filePath("out");  // the extension is added
    window_->chooseScriptToSave = [&](QWidget*, const QString&) { return out; };
    trigger("SaveScript");
    QCOMPARE(FileBytes(out + ".vls"), FileBytes(in));

    QFile broken(dir.filePath("broken.vls"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("8\r\n50\r\n");
    broken.close();
    window_->chooseScriptToLoad = [&](QWidget*, const QString&) { return broken.fileName(); };
    trigger("LoadScript");
    QCOMPARE(main_->dialogs->errors.size(), 1);
    QVERIFY(main_->dialogs->errors.first().contains("line 1"));
    QVERIFY(window_->script() == script);
  }

  void rowsAreMovedDeletedAndInserted() {
    struct Edit {
      const char* action;
      int row;
      std::vector<const char*> names;  // column 0 of rows 1..5 afterwards
      int current;
    };
    const Edit edits[] = {
        {"MoveLineDown",
         1,
         {"Store right image", "Pencil sketch 1", "Pencil sketch 5",
          "Retrieve stored image to left", "Merge source and result images"},
         2},
        {"MoveLineUp",
         5,
         {"Pencil sketch 1", "Store right image", "Pencil sketch 5",
          "Merge source and result images", "Retrieve stored image to left"},
         4},
        {"MoveLineUp",
         1,
         {"Pencil sketch 1", "Store right image", "Pencil sketch 5",
          "Retrieve stored image to left", "Merge source and result images"},
         1},
        {"DeleteLine",
         2,
         {"Pencil sketch 1", "Pencil sketch 5", "Retrieve stored image to left",
          "Merge source and result images", ""},
         2},
        {"InsertLine",
         3,
         {"Pencil sketch 1", "Store right image", "", "Pencil sketch 5",
          "Retrieve stored image to left"},
         3},
    };
    for (const Edit& edit : edits) {
      window_->setScript(velloria::DefaultScript());
      window_->setCurrentRow(edit.row);
      trigger(edit.action);
      for (int row = 1; row <= 5; ++row) {
        QCOMPARE(shown(row, 0), QString(edit.names[row - 1]));
        QCOMPARE(QString::fromStdString(window_->script().cell(0, row)),
                 QString(edit.names[row - 1]));
      }
      QCOMPARE(window_->currentRow(), edit.current);
    }
    // The values and codes travel with their row.
    window_->setScript(velloria::DefaultScript());
    window_->setCurrentRow(3);
    trigger("MoveLineUp");
    QCOMPARE(shown(2, 5), QString("255"));
    QCOMPARE(window_->script().cell(velloria::kScriptCodeColumn, 2), std::string("24"));
    QCOMPARE(window_->script().cell(velloria::kScriptCodeColumn, 3), std::string("106"));
    QCOMPARE(window_->script().rows(), 50);
  }

  // "Add current effect" takes the parameters window's style and its visible sliders; a
  // command entry writes its row; a typed value shows its style in the parameters window.
  void rowsAreWrittenFromTheParametersWindowAndTheCommands() {
    auto& model = main_->form.state().model;
    window_->setScript(Script());
    model.SelectPosition(Style(13).styleListIndex);
    model.SetSliderValue(0, 177);
    trigger("AddCurrentEffect");
    QCOMPARE(window_->currentRow(), 2);
    QCOMPARE(shown(1, 0), QString("Merge source and result images"));
    QCOMPARE(shown(1, 1), QString("177"));
    for (int slot = 0; slot < velloria::kParamCount; ++slot)
      QCOMPARE(shown(1, slot + 1).isEmpty(), !model.RowVisible(slot));
    QCOMPARE(window_->script().cell(velloria::kScriptCodeColumn, 1), std::string("13"));

    // The resize entries ask for the size; a cancelled question writes nothing.
    std::optional<QSize> answer;
    window_->askSize = [&](QWidget*, QSize proposed) {
      const Bitmap& source = main_->form.state().ws.Source;
      if (proposed != QSize(source.width(), source.height())) qFatal("size not proposed");
      return answer;
    };
    trigger("ScriptCommand101");
    QCOMPARE(shown(2, 0), QString(""));
    answer = QSize(640, 480);
    trigger("ScriptCommand101");
    QCOMPARE(shown(2, 0), QString("Resize left image"));
    QCOMPARE(shown(2, 1), QString("640"));
    QCOMPARE(shown(2, 2), QString("480"));
    QCOMPARE(window_->script().cell(velloria::kScriptCodeColumn, 2), std::string("101"));

    // "Stop next effect after X%" proposes 50 and moves the status bar's marker at once.
    window_->setCurrentRow(3);
    trigger("ScriptCommand114");
    QCOMPARE(shown(3, 1), QString("50"));
    QCOMPARE(main_->label("StopPercentEdit"), QString("50"));

    // A value typed into the style row: the parameters window shows that style and value.
    model.SelectPosition(Style(0).styleListIndex);
    grid()->item(0, 1)->setText("123");
    QCOMPARE(model.CurrentStyle, 13);
    QCOMPARE(model.CurrentParams()[0], 123);
    QCOMPARE(window_->script().cell(1, 1), std::string("123"));
  }

  void newAndClearAskFirst() {
    main_->dialogs->okAnswer = false;
    trigger("NewScript");
    QVERIFY(window_->script() == velloria::DefaultScript());
    main_->dialogs->okAnswer = true;
    trigger("NewScript");
    QVERIFY(window_->script() == Script());
    window_->setScript(velloria::DefaultScript());
    QTest::mouseClick(window_->findChild<QToolButton*>("ClearScript"), Qt::LeftButton);
    QCOMPARE(main_->dialogs->questions.size(), 3);
    QVERIFY(main_->dialogs->questions.last().contains("clear this script"));
    for (int column = 0; column < velloria::kScriptColumns; ++column)
      for (int row = 0; row < window_->script().rows(); ++row)
        QVERIFY(window_->script().cell(column, row).empty());
  }
};

QTEST_MAIN(ScriptWindowTest)
#include "script_window_test.moc"
