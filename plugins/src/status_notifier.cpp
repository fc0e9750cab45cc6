#include "plugins/src/status_notifier.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QtEndian>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusServiceWatcher>

#include <atomic>
#include <mutex>

namespace korvella::plugins {

QDBusArgument& operator<<(QDBusArgument& a, const SniIconPixmap& v) {
  a.beginStructure();
  a << v.width << v.height << v.argb;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, SniIconPixmap& v) {
  a.beginStructure();
  a >> v.width >> v.height >> v.argb;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const SniToolTip& v) {
  a.beginStructure();
  a << v.iconName << v.icon << v.title << v.description;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, SniToolTip& v) {
  a.beginStructure();
  a >> v.iconName >> v.icon >> v.title >> v.description;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItem& v) {
  a.beginStructure();
  a << v.id << v.properties;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItem& v) {
  a.beginStructure();
  a >> v.id >> v.properties;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItemKeys& v) {
  a.beginStructure();
  a << v.id << v.properties;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItemKeys& v) {
  a.beginStructure();
  a >> v.id >> v.properties;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuLayoutItem& v) {
  a.beginStructure();
  a << v.id << v.properties;
  // Children travel as variants holding the same structure.
  a.beginArray(qMetaTypeId<QDBusVariant>());
  for (const auto& child : v.children) a << QDBusVariant(QVariant::fromValue(child));
  a.endArray();
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuLayoutItem& v) {
  a.beginStructure();
  a >> v.id >> v.properties;
  a.beginArray();
  v.children.clear();
  while (!a.atEnd()) {
    QDBusVariant child;
    a >> child;
    const auto arg = child.variant().value<QDBusArgument>();
    DBusMenuLayoutItem item;
    arg >> item;
    v.children.append(item);
  }
  a.endArray();
  a.endStructure();
  return a;
}

void registerStatusNotifierTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    qDBusRegisterMetaType<SniIconPixmap>();
    qDBusRegisterMetaType<SniIconPixmapList>();
    qDBusRegisterMetaType<SniToolTip>();
    qDBusRegisterMetaType<DBusMenuItem>();
    qDBusRegisterMetaType<DBusMenuItemList>();
    qDBusRegisterMetaType<DBusMenuItemKeys>();
    qDBusRegisterMetaType<DBusMenuItemKeysList>();
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    qDBusRegisterMetaType<QList<int>>();
  });
}

namespace {

SniIconPixmap pixmapOf(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  SniIconPixmap pixmap{image.width(), image.height(), {}};
  pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
  auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(line[x]);
  }
  return pixmap;
}

QVariantMap menuProperties(const TrayMenuEntry& entry) {
  if (entry.separator) return {{QStringLiteral("type"), QStringLiteral("separator")}};
  return {{QStringLiteral("label"), entry.label},
          {QStringLiteral("enabled"), entry.enabled},
          {QStringLiteral("visible"), true}};
}

QVariantMap filtered(QVariantMap properties, const QStringList& names) {
  if (names.isEmpty()) return properties;
  for (auto it = properties.begin(); it != properties.end();)
    it = names.contains(it.key()) ? std::next(it) : properties.erase(it);
  return properties;
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, StatusNotifierCallbacks callbacks, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), callbacks_(std::move(callbacks)) {
  registerStatusNotifierTypes();
  static std::atomic<int> counter{0};
  serviceName_ =
      QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
  new StatusNotifierItemAdaptor(this);
  menuObject_ = new QObject(this);
  new DBusMenuAdaptor(menuObject_, this);
}

StatusNotifierItem::~StatusNotifierItem() { withdraw(); }

bool StatusNotifierItem::publish() {
  if (published_) return true;
  if (!bus_.isConnected()) return false;
  if (!bus_.registerService(serviceName_)) return false;
  bus_.registerObject(QString::fromLatin1(kItemPath), this, QDBusConnection::ExportAdaptors);
  bus_.registerObject(QString::fromLatin1(kMenuPath), menuObject_, QDBusConnection::ExportAdaptors);
  published_ = true;
  // A panel started later (or restarted) brings a new watcher: announce the item to it.
  auto* watch = new QDBusServiceWatcher(QString::fromLatin1(kWatcherService), bus_,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watch, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::announce);
  connect(watch, &QDBusServiceWatcher::serviceUnregistered, this, [this] { announced_ = hostRegistered_ = false; });
  watcherWatch_ = watch;
  const QString watcher = QString::fromLatin1(kWatcherService), path = QString::fromLatin1(kWatcherPath);
  bus_.connect(watcher, path, watcher, QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(onHostRegistered()));
  bus_.connect(watcher, path, watcher, QStringLiteral("StatusNotifierHostUnregistered"), this,
               SLOT(onHostUnregistered()));
  announce();
  return true;
}

