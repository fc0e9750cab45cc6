/*
 * Compares what the service asks for with the state of this session and, where the two call for
 * it, prompts the user or changes the selection. The prompts go through checkSeams(), which fills
 * the gaps of the shared checkPorts() at the moment of use, so a port replaced later still takes
 * effect. The update watch and the community listeners react to later changes through
 * subscriptions handed to the caller, while the two verification checks look once, after the next
 * frame. The maintenance path is a coroutine that fetches the notice, clears local state, goes to
 * the sign-in page and then puts the dialog over it.
 */
#include "app/global_events/src/service_checks.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <exception>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/version_utils.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/storage/file_uploader.h"
#include "data_access_layer/src/http/http_client.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/preferences.h"
#include "app/global_events/src/not_built.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "app/global_events/src/session_processors.h"

namespace korvella::global_events {

namespace {

// Works on a copy, so the defaults never end up in checkPorts(). The copy also keeps its functions
// alive for a caller that suspends, as getAnnouncement() does.
CheckPorts checkSeams() {
  CheckPorts p = checkPorts();
  if (!p.showUpdateDialog) p.showUpdateDialog = [](const models::Upgrade&) { notBuilt("update dialog"); };
  if (!p.ignoredUpdateVersion)
    p.ignoredUpdateVersion = []() -> std::optional<QString> {
      // An empty stored value becomes no value, so the caller sees one form of "nothing skipped".
      const QString v = dal::Preferences::instance().getString(QStringLiteral("ignoredUpdateVersion")).value_or(QString());
      return v.isEmpty() ? std::nullopt : std::optional(v);
    };
  // A zero timer fires from the event loop, after the current call stack has returned, so the
  // check never runs inside its caller.
  if (!p.afterNextFrame) p.afterNextFrame = [](std::function<void()> f) { QTimer::singleShot(0, std::move(f)); };
  if (!p.homeMounted) p.homeMounted = [] { return utils::rootRouter() != nullptr; };
  if (!p.showEmailVerifyTips) p.showEmailVerifyTips = [] { notBuilt("top tips window"); };
  if (!p.openIpChangeVerification) p.openIpChangeVerification = [] { notBuilt("address-change verification"); };
  // With this default the index is never 2, so deleting the selected channel does not move the
  // window.
  if (!p.homeWindowIndex) p.homeWindowIndex = [] { return 0; };
  if (!p.setHomeWindowIndex) p.setHomeWindowIndex = [](int) {};
  if (!p.showClaimRoleQuestions) p.showClaimRoleQuestions = [](const models::CommunityStruct&) { notBuilt("role claiming"); };
  if (!p.showMaintenanceDialog) p.showMaintenanceDialog = showMaintenanceDialog;
  // Keeps the part before the first underscore in lower case: "zh_CN" gives "zh".
  // getAnnouncement() uses the result as a key, so its form must match the keys of the document.
  if (!p.languageCode) p.languageCode = [] { return dal::localeName().section(QLatin1Char('_'), 0, 0).toLower(); };
  if (!p.nowMs) p.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
  return p;
}

// One unreadable part rejects the whole version: "1.10.0" gives 1, 10, 0, while "1.2-beta" gives
// nothing because "2-beta" is not an integer. An empty text also gives nothing, as it splits into
// one empty part.
std::optional<std::vector<qlonglong>> versionParts(const QString& v) {
  std::vector<qlonglong> parts;
  for (const QString& part : v.trimmed().split(QLatin1Char('.'))) {
    bool ok = false;
    const qlonglong n = part.toLongLong(&ok);
    if (!ok) return std::nullopt;
    parts.push_back(n);
  }
  return parts;
}

}  // namespace

void showMaintenanceDialog(const QString& title, const QString& content) {
  // No close button, no dismissal outside, no back: the application stays here until it is restarted.
  components::DialogRouteOptions options;
  options.barrierDismissible = false;
  options.backDismissible = false;
  options.dialog = QVariantMap{
      {QStringLiteral("showDialogClose"), false},
      {QStringLiteral("childSource"),
       QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/GlobalEvents/MaintenanceNotice.qml"))},
      {QStringLiteral("childProperties"),
       QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("content"), content}}}};
  components::pushDialogRoute(std::move(options));
}

