// The control bars' screen-share button as its QML sees it: the look while sharing or not, the avatar of whoever
// else shares, the share settings a manager may change from its menu and "Change screen" while sharing. The
// stream permission is read for the bar's channel, so a press can say which refusal applies.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include "app/pages/video_room/providers/screen_share_permission_provider.h"
#include "provider/src/provider.h"

namespace korvella::call {

// Stops the user's share always; else starts one, or shows why it cannot with a warning toast.
void pressScreenShareButton(provider::Container& container, const std::string& channelId, bool hasStreamPermission,
                            bool sharing);

class ScreenShareButtonModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool sharing READ sharing NOTIFY changed FINAL)
  Q_PROPERTY(int icon READ icon NOTIFY changed FINAL)
  Q_PROPERTY(bool red READ sharing NOTIFY changed FINAL)
  Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed FINAL)
  // Whoever else shares, empty while the user shares or nobody does.
  Q_PROPERTY(QString badgeUserId READ badgeUserId NOTIFY changed FINAL)
  // [{kind: "allowTakeover" | "hostOnly", label, ticked, enabled}], empty unless the user may manage them.
  Q_PROPERTY(QVariantList settingsEntries READ settingsEntries NOTIFY changed FINAL)
 public:
  explicit ScreenShareButtonModel(QObject* parent = nullptr);
  ~ScreenShareButtonModel() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool sharing() const { return sharing_; }
  int icon() const;
  QString tooltip() const;
  QString badgeUserId() const;
  QVariantList settingsEntries() const;

  Q_INVOKABLE void press();
  // Flips one of the share settings through the service; the tick follows the store's update.
  Q_INVOKABLE void selectSetting(const QString& kind);

 signals:
  void changed();

 private:
  void watch();
  bool hasStreamPermission() const;

  provider::Container* container_ = nullptr;
  QString channelId_;
  bool sharing_ = false;
  bool sessionSeen_ = false;
  std::uint64_t permissions_ = 0;
  std::optional<std::string> firstSharerUserId_;
  ScreenSharePermissionState state_;
  provider::Subscription sessionWatch_, sharesWatch_, permissionWatch_, stateWatch_;
};

}  // namespace korvella::call
