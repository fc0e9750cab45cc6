// The background of a participant's card as QML asks for it: the dominant colour of the avatar at `address`,
// once known. The card hands over its decoded picture with `sample`; each address is worked out once while the
// shared cache holds it, and every card showing it follows the same result.
#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <optional>

namespace korvella::call {

class AvatarPalette : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged FINAL)
  Q_PROPERTY(bool known READ known NOTIFY colorChanged FINAL)
  Q_PROPERTY(QColor color READ color NOTIFY colorChanged FINAL)
  // True when the address has no result yet and wants a picture.
  Q_PROPERTY(bool wanted READ wanted NOTIFY colorChanged FINAL)
 public:
  explicit AvatarPalette(QObject* parent = nullptr);

  QString address() const { return address_; }
  void setAddress(const QString& address);
  bool known() const { return color_.has_value(); }
  QColor color() const { return color_ ? QColor::fromRgb(*color_) : QColor(); }
  bool wanted() const { return !address_.isEmpty() && !watching_; }

  // Takes the picture of a loaded image item (an AppImage) for the address, unless it has a result already.
  Q_INVOKABLE void sample(QQuickItem* image);

 signals:
  void addressChanged();
  void colorChanged();

 private:
  void follow();

  QString address_;
  bool watching_ = false;
  std::optional<QRgb> color_;
  QFutureWatcher<std::optional<QRgb>> watcher_;
};

}  // namespace korvella::call
