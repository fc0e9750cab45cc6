#include "app/utils/channel_settings/channel_settings_sections.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include <cstdlib>

#include "app/mixins/community_mixins.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::app::channel_settings {

using models::ChannelType;

namespace {

bool schemeIs(const QUrl& url, const char* scheme) {
  return url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

QVariantList toVariant(const std::vector<SliderItem>& stops) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(stops.size()));
  for (const auto& s : stops) out.push_back(QVariantMap{{"label", s.label}, {"value", QVariant::fromValue(s.value)}});
  return out;
}

// The link editor closes with the saved link when it changed one.
bool isLinkUpdated(const QVariant& result) {
  return result.metaType() == QMetaType::fromType<mixins::PageBackDueToResourceUpdated<QString>>();
}

QCoro::Task<> waitForLinkPage(QPointer<ChannelSettingsSectionsMixin> self, router::Router* router,
                              routes::LinkChannelEditLinkRoute route) {
  const std::optional<QVariant> result = co_await route.push(*router);
  if (self && result && isLinkUpdated(*result)) self->reload();
}

QCoro::Task<> waitForCategory(QPointer<ChannelSettingsSectionsMixin> self, router::Router* router,
                              routes::CategorySelectRoute route) {
  const std::optional<QString> picked = co_await route.push<QString>(*router);
  if (self && picked) emit self->categoryChosen(*picked);
}

template <class Route>
void pushRoute(router::Router& router, const Route& route) {
  router.pushLocation(route.location(), route.extraValue());
}

}  // namespace

LinkChannelLinkType LinkChannelAddressUtils::getLinkType(const QString& address) {
  if (address.startsWith(QLatin1String("mp"))) return LinkChannelLinkType::miniProgram;
  // What storing writes for a non-secure mini program must read back as one.
  const QUrl url(address, QUrl::TolerantMode);
  if (url.isValid() && schemeIs(url, "wx")) return LinkChannelLinkType::miniProgram;
  return LinkChannelLinkType::webpage;
}

QString LinkChannelAddressUtils::convertSchemeToHttp(const QString& address) {
  QUrl url(address, QUrl::TolerantMode);
  if (!url.isValid()) return address;
  if (schemeIs(url, "mp") || schemeIs(url, "wx"))
    url.setScheme(QStringLiteral("http"));
  else if (schemeIs(url, "mps"))
    url.setScheme(QStringLiteral("https"));
  else
    return address;  // the text as typed, untouched by re-encoding
  return url.toString();
}

QString LinkChannelAddressUtils::convertSchemeToType(const QString& address, LinkChannelLinkType type) {
  QUrl url(address, QUrl::TolerantMode);
  if (!url.isValid() || !bl::isUrl(address)) return address;
  const bool secure = schemeIs(url, "mps") || schemeIs(url, "https");
  if (type == LinkChannelLinkType::webpage)
    url.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
  else
    url.setScheme(secure ? QStringLiteral("mps") : QStringLiteral("wx"));
  return url.toString();
}

std::vector<SliderItem> SliderStops::slowMode() {
  const auto& t = l10n::tr();
  return {{t.chsetSlowModeOff(), 0},  {t.slowModeSeconds(5), 5},   {t.slowModeSeconds(10), 10},
          {t.slowModeMinutes(1), 60}, {t.slowModeMinutes(5), 300}, {t.slowModeMinutes(30), 1800},
          {t.slowModeHours(1), 3600}, {t.slowModeHours(2), 7200}};
}

std::vector<SliderItem> SliderStops::bitrate() {
  std::vector<SliderItem> out;
  for (int64_t v = 8; v <= 96; ++v) out.push_back({QString::number(double(v), 'f', 1) + QLatin1String("kbps"), v});
  return out;
}

std::vector<SliderItem> SliderStops::userLimit() {
  std::vector<SliderItem> out;
  for (int64_t v = 10; v <= 50; ++v) out.push_back({l10n::tr().chsetUsers(int(v)), v});
  return out;
}

