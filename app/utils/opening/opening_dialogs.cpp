/*
 * Shows the opening dialogs and backs their QML views. The show functions hand a QML file name and
 * its properties to one helper, which pushes them as a dialog route on the root router. The QR
 * item encodes its text when it is set and only draws when painted. The mute countdowns share a
 * single one-second timer, which they hold while running, and each works out its remaining time
 * from the clock value the tick carries. The last class turns the string ids of QML into the types
 * the channel opener takes.
 */
#include "app/utils/opening/opening_dialogs.h"
#include <QtCore/QPointer>

#include <QtGui/QPainter>

#include <qrencode.h>

#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::opening {

namespace {

QUrl view(const char* file) {
  return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Opening/") + QLatin1String(file));
}

// The file and its properties travel in the route's extra value. Without a root router the dialog
// is dropped with a warning, not kept for later.
void push(const char* file, QVariantMap properties, bool barrierDismissible) {
  router::Router* router = utils::rootRouter();
  if (!router) {
    log::warning(std::string("no navigator for the dialog ") + file);
    return;
  }
  routes::DialogRoute route;
  route.barrierDismissible = barrierDismissible;
  route.extra.view = routes::QmlView{view(file), std::move(properties)};
  router->pushLocation(route.location(), route.extraValue());
}

}  // namespace

// The settings are read when the dialog is shown, so a change affects only dialogs opened after
// it.
QrDownloadSettings& qrDownloadSettings() {
  static QrDownloadSettings settings;
  return settings;
}

void showChannelNoPermissionDialog() { push("ChannelNoPermissionDialog.qml", {}, true); }

void showQrDownloadDialog(bool isDefaultStyle) {
  const auto& s = qrDownloadSettings();
  push("QrDownloadDialog.qml",
       {{"isDefaultStyle", isDefaultStyle}, {"appStoreUrl", s.appStoreUrl}, {"googlePlayUrl", s.googlePlayUrl}}, true);
}

void showMutedVoiceNotice(const std::string& communityId, const QDateTime& until) {
  push("MutedVoiceNotice.qml", {{"communityId", QString::fromStdString(communityId)}, {"until", until}}, true);
}

std::vector<std::vector<bool>> qrModules(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // Version 0 lets the library choose the smallest symbol that fits the text. Its result must be
  // released with `QRcode_free`, hence the custom deleter.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_Q),
                                                       &QRcode_free);
  std::vector<std::vector<bool>> rows;
  if (!code) return rows;
  const int n = code->width;
  rows.assign(std::size_t(n), std::vector<bool>(std::size_t(n), false));
  // Only the lowest bit of a module byte is its colour; the others describe its role in the symbol
  // and are masked off.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) rows[std::size_t(y)][std::size_t(x)] = code->data[y * n + x] & 1;
  return rows;
}

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(false); }

void QrCodeItem::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  modules_ = qrModules(text);
  emit textChanged();
  update();
}

void QrCodeItem::setMargin(int margin) {
  if (margin == margin_ || margin < 0) return;
  margin_ = margin;
  emit textChanged();
  update();
}

void QrCodeItem::setQuietZone(qreal pixels) {
  // `qFuzzyCompare` compares relatively and is of no use near zero, so both sides are shifted by
  // 2: the default -1 is compared as 1, and a zone of 0 as 2.
  if (qFuzzyCompare(pixels + 2, quietZone_ + 2)) return;
  quietZone_ = pixels;
  emit textChanged();
  update();
}

void QrCodeItem::paint(QPainter* painter) {
  const QRectF area = boundingRect();
  painter->fillRect(area, Qt::white);
  const int n = int(modules_.size());
  if (n == 0) return;
  const double side = std::min(area.width(), area.height());
  // For 25 modules in a 290 pixel square, a margin of 2 gives 290 / 29 = 10 pixels a module, and a
  // quiet zone of 20 pixels gives 250 / 25 = 10. A zone wider than half the side is held at a cell
  // of 0 instead of going negative.
  const double cell = quietZone_ >= 0 ? std::max(0.0, side - 2 * quietZone_) / double(n) : side / double(n + 2 * margin_);
  // The spare room is split evenly: 250 pixels of modules in a 400 by 290 item start at x 75 and y
  // 20.
  const double x0 = (area.width() - cell * n) / 2;
  const double y0 = (area.height() - cell * n) / 2;
  painter->setPen(Qt::NoPen);
  painter->setBrush(Qt::black);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (modules_[std::size_t(y)][std::size_t(x)])
        // A hair of overlap so no seams show between neighbouring modules.
        painter->drawRect(QRectF(x0 + x * cell, y0 + y * cell, cell + 0.5, cell + 0.5));
}

SecondTick& SecondTick::instance() {
  static SecondTick* tick = new SecondTick;  // lives as long as the process, like the timers it replaces
  return *tick;
}

SecondTick::SecondTick() {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &SecondTick::fire);
}

void SecondTick::fire() { emit tick(MuteCountdown::clock()().toMSecsSinceEpoch()); }

void SecondTick::hold() {
  // Only the first holder starts the timer; starting it again for later ones would shift the tick
  // for those already counting.
  if (holders_++ == 0) timer_.start();
}

void SecondTick::release() {
  // The guard keeps a surplus release from taking the count below zero, where the next `hold`
  // would no longer start the timer.
  if (holders_ > 0 && --holders_ == 0) timer_.stop();
}