// Returned by reference to one object for the whole process: an assignment here changes what later
// checkSeams() calls see, but not copies already taken.
CheckPorts& checkPorts() {
  static CheckPorts p;
  return p;
}

// The first differing part decides, and it is compared as a number: "1.10" is above "1.9".
std::optional<int> compareVersion(const QString& a, const QString& b) {
  const auto x = versionParts(a), y = versionParts(b);
  if (!x || !y) return std::nullopt;
  for (size_t i = 0; i < std::max(x->size(), y->size()); ++i) {
    // The shorter version is padded with zeros, so "1.2" equals "1.2.0" and is below "1.2.1".
    const qlonglong l = i < x->size() ? (*x)[i] : 0, r = i < y->size() ? (*y)[i] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

// The order of the tests matters: an enforced upgrade prompts even when isUpgrade is false or the
// user has skipped that version. The skipped version counts only for an optional upgrade.
bool CommonSettingSelector::popupUpdateDialog(const models::CommonSettingsInfo& info,
                                              const std::optional<QString>& ignoredVersion) {
  if (!info.upgrade) return false;
  if (info.upgrade->isEnforce) return true;
  if (!info.upgrade->isUpgrade) return false;
  const std::optional<QString> skipped =
      ignoredVersion && !ignoredVersion->isEmpty() ? ignoredVersion : std::optional<QString>();
  try {
    return app::utils::VersionUtils::compareVersion(QString::fromStdString(info.upgrade->version), skipped);
  } catch (const app::utils::VersionFormatError&) {
    // A version that cannot be read counts as not newer.
    return false;
  }
}

bool CommonSettingSelector::enableWeb3(const models::CommonSettingsInfo& info, const QString& appVersion) {
  if (!info.web3Display || !info.web3Display->enable) return false;
  const auto c = compareVersion(appVersion, QString::fromStdString(info.web3Display->version.value_or(std::string())));
  // Versions that cannot be compared count as equal, so a missing or unreadable configured version
  // leaves the gate open once enable is set.
  return c.value_or(0) <= 0;
}

bool showClaimRole(const models::CommunityStruct& community, const std::string& signedInUserId) {
  if (!community.claimRole || community.ownerId == signedInUserId) return false;
  // The comparison is strict: a member whose joinedAt equals claimRole is not asked, nor is one
  // without a joinedAt.
  return community.joinedAt && *community.joinedAt > *community.claimRole;
}

// The caller owns the returned subscription; the pointer to void still destroys it as its real
// type. The callback holds the container by reference, so the container must outlive the
// subscription.
std::shared_ptr<void> checkAppUpdate(provider::Container& container) {
  const auto due = [](const models::CommonSettingsInfo& info) {
    return CommonSettingSelector::popupUpdateDialog(info, checkSeams().ignoredUpdateVersion());
  };
  // The starting value is taken before listening, so a prompt already due at this point is the
  // baseline and not a change. The callback shares ownership of the watch, which keeps the last
  // value between calls.
  auto watch = std::make_shared<UpdatePromptWatch>(due(container.read(bl::commonSettingProvider)));
  auto sub = std::make_shared<provider::Subscription>(container.listen(
      bl::commonSettingProvider,
      [&container, watch, due](const models::CommonSettingsInfo*, const models::CommonSettingsInfo& next) {
        // Must run for every change, also those to false, because the call records the value that
        // the next one is compared with.
        if (!watch->changedToTrue(due(next))) return;
        // The dialog gets the provider's value of this moment rather than the delivered one, and
        // that value may have no upgrade.
        const models::CommonSettingsInfo& again = container.read(bl::commonSettingProvider);
        if (again.upgrade) checkSeams().showUpdateDialog(*again.upgrade);
      }));
  return sub;
}

// The user and the ports are read inside the callback, so a sign-out before the next frame means
// no prompt.
void checkEmailVerifyStatus() {
  checkSeams().afterNextFrame([] {
    const auto user = bl::loggedInUser().value().user;
    const CheckPorts p = checkSeams();
    if (user && user->status == api::AccountEmailCheckStatus::unchecked && p.homeMounted()) p.showEmailVerifyTips();
  });
}

void checkIpChangeVerifyStatus() {
  checkSeams().afterNextFrame([] {
    const auto user = bl::loggedInUser().value().user;
    const CheckPorts p = checkSeams();
    if (user && user->ipCheckStatus == api::AccountIpCheckStatus::unchecked && p.homeMounted())
      p.openIpChangeVerification();
  });
}

// Appends to the list without clearing it, so a second call with the same list would handle each
// event twice.
void listenerCommunityEvent(std::vector<GlobalEventSubscription>& into) {
  auto& bus = GlobalEvents::instance();
  into.push_back(bus.listen<GlobalEventDeleteChannel>([](const GlobalEventDeleteChannel& e) {
    auto& selection = bl::selectedCommunityAndChannel();
    // Deleting a channel that is not selected changes nothing. For the selected one the channel is
    // dropped and the community stays selected.
    if (selection.value().channelId != QString::fromStdString(e.channelId)) return;
    selection.setValue(bl::CommunityAndChannel{std::nullopt, selection.value().communityId});
    const CheckPorts p = checkSeams();
    if (p.homeWindowIndex() == 2) p.setHomeWindowIndex(0);
  }));
  into.push_back(bus.listen<GlobalEventJoinCommunity>([](const GlobalEventJoinCommunity& e) {
    const CheckPorts p = checkSeams();
    if (e.community && showClaimRole(*e.community, bl::loggedInUserId()) && p.homeMounted())
      p.showClaimRoleQuestions(*e.community);
  }));
}

// An HTTP error, a status other than 200, an unreadable body or a missing language gives no
// notice. Other exceptions reach the caller, and checkSystemNewAnnouncement() catches the standard
// ones.
QCoro::Task<std::optional<models::SystemAnnouncementResult>> getAnnouncement() {
  const CheckPorts p = checkSeams();
  // A public document on another host: a plain client, so no credentials go with it.
  dal::ClientOptions options;
  options.baseUrl = QUrl(bl::FileUploader::kCDNUrl());
  options.connectTimeout = std::chrono::seconds(15);
  options.receiveTimeout = std::chrono::seconds(15);
  const auto client = std::make_shared<dal::HttpClient>(options);
  // The current time makes the address differ between requests, so a cache keyed by the full
  // address does not answer with an old notice.
  const QList<QPair<QString, QString>> query{{QStringLiteral("_t"), QString::number(p.nowMs())}};
  dal::Response response;
  try {
    response = co_await client->get(QStringLiteral("system-notice/maintainer_mode.json"), query);
  } catch (const dal::HttpError& e) {
    log::info(std::string("No system notice: ") + e.what());
    co_return std::nullopt;
  }
  if (response.statusCode != 200) co_return std::nullopt;
  Json body = response.data;
  // Data that did not arrive as an object is parsed again from the raw bytes. With exceptions
  // turned off, bad text gives a discarded value, which the next test rejects.
  if (!body.is_object()) body = Json::parse(response.body.toStdString(), nullptr, false);
  if (!body.is_object()) co_return std::nullopt;
  // The document is an object with one entry per language code. There is no fallback: with "zh"
  // and no such entry, no notice is shown.
  const auto entry = body.find(p.languageCode().toStdString());
  if (entry == body.end() || !entry->is_object()) co_return std::nullopt;
  co_return models::SystemAnnouncementResult::fromJson(*entry);
}

QCoro::Task<> checkSystemNewAnnouncement() {
  std::optional<models::SystemAnnouncementResult> notice;
  try {
    notice = co_await getAnnouncement();
  } catch (const std::exception& e) {
    log::error(std::string("Failed to fetch system notice: ") + e.what());
    co_return;
  }
  const QString title = QString::fromStdString(notice ? notice->title.value_or("") : "");
  const QString content = QString::fromStdString(notice ? notice->content.value_or("") : "");
  auto* router = utils::rootRouter();
  // Both texts are required. This test stands before the first clearing step, so an incomplete
  // notice leaves the session untouched.
  if (!router || title.isEmpty() || content.isEmpty()) co_return;
  if (const auto& clear = sessionPorts().clearTips) clear();
  try {
    co_await bl::UserRemarkStorage::clearAllRemarks();
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to clear remarks: ") + e.what());
  }
  bl::selectedCommunityAndChannel().setValue(bl::CommunityAndChannel{QString(), QString()});
  // The stored sign-in stays: the application waits here until it is restarted.
  if ((router = utils::rootRouter())) router->go(routes::LoginSignupRootPageRoute{}.location());
  checkSeams().showMaintenanceDialog(title, content);
}

}  // namespace korvella::global_events
