// Opens the profile sheet of a user; the profile sheet installs how. Ids of the service's own accounts
// (up to 1000) open nothing.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>

#include <functional>

namespace korvella::components {

// Carries open requests to every opener instance (QML makes one per engine; C++ makes temporaries).
class UserInfoOpenerHub : public QObject {
  Q_OBJECT
 signals:
  void requested(const QString& userId, QObject* item);
  void menuRequested(const QString& userId, QObject* item, qreal x, qreal y);
};

class UserInfoOpener : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  // Every instance passes the hub's requests on as its own, so a screen can answer them from QML.
  explicit UserInfoOpener(QObject* parent = nullptr) : QObject(parent) {
    connect(hub(), &UserInfoOpenerHub::requested, this, &UserInfoOpener::openRequested);
    connect(hub(), &UserInfoOpenerHub::menuRequested, this, &UserInfoOpener::menuRequested);
  }
  using Open = std::function<void(const QString& userId)>;
  static void install(Open open) { opener() = std::move(open); }
  // Whether a tap on the user's name or picture opens anything.
  Q_INVOKABLE bool opens(const QString& userId) const { return opensFor(userId); }
  // `item` is the tapped picture or name, when the card may sit beside it (the desktop popover).
  Q_INVOKABLE void open(const QString& userId, QObject* item = nullptr) const { request(userId, item); }
  // A right click on the user's name or picture: the screen on show opens the user's menu at that point of `item`.
  Q_INVOKABLE void openMenu(const QString& userId, QObject* item, qreal x, qreal y) const {
    if (opensFor(userId)) emit hub()->menuRequested(userId, item, x, y);
  }

  static bool opensFor(const QString& userId) {
    bool ok = false;
    const qulonglong id = userId.toULongLong(&ok);
    return ok && id > 1000;
  }
  // From C++: an installed opener takes the request; without one, it goes to the screens listening on
  // `openRequested`.
  static void request(const QString& userId, QObject* item = nullptr) {
    if (!opensFor(userId)) return;
    if (opener())
      opener()(userId);
    else
      emit hub()->requested(userId, item);
  }

 signals:
  void openRequested(const QString& userId, QObject* item);
  void menuRequested(const QString& userId, QObject* item, qreal x, qreal y);

 private:
  // Never destroyed: instances may outlive the application object's end.
  static UserInfoOpenerHub* hub() {
    static auto* h = new UserInfoOpenerHub;
    return h;
  }
  static Open& opener() {
    static Open o;
    return o;
  }
};

}  // namespace korvella::components
