/*
 * Opens the pages, sheets and routes about one group chat. Most of the functions first look for a
 * replacement in the shared GroupAdminPorts and, when one is set, hand it the whole call;
 * otherwise the group's pages appear in a dialog through showPage, and the rest goes through the
 * router or a detached task. Nothing is reported back to the caller.
 */
#include "app/pages/chat/group_admin/src/group_admin_links.h"

#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/pages/chat/group_chat/src/group_invite.h"
#include "app/pages/web_pc/components/settings/src/settings_dialog_route.h"
#include "app/utils/opening/channel_opener.h"
#include "provider/src/provider.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "extensions/src/detached_task.h"

namespace korvella::chat {
namespace {

// Shows one QML page of the GroupAdmin module as a dialog. The page is loaded by its file name and
// receives `channelId` and `inDialog` as properties, so a page opened this way must accept both.
// The dialog adds no padding of its own.
void showPage(const char* file, const std::string& channelId, int width) {
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{
      {QStringLiteral("childSource"),
       QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/GroupAdmin/") + QLatin1String(file))},
      {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("channelId"), QString::fromStdString(channelId)},
                                                      {QStringLiteral("inDialog"), true}}},
      {QStringLiteral("width"), width},
      {QStringLiteral("maxHeight"), 660},
      {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0},
                                              {QStringLiteral("right"), 0}, {QStringLiteral("bottom"), 0}}},
      {QStringLiteral("showDialogClose"), true}};
  // The options are passed as a parameter and not captured: a coroutine keeps its parameters in
  // its own frame, while captures live in the lambda object, which is gone once this statement
  // ends.
  korvella::runDetached([](components::DialogRouteOptions o) -> QCoro::Task<> {
    auto shown = components::showDialogRoute(std::move(o));
    co_await std::move(shown);
  }(std::move(options)));
}

// The desktop settings dialog of the group, on its basic page. Pushed by address so that this library does not
// depend on the dialog's, whose group pages use these models.
void showDesktopGroupSettings(const std::string& channelId) {
  auto* router = utils::rootRouter();
  if (!router) return;
  using webpc::settings::Settings;
  // The route object serves only to build the address and the extra value; both have to be pushed
  // together.
  const routes::DialogRoute route = webpc::settings::settingsDialogRoute(
      Settings::groupBasic, Settings::groupSettings, QString::fromStdString(channelId), {});
  router->pushLocation(route.location(), route.extraValue());
}

}  // namespace

GroupAdminPorts& groupAdminPorts() {
  // One instance for the whole process, returned by reference, so a port that is assigned later
  // applies from the next call on.
  static GroupAdminPorts ports;
  return ports;
}

void showGroupChatInfo(const std::string& channelId) {
  // An unset port tests as false and falls through to the dialog.
  if (const auto& f = groupAdminPorts().showInfo) return f(channelId);
  showPage("GroupChatInfoPage.qml", channelId, 310);
}

// The order decides: a port wins over everything, then a landscape platform gets the desktop
// settings dialog, and only what remains gets the page.
void showGroupChatSettings(const std::string& channelId) {
  if (const auto& f = groupAdminPorts().showSettings) return f(channelId);
  if (router::platform().isLandscape()) return showDesktopGroupSettings(channelId);
  showGroupChatSettingsPage(channelId);
}

// Skips both the port and the landscape check, so it shows the page on any platform.
void showGroupChatSettingsPage(const std::string& channelId) { showPage("GroupChatSettingsPage.qml", channelId, 480); }

void showGroupChatAdmins(const std::string& channelId) {
  if (const auto& f = groupAdminPorts().showAdmins) return f(channelId);
  showPage("GroupChatAdminSettingPage.qml", channelId, 480);
}

void showGroupChatApplications(const std::string& channelId) {
  if (const auto& f = groupAdminPorts().showApplications) return f(channelId);
  showPage("GroupChatApplyManagementPage.qml", channelId, 480);
}

void showGroupChatInvites(const std::string& channelId) {
  if (const auto& f = groupAdminPorts().showInvites) return f(channelId);
  showPage("GroupChatInviteManagementPage.qml", channelId, 480);
}

// Takes a finished location rather than a channel id. Without a root router the call does nothing.
void openGroupRoute(const QString& location) {
  if (const auto& f = groupAdminPorts().push) return f(location);
  if (auto* router = utils::rootRouter()) router->pushLocation(location);
}

void openGroupInviteFriends(const std::string& channelId) {
  if (const auto& f = groupAdminPorts().inviteFriends) return f(channelId);
  korvella::runDetached(openGroupInvite(channelId));
}

void openGroupReport(const std::string& channelId) {
  if (const auto& f = groupAdminPorts().report) return f(channelId);
  korvella::runDetached(report::showReportGroupChatSheet(channelId));
}

void openGroupPins(const std::string& channelId) {
  if (const auto& f = groupAdminPorts().pins) return f(channelId);
  auto* root = provider::Container::root();
  // Checked after the port, so a port also receives an empty id, while the default needs both a
  // store and a channel.
  if (!root || channelId.empty()) return;
  // A group chat belongs to no community.
  korvella::runDetached(opening::openChatPinList(*root, channelId, std::nullopt, {}));
}

}  // namespace korvella::chat