// Asynchronous throughout: the watcher may live in this very process (and a blocked GUI thread answers nobody).
void StatusNotifierItem::announce() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath), QString::fromLatin1(kWatcherService),
      QStringLiteral("RegisterStatusNotifierItem"));
  call << serviceName_;
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call, 5000), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    announced_ = published_ && !w->isError();
    if (announced_) askForHost();
  });
}

void StatusNotifierItem::askForHost() {
  QDBusMessage get =
      QDBusMessage::createMethodCall(QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
                                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QString::fromLatin1(kWatcherService) << QStringLiteral("IsStatusNotifierHostRegistered");
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(get, 5000), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusMessage reply = w->reply();
    hostRegistered_ = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                      reply.arguments().first().value<QDBusVariant>().variant().toBool();
  });
}

void StatusNotifierItem::onHostRegistered() { hostRegistered_ = true; }
void StatusNotifierItem::onHostUnregistered() { hostRegistered_ = false; }

bool StatusNotifierItem::shown() const { return published_ && announced_ && hostRegistered_; }

void StatusNotifierItem::withdraw() {
  if (!published_) return;
  published_ = announced_ = hostRegistered_ = false;
  delete watcherWatch_;
  watcherWatch_ = nullptr;
  bus_.unregisterObject(QString::fromLatin1(kMenuPath));
  bus_.unregisterObject(QString::fromLatin1(kItemPath));
  bus_.unregisterService(serviceName_);
}

void StatusNotifierItem::setIcon(const QImage& image) {
  pixmaps_.clear();
  if (!image.isNull())
    for (int size : {16, 22, 24, 32, 48, 64})
      pixmaps_.append(pixmapOf(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  emit iconChanged();
}

void StatusNotifierItem::setToolTip(const QString& text) {
  title_ = text;
  emit toolTipChanged();
}

void StatusNotifierItem::setMenu(std::vector<TrayMenuEntry> entries) {
  menu_ = std::move(entries);
  emit menuChanged(++revision_);
}

SniToolTip StatusNotifierItem::toolTip() const { return {QString(), {}, title_, QString()}; }

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), item_(item) {
  setAutoRelaySignals(false);
  connect(item, &StatusNotifierItem::iconChanged, this, &StatusNotifierItemAdaptor::NewIcon);
  connect(item, &StatusNotifierItem::toolTipChanged, this, [this] {
    emit NewTitle();
    emit NewToolTip();
  });
}

void StatusNotifierItemAdaptor::Activate(int, int) {
  if (item_->callbacks().activate) item_->callbacks().activate();
}
void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {
  if (item_->callbacks().secondaryActivate) item_->callbacks().secondaryActivate();
}
void StatusNotifierItemAdaptor::ContextMenu(int, int) {
  if (item_->callbacks().contextMenu) item_->callbacks().contextMenu();
}
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}

DBusMenuAdaptor::DBusMenuAdaptor(QObject* object, StatusNotifierItem* item)
    : QDBusAbstractAdaptor(object), item_(item) {
  setAutoRelaySignals(false);
  connect(item, &StatusNotifierItem::menuChanged, this, [this](uint revision) { emit LayoutUpdated(revision, 0); });
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout) {
  layout = {};
  layout.id = parentId;
  if (parentId == 0) {
    layout.properties = {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    if (recursionDepth != 0)
      for (const auto& entry : item_->menu())
        layout.children.append({entry.id, filtered(menuProperties(entry), propertyNames), {}});
  } else {
    for (const auto& entry : item_->menu())
      if (entry.id == parentId) layout.properties = filtered(menuProperties(entry), propertyNames);
  }
  return item_->menuRevision();
}

DBusMenuItemList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames) {
  DBusMenuItemList items;
  for (const auto& entry : item_->menu())
    if (ids.isEmpty() || ids.contains(entry.id))
      items.append({entry.id, filtered(menuProperties(entry), propertyNames)});
  return items;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
  for (const auto& entry : item_->menu())
    if (entry.id == id) return QDBusVariant(menuProperties(entry).value(name));
  return QDBusVariant(QVariant(QString()));
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
  if (eventId != QLatin1String("clicked") || !item_->callbacks().menuItemClicked) return;
  item_->callbacks().menuItemClicked(id);
}

QList<int> DBusMenuAdaptor::EventGroup(const QDBusArgument& events) {
  // a(isvu): each is one Event call.
  events.beginArray();
  while (!events.atEnd()) {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
    events.beginStructure();
    events >> id >> eventId >> data >> timestamp;
    events.endStructure();
    Event(id, eventId, data, timestamp);
  }
  events.endArray();
  return {};
}

bool DBusMenuAdaptor::AboutToShow(int) { return false; }

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>&, QList<int>& idErrors) {
  idErrors.clear();
  return {};
}

}  // namespace korvella::plugins
