// The dialogs opening a channel may end in: no permission to view it, the mobile app's download codes, and the
// muted member's notice in front of a voice channel; and the small views they are made of.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QDateTime>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQuick/QQuickPaintedItem>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvella::opening {

// The store pages the download dialog's codes lead to.
struct QrDownloadSettings {
  QString appStoreUrl = QStringLiteral("https://apps.apple.com/app/korvella");
  QString googlePlayUrl = QStringLiteral("https://play.google.com/store/apps/details?id=com.korvella.app");
};
QrDownloadSettings& qrDownloadSettings();

// Each pushes its dialog on the root navigator and returns at once.
void showChannelNoPermissionDialog();
// isDefaultStyle: the invitation of the download button; otherwise the notice that the channel needs the app.
void showQrDownloadDialog(bool isDefaultStyle = false);
void showMutedVoiceNotice(const std::string& communityId, const QDateTime& until);

// The dark modules of a QR code of `text` (error correction Q), row by row; empty when it cannot be encoded.
std::vector<std::vector<bool>> qrModules(const QString& text);

// A QR code of `text`, dark modules on a light quiet zone of `margin` modules, or of `quietZone` pixels when
// that is set (not negative).
class QrCodeItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(QrCode)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
  Q_PROPERTY(int margin READ margin WRITE setMargin NOTIFY textChanged FINAL)
  Q_PROPERTY(qreal quietZone READ quietZone WRITE setQuietZone NOTIFY textChanged FINAL)
  Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged FINAL)
 public:
  explicit QrCodeItem(QQuickItem* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  int margin() const { return margin_; }
  void setMargin(int margin);
  qreal quietZone() const { return quietZone_; }
  void setQuietZone(qreal pixels);
  int moduleCount() const { return int(modules_.size()); }
  void paint(QPainter* painter) override;

 signals:
  void textChanged();

 private:
  QString text_;
  int margin_ = 2;
  qreal quietZone_ = -1;
  std::vector<std::vector<bool>> modules_;
};

// One 1 Hz tick for every mute countdown on screen, so forty labels change in the same frame: it runs while at
// least one countdown holds it.
class SecondTick : public QObject {
  Q_OBJECT
 public:
  static SecondTick& instance();
  void hold();
  void release();
  bool running() const { return timer_.isActive(); }
  // One tick by hand, as the timer gives it (benchmarks step it).
  void fire();

 signals:
  // The countdowns' clock, read once for all of them.
  void tick(qint64 nowMs);

 private:
  SecondTick();
  QTimer timer_;
  int holders_ = 0;
};

// The time left of the signed-in user's own mute in a community as "HH:MM:SS" (from a day on "D:HH:MM:SS"), on
// the shared tick. The end is the community record's own membership, or `until` when one is given. At zero the
// tick is let go and `finished` is emitted once; an end already past shows zeros and emits nothing.
class MuteCountdown : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QDateTime until READ until WRITE setUntil NOTIFY untilChanged FINAL)
  Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
  Q_PROPERTY(bool running READ running NOTIFY textChanged FINAL)
  // A label whose "text" is written on each change, with no binding to evaluate on every tick.
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged FINAL)
 public:
  explicit MuteCountdown(QObject* parent = nullptr);
  ~MuteCountdown() override;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QDateTime until() const { return until_; }
  void setUntil(const QDateTime& until);
  QString text() const { return text_; }
  bool running() const { return holding_; }
  QObject* target() const { return target_; }
  void setTarget(QObject* target);

  // The server-aligned clock; tests set their own.
  static std::function<QDateTime()>& clock();
  // One refresh, as the tick does it.
  Q_INVOKABLE void tick();

 signals:
  void communityIdChanged();
  void untilChanged();
  void textChanged();
  void targetChanged();
  void finished();

 private:
  void writeTarget();
  void advance(qint64 nowMs);
  QDateTime end() const { return until_.isValid() ? until_ : ownEnd_; }
  void restart();
  void setHolding(bool on);

  QString communityId_;
  QDateTime until_;
  QDateTime ownEnd_;
  QString text_;
  bool holding_ = false;
  qint64 endMs_ = 0;  // 0: no end
  QMetaObject::Connection tickLink_;
  QPointer<QObject> target_;
  QMetaProperty targetText_;
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

// What screens call to open channels.
class ChannelOpening : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void openChannel(const QString& channelId) const;
  // A message picked in a pin list: a list on screen scrolls to it, otherwise the channel opens at it.
  Q_INVOKABLE void openAtMessage(const QString& communityId, const QString& channelId, const QString& messageId) const;
  // The touch page of the channel's pins; the message picked there opens the conversation at it.
  Q_INVOKABLE void openChatPinList(const QString& communityId, const QString& channelId) const;
};

}  // namespace korvella::opening