std::function<QDateTime()>& MuteCountdown::clock() {
  // The server-aligned clock: the end comes from it, so a wrong device clock neither stretches nor cuts a mute.
  static std::function<QDateTime()> now = [] { return models::SystemTime::instance().now(); };
  return now;
}

// Defined here so the header needs no provider include.
struct MuteCountdown::Watch {
  std::optional<provider::Subscription> community;
};

MuteCountdown::MuteCountdown(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
  text_ = bl::formatHhMmSs(bl::Duration(0));
}

// The base class would drop the connection but not the holder count, and the shared timer would
// then never stop.
MuteCountdown::~MuteCountdown() { setHolding(false); }

void MuteCountdown::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  watch_->community.reset();
  ownEnd_ = {};
  auto* root = provider::Container::root();
  if (root && !id.isEmpty())
    watch_->community = root->listen(
        bl::communityProvider(bl::CommunityKey{id.toStdString()}),
        [this](const bl::CommunityState*, const bl::CommunityState& next) {
          // Stays invalid when there is no membership or no mute, so a mute lifted early clears
          // the stored end.
          QDateTime end;
          if (next && next->member && next->member->communicationDisableExpire)
            end = *next->member->communicationDisableExpire;
          // Other changes of the community record arrive here too and must not restart the count.
          if (end == ownEnd_) return;
          ownEnd_ = end;
          restart();
        },
        true);
  restart();
}

void MuteCountdown::setUntil(const QDateTime& until) {
  if (until == until_) return;
  until_ = until;
  emit untilChanged();
  restart();
}

// The property is looked up once per target. A target without a "text" property leaves it invalid,
// and `writeTarget` then does nothing.
void MuteCountdown::setTarget(QObject* target) {
  if (target == target_) return;
  target_ = target;
  targetText_ = {};
  if (target) {
    const QMetaObject* meta = target->metaObject();
    targetText_ = meta->property(meta->indexOfProperty("text"));
  }
  emit targetChanged();
  writeTarget();
}

void MuteCountdown::writeTarget() {
  if (target_ && targetText_.isValid()) targetText_.write(target_, text_);
}

void MuteCountdown::setHolding(bool on) {
  // Returning on an unchanged state keeps `hold` and `release` strictly paired.
  if (on == holding_) return;
  holding_ = on;
  if (on) {
    SecondTick::instance().hold();
    tickLink_ = connect(&SecondTick::instance(), &SecondTick::tick, this, &MuteCountdown::advance);
  } else {
    disconnect(tickLink_);
    SecondTick::instance().release();
  }
}

void MuteCountdown::restart() {
  // A new end counts from scratch; one already past never holds the tick, so it never reports an end.
  const QDateTime e = end();
  endMs_ = e.isValid() ? e.toMSecsSinceEpoch() : 0;
  const qint64 now = clock()().toMSecsSinceEpoch();
  // An end 500 ms ahead takes the tick here, and `advance` lets it go at once and emits
  // `finished`.
  setHolding(endMs_ > now);
  advance(now);
}

void MuteCountdown::tick() { advance(clock()().toMSecsSinceEpoch()); }

void MuteCountdown::advance(qint64 nowMs) {
  const qint64 leftMs = endMs_ > 0 ? endMs_ - nowMs : 0;
  // Less than a full second counts as over: with 1500 ms left the countdown runs on, and one tick
  // later, at 500 ms, it ends.
  const bool ended = leftMs < 1000;
  const QString next = bl::formatHhMmSs(ended ? bl::Duration(0) : std::chrono::milliseconds(leftMs));
  const bool wasRunning = holding_;
  // Let go before the signals, so a handler that reads `running` already gets false. The property
  // shares the text's signal, hence the second condition below.
  if (ended) setHolding(false);
  if (next != text_ || wasRunning != holding_) {
    text_ = next;
    writeTarget();
    emit textChanged();
  }
  if (ended && wasRunning) emit finished();
}

void ChannelOpening::openChannel(const QString& channelId) const {
  if (auto* c = provider::Container::root()) opening::openChannel(channelId.toStdString(), *c);
}

void ChannelOpening::openChatPinList(const QString& communityId, const QString& channelId) const {
  auto* c = provider::Container::root();
  if (!c || channelId.isEmpty()) return;
  const std::optional<std::string> community = communityId.isEmpty() || communityId == QLatin1String("dm")
                                                   ? std::nullopt
                                                   : std::optional(communityId.toStdString());
  // The task is not awaited and may outlive this object; the guarded pointer lets it ask whether
  // the caller still exists.
  QPointer<const QObject> self(this);
  (void)opening::openChatPinList(*c, channelId.toStdString(), community, [self] { return !self.isNull(); });
}

void ChannelOpening::openAtMessage(const QString& communityId, const QString& channelId,
                                   const QString& messageId) const {
  bool ok = false;
  const qlonglong id = messageId.toLongLong(&ok);
  auto* c = provider::Container::root();
  // A message id that is not a 64-bit number opens nothing, not even the channel.
  if (!ok || !c) return;
  const std::optional<std::string> community = communityId.isEmpty() || communityId == QLatin1String("dm")
                                                   ? std::nullopt
                                                   : std::optional(communityId.toStdString());
  toMessageListPage(*c, community, channelId.toStdString(), id);
}

}  // namespace korvella::opening
