/*
 * Works out how a group chat's icon is composed, opens the group info dialog and passes on
 * requests to show a user's info. The layout and the dialog are free functions on plain types, and
 * the ChatViews methods of the same names convert arguments and results to Qt types around them.
 * User info goes to a handler installed at run time, or to UserInfoOpener while there is none.
 */
#include "app/pages/chat/components/src/chat_views.h"

#include <algorithm>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/identity/src/user_info_opener.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/provider.h"

namespace korvella::chat {

GroupIconLayout groupChatIconLayout(double size, const std::optional<std::string>& icon,
                                    const std::optional<std::vector<std::string>>& avatarMembers) {
  GroupIconLayout out;
  // A non-empty icon wins whatever the members are; an empty string counts as no icon.
  if (icon && !icon->empty()) {
    out.kind = GroupIconKind::picture;
    return out;
  }
  std::vector<std::string> ids = avatarMembers.value_or(std::vector<std::string>{});
  // Only the first four members are drawn, so `default` below means exactly four.
  if (ids.size() > 4) ids.resize(4);
  const double s = size;
  switch (ids.size()) {
    case 0:
      out.kind = GroupIconKind::empty;
      return out;
    case 1:
      out.kind = GroupIconKind::single;
      return out;
    case 2: {
      // At size 100 the circles are 56 wide, at (34, 10) and (10, 34), leaving a margin of 10. The
      // first member is listed last and is the ringed one.
      const double d = 0.56 * s;
      out.kind = GroupIconKind::mosaic;
      out.avatars = {{ids[1], 0.34 * s, 0.1 * s, d, false}, {ids[0], 0.1 * s, 0.34 * s, d, true}};
      return out;
    }
    case 3: {
      // At size 48, d is 20 and a is 3: one avatar at (14, 3), two below at (3, 21) and (26, 21).
      // The 2 and 3 are fixed amounts that don't scale with the size.
      const double d = s / 2.4, a = s / 16;
      out.kind = GroupIconKind::mosaic;
      out.avatars = {{ids[0], (s - d) / 2, a, d, false},
                     {ids[1], a, d + a - 2, d, false},
                     {ids[2], d + a + 3, d + a - 2, d, false}};
      return out;
    }
    default: {
      // Two diameters and two margins fill the size exactly: at 100, 40 + 40 + 10 + 10.
      const double d = s / 2.5, a = s / 10, b = d + a;
      out.kind = GroupIconKind::mosaic;
      out.avatars = {
          {ids[0], a, a, d, false}, {ids[1], b, a, d, false}, {ids[2], a, b, d, false}, {ids[3], b, b, d, false}};
      return out;
    }
  }
}

std::shared_ptr<router::PendingPush> showGroupChatInfoDialog(const QString& message, const QString& title,
                                                             router::Router* router) {
  components::DialogRouteOptions options;
  // With the barrier inert and no close control, the single OK button is what the dialog offers
  // for leaving it.
  options.barrierDismissible = false;
  options.dialog = {
      {"childSource", QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/Components/GroupChatInfoContent.qml")},
      {"childProperties", QVariantMap{{"title", title}, {"message", message}}},
      {"showDialogClose", false},
      {"button", QVariantMap{{"type", "oneOk"}, {"okText", l10n::tr().iGotIt()}}},
  };
  return components::pushDialogRoute(std::move(options), router);
}

QVariantMap ChatViews::groupChatIconLayout(double size, const QString& icon, const QStringList& avatarMembers) const {
  std::vector<std::string> ids;
  ids.reserve(std::size_t(avatarMembers.size()));
  for (const QString& id : avatarMembers) ids.push_back(id.toStdString());
  const GroupIconLayout layout = chat::groupChatIconLayout(size, icon.toStdString(), ids);
  // Indexed by the numeric value of GroupIconKind, so the order must match that enum and a new
  // kind needs a name here.
  static const char* const kinds[] = {"picture", "empty", "single", "mosaic"};
  QVariantList avatars;
  for (const auto& a : layout.avatars)
    avatars.push_back(QVariantMap{{"userId", QString::fromStdString(a.userId)},
                                  {"left", a.left},
                                  {"top", a.top},
                                  {"diameter", a.diameter},
                                  {"ringed", a.ringed}});
  return {{"kind", QString::fromLatin1(kinds[int(layout.kind)])}, {"avatars", avatars}};
}

components::DialogResult* ChatViews::showGroupChatInfoDialog(const QString& message, const QString& title) const {
  // The chat:: prefix is required: unqualified, the name would find this method instead of the
  // free function.
  return new components::DialogResult(chat::showGroupChatInfoDialog(message, title));
}

namespace {
// One handler shared by all ChatViews objects, created on first use so that installing it does not
// depend on static initialization order.
ChatViews::UserInfoSheet& userInfoSheet() {
  static ChatViews::UserInfoSheet open;
  return open;
}
}  // namespace

void ChatViews::installUserInfoSheet(UserInfoSheet open) { userInfoSheet() = std::move(open); }

void ChatViews::showUserInfoSheet(const QString& userId, const QString& channelId) const {
  if (userInfoSheet()) {
    userInfoSheet()(userId, channelId);
    return;
  }
  // The fallback takes only the user, so the channel is dropped on this path.
  components::UserInfoOpener::request(userId);
}

}  // namespace korvella::chat
