// Catalogue lines as Qt strings: captions keep their access-key marks, labels lose them.
#include <QtTest>

#include "i18n/qt_text.h"

class CatalogueQtTextTest : public QObject {
  Q_OBJECT
 private slots:
  // QtText passes catalogue lines through unchanged, so access-key marks and doubled ampersands
  // both survive.
  void captionsKeepTheirMarks() {
    QCOMPARE(velloria::i18n::QtText("E&spañol"), QString::fromUtf8("E&spañol"));
    QCOMPARE(velloria::i18n::QtText("Pen && Ink"), QStringLiteral("Pen && Ink"));
  }
  void labelsShowOneAmpersandForTwoAndNoMarks() {
    const struct {
      const char* line;
      const char* shown;
    } cases[] = {
        {"Pen && Ink sketch effects", "Pen & Ink sketch effects"},
        {"De&utsch", "Deutsch"},
        {"日本語(&Y)", "日本語(Y)"},
        {"&&&Both", "&Both"},
        {"Ends with &", "Ends with "},
        {"Color blending ", "Color blending "},
    };
    for (const auto& c : cases) {
      QCOMPARE(velloria::i18n::LabelText(c.line), QString::fromUtf8(c.shown));
    }
  }
};

QTEST_MAIN(CatalogueQtTextTest)
#include "catalogue_qt_text_test.moc"
