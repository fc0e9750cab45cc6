// The tray icon as a StatusNotifierItem on the session bus, with its menu exported as a dbusmenu; the panel
// that draws it (the StatusNotifierWatcher's host) turns clicks into calls back to us.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusAbstractAdaptor>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVariant>
#include <QtGui/QImage>

#include <functional>
#include <vector>

namespace korvella::plugins {

// Keeps the tray icon's state in one QObject and offers it on the session bus through two
// adaptors, one for the icon and one for its menu. Both adaptors hold only a plain pointer to the
// item, which therefore has to outlive their use of it. The structs are the payloads of the two
// interfaces and need the stream operators and metatype declarations at the end to cross D-Bus.
// Changes leave the item as signals, while clicks end in the callbacks it was built with.
struct SniIconPixmap {
  int width = 0;
  int height = 0;
  // The alpha byte comes first on any machine: opaque red is FF FF 00 00. A QImage in ARGB32 holds
  // host-order words, so on a little-endian machine its bytes must be swapped to get this.
  QByteArray argb;  // ARGB32, network byte order
};
using SniIconPixmapList = QList<SniIconPixmap>;

struct SniToolTip {
  QString iconName;
  SniIconPixmapList icon;
  QString title;
  QString description;
};

struct DBusMenuItem {
  int id = 0;
  QVariantMap properties;
};
using DBusMenuItemList = QList<DBusMenuItem>;

// Names properties without values, as the removed half of ItemsPropertiesUpdated needs.
struct DBusMenuItemKeys {
  int id = 0;
  QStringList properties;
};
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;

// A tree node. A D-Bus signature cannot be recursive, so the protocol carries each child inside a
// variant rather than as a plain struct.
struct DBusMenuLayoutItem {
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuLayoutItem> children;
};

// QtDBus marshals a custom type only after registration at run time, which Q_DECLARE_METATYPE
// alone does not do.
void registerStatusNotifierTypes();

struct TrayMenuEntry {
  int id = 0;
  QString label;
  bool enabled = true;
  bool separator = false;
};

// What the panel asks of the item; the plugin forwards each to the application.
struct StatusNotifierCallbacks {
  // The three click callbacks take no arguments, so the screen position passed to the adaptor's
  // slots does not reach the application.
  std::function<void()> activate;
  std::function<void()> secondaryActivate;
  std::function<void()> contextMenu;
  std::function<void(int id)> menuItemClicked;
};

class StatusNotifierItem : public QObject {
  Q_OBJECT
 public:
  static inline const char* kWatcherService = "org.kde.StatusNotifierWatcher";
  static inline const char* kWatcherPath = "/StatusNotifierWatcher";
  static inline const char* kItemPath = "/StatusNotifierItem";
  // The Menu property hands this path to the panel, so the menu has to be exported exactly here.
  static inline const char* kMenuPath = "/MenuBar";

  StatusNotifierItem(QDBusConnection bus, StatusNotifierCallbacks callbacks, QObject* parent = nullptr);
  ~StatusNotifierItem() override;

  // Puts the item on the bus and announces it to the watcher; again whenever a watcher appears.
  bool publish();
  // Takes it off the bus.
  void withdraw();
  // Whether a watcher took the item and a panel shows it.
  bool shown() const;
  const QString& serviceName() const { return serviceName_; }

  // The tray plugin calls this before publish(), so the pixmaps are there when a panel first reads
  // the item.
  void setIcon(const QImage& image);
  void setToolTip(const QString& text);
  // Replaces the whole menu; there is no call to change a single entry.
  void setMenu(std::vector<TrayMenuEntry> entries);

  // For the adaptors.
  SniIconPixmapList iconPixmaps() const { return pixmaps_; }
  SniToolTip toolTip() const;
  const QString& title() const { return title_; }
  const std::vector<TrayMenuEntry>& menu() const { return menu_; }
  uint menuRevision() const { return revision_; }
  const StatusNotifierCallbacks& callbacks() const { return callbacks_; }

 signals:
  void iconChanged();
  void toolTipChanged();
  void menuChanged(uint revision);

 private slots:
  void onHostRegistered();
  void onHostUnregistered();

 private:
  void announce();
  void askForHost();

