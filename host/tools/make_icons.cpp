// Draws the program icon at the hicolor sizes: make_icons <output hicolor folder>.
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const QDir root(QString::fromLocal8Bit(argv[1]));
  for (int size : {16, 32, 48, 64, 96, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(52, 120, 246));
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
    // A speech bubble: the chat client's mark.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(s * 0.2, s * 0.22, s * 0.6, s * 0.44), s * 0.12, s * 0.12);
    QPainterPath tail;
    tail.moveTo(s * 0.32, s * 0.6);
    tail.lineTo(s * 0.3, s * 0.8);
    tail.lineTo(s * 0.5, s * 0.62);
    tail.closeSubpath();
    painter.setBrush(QColor(210, 232, 212));
    painter.drawPath(bubble.united(tail));
    painter.end();
    const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
    if (!QDir().mkpath(folder) || !image.save(QDir(folder).filePath(QStringLiteral("korvella.png")))) return 1;
  }
  return 0;
}
