#include "app/pages/home/tabs/profile/src/community_nickname.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::home::profile {

QString communityIdOfLocation(const QString& location) {
  static const QString prefix = QStringLiteral("/user_community_profile_page/");
  if (!location.startsWith(prefix)) return {};
  const QString rest = location.mid(prefix.size());
  const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
  return QUrl::fromPercentEncoding((end < 0 ? rest : rest.left(end)).toUtf8());
}

QCoro::Task<> saveCommunityNickname(provider::Container& container, std::string communityId,
                                    std::optional<QString> changed) {
  const std::string me = bl::loggedInUserId();
  const bl::CommunityUserKey key{me, communityId};
  Json body = Json::object();
  if (changed) body["nickname"] = changed->trimmed().toStdString();

  if (!container.read(bl::communityUserProvider(key))) {
    api::GetUserInfoOptions options;
    options.communityId = communityId;
    const api::AccountApi accounts(dal::dio());
    const models::UserStruct profile = co_await bl::toastError(accounts.getUserInfo(me, options));
    const auto nickname = profile.communityNickname;
    const auto roles = profile.roleIds.value_or(std::vector<std::string>{});
    bl::CommunityUser::Change change = [nickname, roles](const models::CommunityUserStruct& m) {
      auto next = m;
      next.nickname = nickname;
      next.roles = roles;
      return bl::CommunityUserState(next);
    };
    QCoro::Task<> stored = container.notifier(bl::communityUserProvider(key)).updateFields(std::move(change));
    co_await std::move(stored);
  }
  const api::CommunityApi communities(dal::dio());
  co_await bl::toastErrorStatus(communities.updateCommunityNickname(communityId, body));
  if (body.contains("nickname"))
    container.notifier(bl::communityUserProvider(key)).setCommunityNickname(body["nickname"].get<std::string>());
}

}  // namespace korvella::home::profile
