// The Help menu's commands through the real main window: the update check against a site
// served on 127.0.0.1, the online help, the credits, about and donation windows, and the
// version in the caption. Pages open through a URL handler that records them.
#include "app/help_commands.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/credits_window.h"
#include "app/site_pages.h"
#include "app/update_checker.h"
#include "engine/local_http_server.h"
#include "i18n/donation_messages.h"
#include "i18n/languages.h"
#include "velloria_version.h"
#include "windows/main_window_fixture.h"

using namespace velloria;

// Records the pages the program asks the desktop to open.
class PageCatcher : public QObject {
  Q_OBJECT
 public:
  // Each address the program asked the desktop to open, in order, as the URL's string form; init
  // clears it so every test starts with none.
  QStringList pages;
 public slots:
  // Qt calls this slot by the name given to setUrlHandler, in place of launching a browser for
  // http and https addresses.
  void open(const QUrl& url) { pages << url.toString(); }
};

class HelpCommandsTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> f_;
  // Lives for the whole test case, because the URL handlers pointing at it are registered once in
  // initTestCase and removed in cleanupTestCase.
  PageCatcher catcher_;

  // Collects the form's current settings and applies them back with only UpdateSite changed, so
  // the other settings stay as they were.
  void useSite(const std::string& site) {
    Settings s = f_->form.CollectSettings();
    s.UpdateSite = site;
    f_->form.ApplySettings(s);
  }
  // Looked up by object name on each call, so it always belongs to the current fixture; the
  // callers dereference the result without a null check.
  UpdateChecker* checker() { return f_->form.findChild<UpdateChecker*>("UpdateChecker"); }
  // Waits until the running check has answered.
  void waitForCheck() {
    // Polls for up to 60 seconds, then processes pending events once more, so that whatever the
    // finished check queued has been handled before the test reads the dialog records.
    QTRY_VERIFY_WITH_TIMEOUT(!checker()->running(), 60000);
    QTest::qWait(0);
  }
  // A site whose version file answers `body`, or never answers when `body` is empty.
  static LocalServer SiteAnswering(const std::string& body) {
    // Only /currentversion.txt is served; an empty body sets hang, so the request gets no reply
    // and the check can only end through its timeout.
    LocalServer::Answer answer;
    answer.body.assign(body.begin(), body.end());
    answer.hang = body.empty();
    return LocalServer({{"/currentversion.txt", answer}});
  }
  template <typename T>
  T* window(const char* name) {
    return f_->form.findChild<T*>(name);
  }

 private slots:
  void initTestCase() {
    // Both schemes go to the catcher, so opened pages are recorded and no real browser starts
    // during the tests.
    QDesktopServices::setUrlHandler("http", &catcher_, "open");
    QDesktopServices::setUrlHandler("https", &catcher_, "open");
  }
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
  }
  // A new main window fixture for each test, so dialog records and settings never carry over from
  // an earlier test.
  void init() {
    f_ = std::make_unique<MainWindowFixture>();
    catcher_.pages.clear();
  }
  void cleanup() { f_.reset(); }

  void theCaptionCarriesTheVersion() {
    QCOMPARE(f_->form.windowTitle(), QString("Velloria ") + kVersion);
    for (const char* name :
         {"Print", "OnlineHelp", "CheckForUpdate", "Credits", "About", "Donation"}) {
      QVERIFY2(f_->action(name)->isEnabled(), name);
    }
  }

  // No update site is configured in a fresh fixture, so both commands show the no-site message and
  // the silent check starts no request.
  void withoutASiteTheCommandsSaySoAndTheSilentCheckDoesNothing() {
    f_->action("CheckForUpdate")->trigger();
    f_->action("OnlineHelp")->trigger();
    QCOMPARE(f_->dialogs->messages, QStringList({NoSiteMessage(), NoSiteMessage()}));
    RunSilentUpdateCheck(f_->form);
    QVERIFY(!checker()->running());
    QVERIFY(catcher_.pages.isEmpty());
    QVERIFY(f_->dialogs->questions.isEmpty());
  }

  void theManualCheckAnswersEveryOutcome() {
    struct Case {
      const char* name;
      std::string body;  // empty: the site never answers
      QString message;   // the up-to-date notice, or empty
      QString question;  // the offer, or empty
      int errors;
    };
    const std::string installed = kVersion;
    // "same" answers the installed version plus a newline and gets the up-to-date notice;
    // "garbage", "short" and "never answers" each end in exactly one error and neither a notice
    // nor an offer.
    const Case cases[] = {
        {"same", installed + "\n", "Velloria is up to date", "", 0},
        {"newer", "99.1\n", "", "to download version 99.1 ?", 0},
        {"garbage", "<html>Not here</html>", "", "", 1},
        {"short", "9.", "", "", 1},
        {"never answers", "", "", "", 1},
    };
    for (const Case& c : cases) {
      // Calling init per case replaces f_, which destroys the previous case's window and gives
      // this case empty dialog records.
      init();
      // The server lives until the end of this iteration, which outlasts the wait for the check.
      const LocalServer server = SiteAnswering(c.body);
      useSite(server.url(""));
      // Declining the offer keeps any download page from opening, which is checked at the end of
      // the loop.
      f_->dialogs->okAnswer = false;
      // A one-second timeout keeps the "never answers" case short.
      checker()->setTimeoutSeconds(1);
      f_->action("CheckForUpdate")->trigger();
      // The window goes on while the site is asked.
      QVERIFY2(checker()->running(), c.name);
      // While the request is out, the command stays disabled, and it is enabled again once the
      // check has ended.
      QVERIFY2(!f_->action("CheckForUpdate")->isEnabled(), c.name);
      waitForCheck();
      QVERIFY2(f_->action("CheckForUpdate")->isEnabled(), c.name);
      QCOMPARE(f_->dialogs->messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
      QCOMPARE(f_->dialogs->errors.size(), c.errors);
      if (c.question.isEmpty()) {
        QVERIFY2(f_->dialogs->questions.isEmpty(), c.name);
      } else {
        // The offer names the site's address before the version; the leading bar is part of the
        // recorded question text.
        QCOMPARE(
            f_->dialogs->questions,
            QStringList{"|Go to " + QString::fromStdString(server.url("")) + " " + c.question});
      }
      QVERIFY2(catcher_.pages.isEmpty(), c.name);  // the offer was declined
    }
  }

  void aSiteThatNeverAnswersEndsAtTheTimeOut() {
    const LocalServer server = SiteAnswering("");
    useSite(server.url(""));
    checker()->setTimeoutSeconds(1);
    f_->action("CheckForUpdate")->trigger();
    waitForCheck();
    QCOMPARE(f_->dialogs->errors.size(), 1);
    // The error text states the timeout that was set, here as "1 seconds".
    QVERIFY(f_->dialogs->errors.first().contains("1 seconds"));
  }

  void anUnreachableSiteIsNoInformation() {
    // Port 1 on the loopback address has no listener, so the connection fails at once instead of
    // waiting for the timeout.
    useSite("http://127.0.0.1:1");  // nothing listens there
    f_->action("CheckForUpdate")->trigger();
    waitForCheck();
    QCOMPARE(f_->dialogs->errors.size(), 1);
    RunSilentUpdateCheck(f_->form);
    waitForCheck();
    // The count stays at 1, so the failed silent check added no error of its own.
    QCOMPARE(f_->dialogs->errors.size(), 1);  // the silent check shows nothing
  }

  void theSilentCheckSpeaksOnlyOfANewVersion() {
    const LocalServer same = SiteAnswering(kVersion);
    useSite(same.url(""));
    RunSilentUpdateCheck(f_->form);
    waitForCheck();
    QVERIFY(f_->dialogs->messages.isEmpty());
    QVERIFY(f_->dialogs->questions.isEmpty());
    // A version lower than the installed one still brings the offer, so the offer follows a
    // different version, not only a higher one.
    const LocalServer older = SiteAnswering("0.0.1");  // an older version is offered too
    useSite(older.url(""));
    // Accepting the offer opens the site's download page, which is checked right after.
    f_->dialogs->okAnswer = true;
    RunSilentUpdateCheck(f_->form);
    waitForCheck();
    QCOMPARE(f_->dialogs->questions.size(), 1);
    QVERIFY(f_->dialogs->questions.first().endsWith(" 0.0.1 ?"));
    QCOMPARE(catcher_.pages, QStringList{QString::fromStdString(older.url("/download-velloria/"))});
    // Update checks switched off in the settings: no request at all.
    f_->form.state().ws.CheckForUpdates = false;
    // With update checks switched off, the silent check starts no request at all.
    RunSilentUpdateCheck(f_->form);
    QVERIFY(!checker()->running());
  }

  void onlineHelpAsksAndOpensTheHelpPage() {
    useSite("https://velloria.example.org/");
    f_->dialogs->okAnswer = false;
    f_->action("OnlineHelp")->trigger();
    QCOMPARE(f_->dialogs->questions,
             QStringList{"|Do you wish to go to https://velloria.example.org/ for online help?"});
    QVERIFY(catcher_.pages.isEmpty());
    f_->dialogs->okAnswer = true;
    f_->action("OnlineHelp")->trigger();
    // The help page is the site address followed by velloria-help/.
    QCOMPARE(catcher_.pages, QStringList{"https://velloria.example.org/velloria-help/"});
  }

  void creditsNameEveryTranslationAndFollowTheLanguage() {
    f_->action("Credits")->trigger();
    auto* credits = window<CreditsWindow>("CreditsWindow");
    QVERIFY(credits != nullptr && credits->isVisible());
    QCOMPARE(credits->windowTitle(), QString("Credits"));
    const auto labels = credits->findChildren<QLabel*>();
    // The credits window holds 22 labels in all, one of them Translation0, which is checked below.
    QCOMPARE(labels.size(), 22);
    QCOMPARE(credits->findChild<QLabel*>("Translation0")->text(),
             QString("German translation: Velloria translators"));
    i18n::SetCurrentLanguage(*i18n::FindLanguage("German"));
    QEvent change(QEvent::LanguageChange);
    // Sending LanguageChange by hand makes the window retranslate its labels now.
    QApplication::sendEvent(credits, &change);
    const QString german =
        QString::fromStdString(i18n::CurrentCatalogue().line(i18n::Text::GermanTranslation));
    QCOMPARE(credits->findChild<QLabel*>("Translation0")->text(), german + " Velloria translators");
    // Switched back to English so later tests compare against English texts.
    i18n::SetCurrentLanguage(*i18n::FindLanguage("English"));
  }

  void aboutShowsTheVersionAndTheSiteLink() {
    f_->action("About")->trigger();
    auto* about = window<QWidget>("AboutWindow");
    QVERIFY(about != nullptr && about->isVisible());
    QCOMPARE(about->windowTitle(), QString("About Velloria"));
    QCOMPARE(about->findChild<QLabel*>("AboutName")->text(), QString("Velloria ") + kVersion);
    // With no site configured, the link label is hidden.
    QVERIFY(!about->findChild<QLabel*>("SiteLink")->isVisible());  // no site configured
    about->hide();
    // The site is given without a trailing slash, yet the opened page ends in one.
    useSite("https://velloria.example.org");
    f_->action("About")->trigger();
    auto* link = about->findChild<QLabel*>("SiteLink");
    QVERIFY(link->isVisible());
    QVERIFY(link->text().contains("https://velloria.example.org"));
    QCOMPARE(link->toolTip(), QString("Go to Velloria homepage"));
    // Emitting the signal stands for a click on the link.
    emit link->linkActivated("site");
    QCOMPARE(catcher_.pages, QStringList{"https://velloria.example.org/"});
  }

  void donationShowsTheLanguagesMessageAndOpensTheDonationPage() {
    useSite("https://velloria.example.org");
    f_->form.state().ws.LanguageName = "French";
    // F2 on the main window opens the donation window, and the message shown follows LanguageName.
    QTest::keyClick(&f_->form, Qt::Key_F2);
    auto* donation = window<QWidget>("DonationWindow");
    QVERIFY(donation != nullptr && donation->isVisible());
    const std::string_view french = i18n::DonationMessage("French");
    QCOMPARE(donation->findChild<QPlainTextEdit*>("DonationMessage")->toPlainText(),
             QString::fromUtf8(french.data(), static_cast<qsizetype>(french.size())));
    QVERIFY(french != i18n::DonationMessage("English"));
    auto* amounts = donation->findChild<QComboBox*>("AmountList");
    QCOMPARE(amounts->count(), 7);
    // Seven amounts are listed, and the second one is selected when the window opens.
    QCOMPARE(amounts->currentIndex(), 1);
    QCOMPARE(amounts->itemText(0), QString("$1.50 - a nice coffee"));
    QCOMPARE(donation->findChild<QPushButton*>("ThankYouButton")->property("french").toBool(),
             true);
    QTest::mouseClick(donation->findChild<QPushButton*>("ThankYouButton"), Qt::LeftButton);
    QCOMPARE(catcher_.pages, QStringList{"https://velloria.example.org/donate-velloria/"});
    // The thank-you button opens the donation page and closes the window.
    QVERIFY(!donation->isVisible());
  }

  void theSiteMustBeAWebAddress() {
    // An address that is not http or https counts as no site, so both commands answer with the
    // no-site message.
    useSite("file:///etc/passwd");
    f_->action("OnlineHelp")->trigger();
    f_->action("CheckForUpdate")->trigger();
    QCOMPARE(f_->dialogs->messages, QStringList({NoSiteMessage(), NoSiteMessage()}));
    QVERIFY(catcher_.pages.isEmpty());
  }
};

QTEST_MAIN(HelpCommandsTest)
#include "help_commands_test.moc"
