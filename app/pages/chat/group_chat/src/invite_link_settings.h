// The settings of a group's invitation link: how long a new link stays valid and how often it can be used.
// Save makes a new code with them and puts it in place of the channel's current link.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/invite_api.h"

namespace korvella::chat {

// The option a drop-down shows for `value`: its own, else the first (never, Infinity).
qint64 shownOption(const QVariantList& options, qint64 value);

// Opens the link settings dialog of the channel; completes when it closes.
QCoro::Task<> openInviteLinkSettings(std::string channelId);

class InviteLinkSettings : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY loadedChanged FINAL)
  Q_PROPERTY(QString channelName READ channelName NOTIFY loadedChanged FINAL)
  Q_PROPERTY(QString channelIcon READ channelIcon NOTIFY loadedChanged FINAL)
  Q_PROPERTY(qint64 maxAge READ maxAge WRITE setMaxAge NOTIFY valuesChanged FINAL)
  Q_PROPERTY(qint64 maxUses READ maxUses WRITE setMaxUses NOTIFY valuesChanged FINAL)
  // Whether a value differs from where the form started (or was last sent), or the last send failed.
  Q_PROPERTY(bool changed READ changed NOTIFY valuesChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
  // [{label, value}] in the offered order.
  Q_PROPERTY(QVariantList ageOptions READ ageOptions CONSTANT FINAL)
  Q_PROPERTY(QVariantList useOptions READ useOptions CONSTANT FINAL)
 public:
  explicit InviteLinkSettings(QObject* parent = nullptr);
  ~InviteLinkSettings() override;
  void classBegin() override {}
  void componentComplete() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString channelName() const { return name_; }
  QString channelIcon() const { return icon_; }
  qint64 maxAge() const { return maxAge_; }
  void setMaxAge(qint64 v);
  qint64 maxUses() const { return maxUses_; }
  void setMaxUses(qint64 v);
  bool changed() const { return retry_ || maxAge_ != startAge_ || maxUses_ != startUses_; }
  bool saving() const { return saving_; }
  QVariantList ageOptions() const;
  QVariantList useOptions() const;

  Q_INVOKABLE qint64 shownOption(const QVariantList& options, qint64 value) const {
    return chat::shownOption(options, value);
  }
  // Both values go to the service; the chosen ones become the starting values at once.
  Q_INVOKABLE void save();

 signals:
  void loadedChanged();
  void valuesChanged();
  void savingChanged();
  // The new link is in place: the dialog closes.
  void saved();

 private:
  void start();
  QString channelId_, name_, icon_;
  qint64 maxAge_ = 604800, maxUses_ = 0, startAge_ = 604800, startUses_ = 0;
  bool saving_ = false, complete_ = false;
  // After a failed save, until a value changes: Save sends the same values again.
  bool retry_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
