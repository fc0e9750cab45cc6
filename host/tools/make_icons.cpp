// Renders the program's mark at the hicolor sizes: make_icons <output hicolor folder> <mark svg>.
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

int main(int argc, char** argv) {
  // The exit code is 2 for a wrong number of arguments and 1 for a mark that cannot be read or an
  // icon that cannot be written.
  if (argc != 3) return 2;
  const QDir root(QString::fromLocal8Bit(argv[1]));
  QSvgRenderer mark(QString::fromLocal8Bit(argv[2]));
  if (!mark.isValid()) return 1;
  for (int size : {16, 32, 48, 64, 96, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the mark is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    mark.render(&painter);
    painter.end();
    // Both %1 take the same number: 48 gives 48x48/apps.
    const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
    if (!QDir().mkpath(folder) || !image.save(QDir(folder).filePath(QStringLiteral("korvella.png")))) return 1;
  }
  return 0;
}