int SliderStops::nearestIndex(const std::vector<SliderItem>& stops, int64_t value) {
  int best = 0;
  for (int i = 0; i < int(stops.size()); ++i) {
    if (std::llabs(stops[i].value - value) < std::llabs(stops[best].value - value)) best = i;
  }
  return best;
}

int64_t slowModeStart(const models::ChannelStruct& channel) { return channel.rateLimitPerUser.value_or(0); }
int64_t bitrateStart(const models::ChannelStruct& channel) {
  return channel.mediaProperties ? channel.mediaProperties->bitrate : kDefaultBitrate;
}
int64_t userLimitStart(const models::ChannelStruct& channel) {
  return channel.mediaProperties ? channel.mediaProperties->userLimit : kDefaultUserLimit;
}

std::vector<AppDropDownItem<QString>> categoryEntries(const bl::ChannelsMap& channels, const std::string& communityId) {
  std::vector<AppDropDownItem<QString>> out{{l10n::tr().chsetUncategorized(), QStringLiteral("0")}};
  for (const auto& [id, c] : channels)
    if (c->communityId == communityId && c->type == ChannelType::category)
      out.push_back({QString::fromStdString(c->name), QString::fromStdString(id)});
  return out;
}

QString categoryRowText(const bl::ChannelsMap& channels, const std::optional<QString>& parentId) {
  const std::string id = parentId ? parentId->toStdString() : std::string("0");
  if (const models::ChannelPtr* c = channels.find(id)) return QString::fromStdString((*c)->name);
  return l10n::tr().chsetUncategorized();
}

QString permissionRowTitle(const models::ChannelStruct& channel) {
  return channel.type == ChannelType::category ? l10n::tr().chsetCategoryPermissions()
                                               : l10n::tr().chsetChannelPermissions();
}

QString permissionTips(const models::ChannelStruct& channel) {
  return channel.type == ChannelType::voice ? QString() : l10n::tr().chsetPermissionTips();
}

// ---- ChannelSettingsSectionsMixin ----

ChannelSettingsSectionsMixin::ChannelSettingsSectionsMixin(QObject* parent) : QObject(parent) {}
ChannelSettingsSectionsMixin::~ChannelSettingsSectionsMixin() = default;

provider::Container* ChannelSettingsSectionsMixin::container() const { return provider::Container::root(); }

void ChannelSettingsSectionsMixin::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  watch();
}

void ChannelSettingsSectionsMixin::watch() {
  subscriptions_.clear();
  channel_ = nullptr;
  provider::Container* c = container();
  if (c && !channelId_.isEmpty()) {
    const std::string id = channelId_.toStdString();
    const models::ChannelPtr* found = c->read(bl::channelsProvider).find(id);
    channel_ = found ? *found : nullptr;
    subscriptions_.push_back(
        c->listen(bl::channelsProvider, [this, id](const bl::ChannelsMap*, const bl::ChannelsMap& next) {
          const models::ChannelPtr* now = next.find(id);
          channel_ = now ? *now : nullptr;
          emit channelChanged();  // the category choices follow the map too
        }));
  }
  emit channelChanged();
}

void ChannelSettingsSectionsMixin::reload() {
  watch();
  emit reloaded();
}

bool ChannelSettingsSectionsMixin::openRow(const QString& row, const QString& fromCategory) {
  router::Router* router = utils::rootRouter();
  if (!router || !channel_) return false;
  const QString channelId = QString::fromStdString(channel_->channelId);
  const QString communityId = QString::fromStdString(channel_->communityId);
  if (row == QLatin1String("link")) {
    waitForLinkPage(this, router, routes::LinkChannelEditLinkRoute{channelId});
  } else if (row == QLatin1String("permissions")) {
    pushRoute(*router, routes::ChannelPermissionRoute{channelId, std::nullopt});
  } else if (row == QLatin1String("invitations")) {
    pushRoute(*router, routes::InvitationManagementPageRoute{communityId, channelId});
  } else if (row == QLatin1String("commands")) {
    pushRoute(*router, routes::CommandManagementPageRoute{communityId, channelId});
  } else if (row == QLatin1String("subscriptions")) {
    pushRoute(*router, routes::ChannelSubscribedListPageRoute{channelId});
  } else if (row == QLatin1String("category")) {
    waitForCategory(
        this, router,
        routes::CategorySelectRoute{communityId, fromCategory.isEmpty() ? QStringLiteral("0") : fromCategory});
  } else {
    return false;
  }
  return true;
}

