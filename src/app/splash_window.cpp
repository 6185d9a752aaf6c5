/*
 * Draws the start-up splash: a fixed 460 by 260 borderless window centred on the primary screen,
 * with a gradient background, a logo whose fade follows logoOpacity_, and two grey labels. Animate
 * runs the animation by pumping the event loop itself, so it blocks its caller while the window
 * still repaints.
 */
#include "app/splash_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>

namespace velloria {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      versionLabel_(new QLabel("Version 1.0", this)),
      percentLabel_(new QLabel("0 %", this)) {
  setObjectName("SplashWindow");
  setFixedSize(460, 260);
  versionLabel_->setObjectName("VersionLabel");
  // The version label stays hidden until Animate shows it.
  versionLabel_->hide();
  versionLabel_->move(133, 200);
  percentLabel_->setObjectName("PercentLabel");
  percentLabel_->setGeometry(380, 226, 70, 20);
  percentLabel_->setAlignment(Qt::AlignRight);
  for (QLabel* l : {versionLabel_, percentLabel_}) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB0, 0xB0, 0xB0));
    l->setPalette(pal);
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

void SplashWindow::setPercent(int percent) {
  percentLabel_->setText(QString::number(percent) + " %");
}

void SplashWindow::Animate() {
  versionLabel_->show();
  // Every 30th step recolours and moves the label: its grey rises from 42 to 180 (15750 / 114 +
  // 42), its x goes from 133 to 196 (15750 / 250 + 133), and the percentage climbs to 52. A 5 ms
  // sleep every 155 steps spreads the loop over about half a second.
  for (int i = 0; i <= 15750; ++i) {
    if (i % 30 == 0) {
      const int grey = (i / 114) + 0x2A;
      QPalette pal = versionLabel_->palette();
      pal.setColor(QPalette::WindowText, QColor(grey, grey, grey));
      versionLabel_->setPalette(pal);
      versionLabel_->move(i / 250 + 133, versionLabel_->y());
      setPercent((i / 10) / 30);
      QApplication::processEvents();
    }
    if (i % 155 == 0) QThread::msleep(5);
  }
  // The logo fades in over 126 steps of 5 ms while the percentage goes from 50 to 100 (125 * 10 /
  // 25 + 50).
  for (int i = 0; i <= 125; ++i) {
    logoOpacity_ = std::min(1.0, i / 125.0);
    if (i % 5 == 0) setPercent(i * 10 / 25 + 50);
    update();
    QApplication::processEvents();
    QThread::msleep(5);
  }
  QFont bold = percentLabel_->font();
  bold.setBold(true);
  percentLabel_->setFont(bold);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, height());
  bg.setColorAt(0, QColor(0x30, 0x30, 0x30));
  bg.setColorAt(1, QColor(0x1C, 0x1C, 0x1C));
  p.fillRect(rect(), bg);
  // Only the stroke and the name follow the fade; the border is drawn at full opacity.
  p.setOpacity(logoOpacity_);
  // The logo: a pencil stroke sweeping under the name.
  QPainterPath stroke;
  stroke.moveTo(97, 150);
  stroke.cubicTo(170, 120, 260, 175, 370, 135);
  p.setPen(QPen(QColor(76, 195, 255), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stroke);
  QFont title = font();
  title.setPixelSize(54);
  title.setWeight(QFont::Light);
  p.setFont(title);
  p.setPen(QColor(235, 235, 235));
  p.drawText(QRect(97, 40, 300, 90), Qt::AlignLeft | Qt::AlignVCenter, "Velloria");
  p.setOpacity(1);
  p.setPen(QColor(70, 70, 70));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace velloria
