// What the sections of a channel's settings form hold: link addresses as stored and as shown, the slider
// stops, the category choices and which rows and tips a channel gets. The sections' QML reads these.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "business_layer/src/providers/community/channels.h"
#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::app::channel_settings {

enum class LinkChannelLinkType { webpage, miniProgram };

struct LinkChannelAddressUtils {
  static LinkChannelLinkType getLinkType(const QString& address);
  // The address to show: mini-program schemes read as web schemes.
  static QString convertSchemeToHttp(const QString& address);
  // The address to store for `type`; one that is no link is kept as typed.
  static QString convertSchemeToType(const QString& address, LinkChannelLinkType type);
};

struct SliderItem {
  QString label;
  int64_t value = 0;
  bool operator==(const SliderItem&) const = default;
};

struct SliderStops {
  static std::vector<SliderItem> slowMode();
  static std::vector<SliderItem> bitrate();
  static std::vector<SliderItem> userLimit();
  // The stop a stored value is shown on: its own, else the nearest (the lower of two equally near).
  static int nearestIndex(const std::vector<SliderItem>& stops, int64_t value);
};

// Where the slider starts for a channel that lacks the value.
inline constexpr int64_t kDefaultBitrate = 64;
inline constexpr int64_t kDefaultUserLimit = 10;
int64_t slowModeStart(const models::ChannelStruct& channel);
int64_t bitrateStart(const models::ChannelStruct& channel);
int64_t userLimitStart(const models::ChannelStruct& channel);

template <class V>
struct AppDropDownItem {
  QString label;
  V value;
  bool operator==(const AppDropDownItem&) const = default;
};

// "Uncategorized" ("0"), then the community's categories in the map's order.
std::vector<AppDropDownItem<QString>> categoryEntries(const bl::ChannelsMap& channels, const std::string& communityId);
// The mobile-browser category row's text for a "parent_id" value (none reads as "0").
QString categoryRowText(const bl::ChannelsMap& channels, const std::optional<QString>& parentId);

QString permissionRowTitle(const models::ChannelStruct& channel);
// Empty for a voice channel.
QString permissionTips(const models::ChannelStruct& channel);

// One channel's sections as the QML form shows them; the two permission gates follow the user's bits.
class ChannelSettingsSectionsMixin : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool found READ found NOTIFY channelChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool isVoice READ isVoice NOTIFY channelChanged FINAL)
  Q_PROPERTY(int channelType READ channelType NOTIFY channelChanged FINAL)
  Q_PROPERTY(double channelFlags READ channelFlags NOTIFY channelChanged FINAL)
  Q_PROPERTY(QString permissionTitle READ permissionTitle NOTIFY channelChanged FINAL)
  Q_PROPERTY(QString permissionTips READ permissionTipsText NOTIFY channelChanged FINAL)
  Q_PROPERTY(QString linkText READ linkText NOTIFY channelChanged FINAL)
  Q_PROPERTY(QString parentId READ parentId NOTIFY channelChanged FINAL)
  Q_PROPERTY(QVariantList categoryEntries READ categoryEntriesList NOTIFY channelChanged FINAL)
  Q_PROPERTY(QVariantMap initialValues READ initialValues NOTIFY channelChanged FINAL)
  Q_PROPERTY(QVariantList slowModeStops READ slowModeStops CONSTANT FINAL)
  Q_PROPERTY(QVariantList bitrateStops READ bitrateStops CONSTANT FINAL)
  Q_PROPERTY(QVariantList userLimitStops READ userLimitStops CONSTANT FINAL)
  Q_PROPERTY(int slowModeStart READ slowModeStartValue NOTIFY channelChanged FINAL)
  Q_PROPERTY(int bitrateStart READ bitrateStartValue NOTIFY channelChanged FINAL)
  Q_PROPERTY(int userLimitStart READ userLimitStartValue NOTIFY channelChanged FINAL)

 public:
  explicit ChannelSettingsSectionsMixin(QObject* parent = nullptr);
  ~ChannelSettingsSectionsMixin() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool found() const { return channel_ != nullptr; }
  QString communityId() const;
  bool isVoice() const;
  int channelType() const;
  double channelFlags() const;
  QString permissionTitle() const;
  QString permissionTipsText() const;
  QString linkText() const;
  QString parentId() const;
  QVariantList categoryEntriesList() const;
  QVariantList slowModeStops() const;
  QVariantList bitrateStops() const;
  QVariantList userLimitStops() const;
  int slowModeStartValue() const;
  int bitrateStartValue() const;
  int userLimitStartValue() const;

  // The index a slider of `stops` shows for `value`.
  Q_INVOKABLE int nearestStop(const QVariantList& stops, int value) const;
  // The mobile-browser category row's text for a "parent_id" value.
  Q_INVOKABLE QString categoryName(const QVariant& parentId) const;
  // The form's starting values of the fields the sections bind.
  QVariantMap initialValues() const;
  // Re-reads the channel from the store (after its link was edited).
  Q_INVOKABLE void reload();
  // Pushes the page a row opens on the root router: "link", "permissions", "invitations", "commands",
  // "subscriptions", or "category" (`fromCategory`: the field's current value). False for an unknown row or
  // when there is no channel or router. The link page's "updated" result reloads the channel; a category the
  // picker returns comes back through categoryChosen.
  Q_INVOKABLE bool openRow(const QString& row, const QString& fromCategory = QString());

 signals:
  void channelChanged();
  // The channel was re-read on request: the screen resets its form from initialValues.
  void reloaded();
  void categoryChosen(const QString& categoryId);

 private:
  void watch();
  provider::Container* container() const;
  QString channelId_;
  models::ChannelPtr channel_;
  std::vector<provider::Subscription> subscriptions_;
};

}  // namespace korvella::app::channel_settings
