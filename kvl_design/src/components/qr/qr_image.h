// QR codes drawn in the application's style: the module matrix from libqrencode and a painted item that draws
// the finder patterns and the data modules each in a shape and colour of their own.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include <optional>
#include <vector>

namespace korvella::design {

// A square of dark (true) and light modules.
struct QrMatrix {
  int size = 0;
  std::vector<bool> dark;
  bool at(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

// The generator's levels: L 1, M 0, Q 3, H 2. Anything else reads as Q.
int qrencodeLevel(int errorLevel);
// The smallest version that holds `data` at the level; none for empty or too long data.
std::optional<QrMatrix> encodeQr(const QString& data, int errorLevel);
// Whether (x, y) lies in one of the three 7 by 7 finder patterns.
bool inFinder(int size, int x, int y);

class QrModules : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // `data` would hide the item's list of children.
  Q_PROPERTY(QString qrData READ data WRITE setData NOTIFY inputsChanged FINAL)
  Q_PROPERTY(int errorLevel MEMBER errorLevel_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(qreal quietZone MEMBER quietZone_ NOTIFY inputsChanged FINAL)
  // "square" or "circle".
  Q_PROPERTY(QString finderShape MEMBER finderShape_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString moduleShape MEMBER moduleShape_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QColor finderColor MEMBER finderColor_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QColor moduleColor MEMBER moduleColor_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QColor background MEMBER background_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY inputsChanged FINAL)
  Q_PROPERTY(int moduleCount READ moduleCount NOTIFY inputsChanged FINAL)
 public:
  explicit QrModules(QQuickItem* parent = nullptr);
  QString data() const { return data_; }
  void setData(const QString& data);
  bool valid() const { return matrix_.has_value(); }
  int moduleCount() const { return matrix_ ? matrix_->size : 0; }
  void paint(QPainter* painter) override;

 signals:
  void inputsChanged();

 private:
  void encode();
  QString data_;
  int errorLevel_ = 3;
  qreal quietZone_ = 0;
  QString finderShape_ = QStringLiteral("square");
  QString moduleShape_ = QStringLiteral("square");
  QColor finderColor_ = Qt::black, moduleColor_ = Qt::black, background_ = Qt::transparent;
  std::optional<QrMatrix> matrix_;
};

}  // namespace korvella::design
