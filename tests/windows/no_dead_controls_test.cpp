// Every control of the main window and the windows it owns (the parameters window, the
// source editing windows) either does something or is visibly disabled with a hint: an
// enabled action, button, pictogram or slider connected to nothing fails the test, and so
// does a disabled placeholder without a hint. The icons of the icon bar that stand for a
// command follow that command.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QActionGroup>
#include <QMenu>

#include "app/icon_bar.h"
#include "parameters/clickable_label.h"
#include "windows/main_window_fixture.h"

namespace {
// receivers() is protected; tests may ask it through a derived view.
struct ReceiverCount : QObject {
  static int Of(const QObject* object, const char* signal) {
    return static_cast<const ReceiverCount*>(object)->receivers(signal);
  }
};

int Connections(const QObject* object, std::initializer_list<const char*> signals_) {
  int count = 0;
  for (const char* s : signals_) count += ReceiverCount::Of(object, s);
  return count;
}

// Every menu that holds an action listens to its triggered() itself (to pass it on as the
// menu's own signal); only connections beyond those do the action's work.
int MenusHolding(const QAction* action) {
  int menus = 0;
  for (const QObject* holder : action->associatedObjects())
    menus += holder->inherits("QMenu") ? 1 : 0;
  return menus;
}

QString Describe(const QObject* object, const QString& text) {
  return QString("%1 \"%2\" (%3)")
      .arg(object->metaObject()->className(), text, object->objectName());
}
}  // namespace

class NoDeadControlsTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> main_;

 private slots:
  void init() { main_ = std::make_unique<MainWindowFixture>(); }
  void cleanup() { main_.reset(); }

  void everyActionIsConnectedOrDisabledWithAHint() {
    QStringList dead;
    for (QAction* action : main_->form.findChildren<QAction*>()) {
      if (action->isSeparator() || action->menu() != nullptr || !action->isVisible()) continue;
      if (action->isEnabled()) {
        if (Connections(action, {SIGNAL(triggered(bool)), SIGNAL(toggled(bool))}) ==
                MenusHolding(action) &&
            (action->actionGroup() == nullptr ||
             Connections(action->actionGroup(), {SIGNAL(triggered(QAction*))}) == 0)) {
          dead << Describe(action, action->text());
        }
      } else if (action->toolTip() == action->text().remove('&') || action->toolTip().isEmpty()) {
        // Undo and Redo say why by themselves: there is nothing to undo or redo.
        if (action->objectName() != "Undo" && action->objectName() != "Redo") {
          dead << "no hint: " + Describe(action, action->text());
        }
      }
    }
    QVERIFY2(dead.isEmpty(), qPrintable(dead.join("\n")));
  }

  void everyButtonPictogramAndSliderIsConnectedOrDisabled() {
    QStringList dead;
    for (QAbstractButton* button : main_->form.findChildren<QAbstractButton*>()) {
      if (!button->isEnabled() || button->inherits("QMenuBarExtension") ||
          button->objectName().startsWith("qt_")) {
        continue;
      }
      if (Connections(button, {SIGNAL(clicked(bool)), SIGNAL(clicked()), SIGNAL(pressed()),
                               SIGNAL(released()), SIGNAL(toggled(bool))}) == 0) {
        dead << Describe(button, button->text());
      }
    }
    for (velloria::ClickableLabel* picto : main_->form.findChildren<velloria::ClickableLabel*>()) {
      if (!picto->isEnabled()) {
        if (picto->toolTip().isEmpty()) dead << "no hint: " + Describe(picto, "");
        continue;
      }
      if (Connections(picto,
                      {SIGNAL(clicked()), SIGNAL(doubleClicked()), SIGNAL(entered()),
                       SIGNAL(pressed(Qt::MouseButton)), SIGNAL(released(Qt::MouseButton))}) == 0) {
        dead << Describe(picto, picto->toolTip());
      }
    }
    for (QAbstractSlider* slider : main_->form.findChildren<QAbstractSlider*>()) {
      if (!slider->isEnabled() || slider->parent()->inherits("QAbstractScrollArea")) continue;
      if (Connections(slider, {SIGNAL(valueChanged(int)), SIGNAL(sliderMoved(int)),
                               SIGNAL(sliderReleased())}) == 0) {
        dead << Describe(slider, "");
      }
    }
    QVERIFY2(dead.isEmpty(), qPrintable(dead.join("\n")));
  }

  // Every feature of this version has arrived: the pictograms, the brush button and the
  // commands that once waited for theirs are enabled.
  void everyFeatureIsAvailable() {
    QWidget* parameters = main_->form.parametersWindow();
    QVERIFY(parameters != nullptr);
    for (const char* name : {"FramePicto", "AddTextPicto", "ScriptPicto", "BrushButton"}) {
      QWidget* control = parameters->findChild<QWidget*>(name);
      QVERIFY2(control != nullptr, name);
      QVERIFY2(control->isEnabled(), name);
    }
    for (const char* name : {"AddText", "Batch", "Script", "Print", "RetouchSource"}) {
      QAction* action = main_->action(name);
      QVERIFY2(action != nullptr, name);
      QVERIFY2(action->isEnabled(), name);
    }
  }

  // Icons 8, 10, 11, 13 and 14 stand for menu commands: greyed with the command's hint
  // while it is disabled, alive with it when it is enabled, and a press does what the
  // command does.
  void iconsFollowTheirCommands() {
    auto* bar = main_->form.findChild<velloria::IconBar*>("IconBar");
    const std::pair<int, const char*> icons[] = {
        {8, "RetouchSource"}, {10, "AddText"}, {11, "Print"}, {13, "OnlineHelp"}, {14, "Donation"}};
    for (const auto& [index, name] : icons) {
      QAction* action = main_->action(name);
      QVERIFY2(action != nullptr, name);
      QCOMPARE(bar->iconEnabled(index), action->isEnabled());
      const bool wasEnabled = action->isEnabled();
      action->setEnabled(false);
      QVERIFY(!bar->iconEnabled(index));
      QCOMPARE(bar->hint(index), action->toolTip().isEmpty() ? velloria::IconBar::iconHint(index)
                                                             : action->toolTip());
      action->setEnabled(true);
      QVERIFY(bar->iconEnabled(index));
      QCOMPARE(bar->hint(index), velloria::IconBar::iconHint(index));
      action->setEnabled(wasEnabled);
    }
    // A press on a waiting command's icon, once the command is enabled, triggers it.
    QAction* addText = main_->action("AddText");
    int triggered = 0;
    QObject::connect(addText, &QAction::triggered, [&triggered] { ++triggered; });
    addText->setEnabled(true);
    emit bar->iconPressed(10, Qt::LeftButton);
    QCOMPARE(triggered, 1);
  }
};

QTEST_MAIN(NoDeadControlsTest)
#include "no_dead_controls_test.moc"
