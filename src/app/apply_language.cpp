#include "app/apply_language.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QWidget>

namespace velloria {

namespace {

// The font that the CJK fallback package installs ("fonts-droid-fallback"); Qt takes
// characters the window font lacks from the substitutes of its family.
constexpr char kCjkFallbackFamily[] = "Droid Sans Fallback";

void AddCjkSubstitute() {
  const QString family = QApplication::font().family();
  if (!QFont::substitutes(family).contains(QLatin1String(kCjkFallbackFamily))) {
    QFont::insertSubstitution(family, QLatin1String(kCjkFallbackFamily));
  }
}

}  // namespace

void ApplyLanguage(const i18n::Language& language) {
  i18n::SetCurrentLanguage(language);
  AddCjkSubstitute();
  // A widget passes the event on to all its children, child windows included: sending it
  // to the windows nobody owns reaches every widget exactly once.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->parentWidget() != nullptr) continue;
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &event);
  }
}

}  // namespace velloria
