#include "app/components/sheets/invite/src/community_info_sheet.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::components {

QString communityCardMembersText(std::optional<int64_t> count) {
  return count ? l10n::tr().communityCardMembers(int(*count)) : QString();
}

void CommunityInfoSheetModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  std::optional<models::CommunityStruct> held;
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    held = root->read(bl::communityProvider(bl::CommunityKey{id.toStdString()}));
  joined_ = held.has_value();
  name_ = held ? QString::fromStdString(held->name) : record_.value(QStringLiteral("name")).toString();
  icon_ = held ? QString::fromStdString(held->icon) : record_.value(QStringLiteral("icon")).toString();
  count_.reset();
  emit changed();
  if (!id.isEmpty()) load();
}

void CommunityInfoSheetModel::setRecord(const QVariantMap& record) {
  record_ = record;
  // The caller's record stands in only for a community not held here and not yet fetched.
  if (!joined_ && name_.isEmpty()) {
    name_ = record.value(QStringLiteral("name")).toString();
    icon_ = record.value(QStringLiteral("icon")).toString();
  }
  emit changed();
}

void CommunityInfoSheetModel::load() {
  [](CommunityInfoSheetModel* self, std::weak_ptr<bool> alive, std::string id) -> QCoro::Task<> {
    try {
      const api::CommunityApi api(dal::dio());
      auto community = co_await api.getCommunityById(id);
      if (alive.expired() || !community.status || !community.data) co_return;
      self->name_ = QString::fromStdString(community.data->name);
      self->icon_ = QString::fromStdString(community.data->icon);
      emit self->changed();
      auto count = co_await api.getCommunityMemberCount(id);
      if (alive.expired()) co_return;
      // A refused count reads as 0; a transport failure leaves the line empty.
      if (count.status || count.code != 0) self->count_ = count.status ? count.data.value_or(0) : 0;
      emit self->changed();
    } catch (const std::exception& e) {
      log::info(std::string("community card: ") + e.what());
    }
  }(this, alive_, communityId_.toStdString());
}

void CommunityInfoSheetModel::viewCommunity() const {
  if (router::Router* router = utils::rootRouter()) {
    routes::HomeFollowByCommunityIdRoute route;
    route.communityId = communityId_;
    router->go(route.location());
  }
}

}  // namespace korvella::components