QString ChannelSettingsSectionsMixin::categoryName(const QVariant& parentId) const {
  provider::Container* c = container();
  if (!c) return l10n::tr().chsetUncategorized();
  const QString text = parentId.toString();
  return categoryRowText(c->read(bl::channelsProvider), text.isEmpty() ? std::nullopt : std::optional(text));
}

QVariantMap ChannelSettingsSectionsMixin::initialValues() const {
  if (!channel_) return {};
  QVariantMap values{{"name", QString::fromStdString(channel_->name)},
                     {"description", QString::fromStdString(channel_->description)},
                     {"flags", channel_->isNotice()},
                     {"rate_limit_per_user", slowModeStartValue()},
                     {"bitrate", bitrateStartValue()},
                     {"user_limit", userLimitStartValue()}};
  // No parent: the field holds none, and the category selector starts at "0".
  if (!channel_->parentId.empty()) values["parent_id"] = QString::fromStdString(channel_->parentId);
  return values;
}

QString ChannelSettingsSectionsMixin::communityId() const {
  return channel_ ? QString::fromStdString(channel_->communityId) : QString();
}
bool ChannelSettingsSectionsMixin::isVoice() const { return channel_ && channel_->type == ChannelType::voice; }
int ChannelSettingsSectionsMixin::channelType() const {
  return static_cast<int>(channel_ ? channel_->type : ChannelType::unknown);
}
double ChannelSettingsSectionsMixin::channelFlags() const { return channel_ ? double(channel_->flags) : 0.0; }
QString ChannelSettingsSectionsMixin::permissionTitle() const {
  return channel_ ? permissionRowTitle(*channel_) : QString();
}
QString ChannelSettingsSectionsMixin::permissionTipsText() const {
  return channel_ ? permissionTips(*channel_) : QString();
}
QString ChannelSettingsSectionsMixin::linkText() const {
  return channel_ ? LinkChannelAddressUtils::convertSchemeToHttp(QString::fromStdString(channel_->link.value_or("")))
                  : QString();
}
QString ChannelSettingsSectionsMixin::parentId() const {
  return channel_ ? QString::fromStdString(channel_->parentId) : QStringLiteral("0");
}

QVariantList ChannelSettingsSectionsMixin::categoryEntriesList() const {
  QVariantList out;
  provider::Container* c = container();
  if (!c || !channel_) return out;
  for (const auto& e : categoryEntries(c->read(bl::channelsProvider), channel_->communityId))
    out.push_back(QVariantMap{{"label", e.label}, {"value", e.value}});
  return out;
}

QVariantList ChannelSettingsSectionsMixin::slowModeStops() const { return toVariant(SliderStops::slowMode()); }
QVariantList ChannelSettingsSectionsMixin::bitrateStops() const { return toVariant(SliderStops::bitrate()); }
QVariantList ChannelSettingsSectionsMixin::userLimitStops() const { return toVariant(SliderStops::userLimit()); }
int ChannelSettingsSectionsMixin::slowModeStartValue() const { return channel_ ? int(slowModeStart(*channel_)) : 0; }
int ChannelSettingsSectionsMixin::bitrateStartValue() const {
  return channel_ ? int(bitrateStart(*channel_)) : int(kDefaultBitrate);
}
int ChannelSettingsSectionsMixin::userLimitStartValue() const {
  return channel_ ? int(userLimitStart(*channel_)) : int(kDefaultUserLimit);
}

int ChannelSettingsSectionsMixin::nearestStop(const QVariantList& stops, int value) const {
  std::vector<SliderItem> items;
  for (const auto& s : stops) items.push_back({QString(), s.toMap().value("value").toLongLong()});
  return SliderStops::nearestIndex(items, value);
}

}  // namespace korvella::app::channel_settings
