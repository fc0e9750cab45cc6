// Draws each named emoji of the built-in set from the colour emoji font into a 128 x 128 PNG.
// Input lines: name, a tab, the emoji as text.
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) return 2;
  QFile list(QString::fromLocal8Bit(argv[1]));
  if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return 2;
  const QString out = QString::fromLocal8Bit(argv[2]);
  QFont font(QStringLiteral("Noto Color Emoji"));
  font.setPixelSize(109);
  QTextStream in(&list);
  int failures = 0;
  while (!in.atEnd()) {
    const QStringList parts = in.readLine().split(QLatin1Char('\t'));
    if (parts.size() != 2 || parts[0].startsWith(QLatin1Char('#'))) continue;
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 128, 128), Qt::AlignCenter, parts[1]);
    p.end();
    if (!image.save(out + QLatin1Char('/') + parts[0] + QStringLiteral(".png"), "PNG", 9)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