  // A QDBusConnection is a handle: this copy shares the caller's connection and does not open
  // another.
  QDBusConnection bus_;
  StatusNotifierCallbacks callbacks_;
  QString serviceName_;
  // Separate flags because one state can hold without the next: an item can be on the bus with no
  // watcher running, and a watcher can run with no host to draw anything.
  bool published_ = false;
  bool announced_ = false;
  bool hostRegistered_ = false;
  SniIconPixmapList pixmaps_;
  QString title_;
  std::vector<TrayMenuEntry> menu_;
  // GetLayout returns a revision and LayoutUpdated announces one, which lets a client tell a
  // layout it already fetched from a newer one.
  uint revision_ = 1;
  QObject* menuObject_ = nullptr;
  QObject* watcherWatch_ = nullptr;
};

// Property and slot types are written with their full namespace because moc keeps them as text and
// QtDBus looks the metatype up by that name.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ category)
  Q_PROPERTY(QString Id READ id)
  Q_PROPERTY(QString Title READ title)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(int WindowId READ windowId)
  Q_PROPERTY(QString IconName READ iconName)
  Q_PROPERTY(korvella::plugins::SniIconPixmapList IconPixmap READ iconPixmap)
  Q_PROPERTY(QString OverlayIconName READ iconName)
  Q_PROPERTY(korvella::plugins::SniIconPixmapList OverlayIconPixmap READ emptyPixmap)
  Q_PROPERTY(QString AttentionIconName READ iconName)
  Q_PROPERTY(korvella::plugins::SniIconPixmapList AttentionIconPixmap READ emptyPixmap)
  Q_PROPERTY(korvella::plugins::SniToolTip ToolTip READ toolTip)
  Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
  Q_PROPERTY(QDBusObjectPath Menu READ menu)
 public:
  explicit StatusNotifierItemAdaptor(StatusNotifierItem* item);
  QString category() const { return QStringLiteral("ApplicationStatus"); }
  QString id() const { return QStringLiteral("korvella"); }
  QString title() const { return item_->title(); }
  QString status() const { return QStringLiteral("Active"); }
  int windowId() const { return 0; }
  // Serves the icon, overlay and attention names alike; with no theme name given, the panel has to
  // use the pixmaps.
  QString iconName() const { return {}; }
  SniIconPixmapList iconPixmap() const { return item_->iconPixmaps(); }
  SniIconPixmapList emptyPixmap() const { return {}; }
  SniToolTip toolTip() const { return item_->toolTip(); }
  // False asks the panel to send Activate on a primary click instead of opening the menu.
  bool itemIsMenu() const { return false; }
  QDBusObjectPath menu() const { return QDBusObjectPath(QString::fromLatin1(StatusNotifierItem::kMenuPath)); }

 public slots:
  void Activate(int x, int y);
  void SecondaryActivate(int x, int y);
  void ContextMenu(int x, int y);
  void Scroll(int delta, const QString& orientation);

 signals:
  void NewTitle();
  void NewIcon();
  void NewToolTip();
  void NewStatus(const QString& status);

 private:
  StatusNotifierItem* item_;
};

class DBusMenuAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
  Q_PROPERTY(uint Version READ version)
  Q_PROPERTY(QString TextDirection READ textDirection)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
 public:
  // An adaptor exports its interface on the QObject it is attached to. Taking that object apart
  // from the item allows the menu its own path.
  DBusMenuAdaptor(QObject* object, StatusNotifierItem* item);
  uint version() const { return 3; }
  QString textDirection() const { return QStringLiteral("ltr"); }
  QString status() const { return QStringLiteral("normal"); }
  QStringList iconThemePath() const { return {}; }

 public slots:
  // QtDBus sends the return value first and then each non-const reference parameter, so the reply
  // is the revision followed by the layout.
  uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                 korvella::plugins::DBusMenuLayoutItem& layout);
  korvella::plugins::DBusMenuItemList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
  QDBusVariant GetProperty(int id, const QString& name);
  void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
  // Arrives undemarshalled and has to be read out by hand, as no struct here describes a single
  // event.
  QList<int> EventGroup(const QDBusArgument& events);
  bool AboutToShow(int id);
  QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

 signals:
  void ItemsPropertiesUpdated(const korvella::plugins::DBusMenuItemList& updatedProps,
                              const korvella::plugins::DBusMenuItemKeysList& removedProps);
  void LayoutUpdated(uint revision, int parent);
  void ItemActivationRequested(int id, uint timestamp);

 private:
  StatusNotifierItem* item_;
};

// Each pair must write and read the same fields in the same order. QtDBus derives a type's
// signature from what the writing operator emits, so a changed field changes the interface.
QDBusArgument& operator<<(QDBusArgument& a, const SniIconPixmap& v);
const QDBusArgument& operator>>(const QDBusArgument& a, SniIconPixmap& v);
QDBusArgument& operator<<(QDBusArgument& a, const SniToolTip& v);
const QDBusArgument& operator>>(const QDBusArgument& a, SniToolTip& v);
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItem& v);
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItem& v);
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItemKeys& v);
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItemKeys& v);
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuLayoutItem& v);
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuLayoutItem& v);

}  // namespace korvella::plugins

// Must stand outside the namespace, since the macro specialises a global Qt template. Lists of
// these types need no line of their own: Qt derives them.
Q_DECLARE_METATYPE(korvella::plugins::SniIconPixmap)
Q_DECLARE_METATYPE(korvella::plugins::SniToolTip)
Q_DECLARE_METATYPE(korvella::plugins::DBusMenuItem)
Q_DECLARE_METATYPE(korvella::plugins::DBusMenuItemKeys)
Q_DECLARE_METATYPE(korvella::plugins::DBusMenuLayoutItem)
