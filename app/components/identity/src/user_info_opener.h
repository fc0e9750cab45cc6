// Opens the profile sheet of a user; the profile sheet installs how. Ids of the service's own accounts
// (up to 1000) open nothing.
#pragma once

#include <QtCore/QObject>
#include <QtQml/qqml.h>

#include <functional>

namespace korvella::components {

class UserInfoOpener : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  using Open = std::function<void(const QString& userId)>;
  static void install(Open open) { opener() = std::move(open); }
  // Whether a tap on the user's name or picture opens anything.
  Q_INVOKABLE bool opens(const QString& userId) const {
    bool ok = false;
    const qulonglong id = userId.toULongLong(&ok);
    return ok && id > 1000;
  }
  Q_INVOKABLE void open(const QString& userId) const {
    if (opens(userId) && opener()) opener()(userId);
  }

 private:
  static Open& opener() {
    static Open o;
    return o;
  }
};

}  // namespace korvella::components
