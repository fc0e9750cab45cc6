/*
 * Answers the calls a mini program's page makes to its host and opens the window that page runs
 * in. openBrowser collects the ids, user and community into a payload and hands the window
 * handleMiniProgramStandardApi as its handler. That handler compares the method name branch by
 * branch, checks the parameters, and replies from the launch context or through the host
 * operations. Bad input and unknown names are raised as MiniProgramBridgeException with a code.
 * OAuth codes additionally need the user's consent, whose answers are kept per bot in memory
 * shared by the whole process.
 */
#include "app/mixins/mini_program_mixin.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <map>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/mini_program/desktop_mini_program_window.h"
#include "app/pages/mini_program/mini_program_downloads.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/api/oauth_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::mixins {

using mini_program::MiniProgramBridgeException;

namespace {

// Strict parsing rejects malformed addresses instead of repairing them. Relative paths and other
// schemes such as ftp fail the scheme test.
bool isHttpUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !text.isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A missing key and a value of another type both give an empty string, so callers need a single
// emptiness check.
QString textParam(const Json& params, const char* key) {
  const auto it = params.find(key);
  return it != params.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The two helpers differ in how absence reaches the page: null from this one, "" from the next.
Json textOrNull(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }
Json textOrEmpty(const std::optional<QString>& value) { return value.value_or(QString()).toStdString(); }

// The fallback applies to a missing key only; a key that is present with null keeps its null.
Json entryOr(const Json& object, const char* key, Json fallback) {
  const auto it = object.find(key);
  return it != object.end() ? *it : fallback;
}

// Holds refusals as well as approvals, so a missing entry means that the user hasn't been asked
// yet.
std::map<QString, bool>& consents() {
  static std::map<QString, bool> answers;
  return answers;
}

QCoro::Task<bool> askInMainWindow(QString) {
  components::ConfirmationOptions options;
  options.okText = l10n::tr().miniProgramOauthAllow();
  options.cancelText = l10n::tr().cancel();
  const auto answer = co_await components::showConfirmationDialog(utils::rootRouter(), {}, QString(),
                                                                  l10n::tr().miniProgramOauthTitle(), options);
  // A dialog closed without an answer counts as a refusal.
  co_return answer.value_or(false);
}

}  // namespace

// While this function is empty the main window's dialog asks. Setting it replaces the dialog and
// passes it the bot id.
MiniProgramOauthConsent& miniProgramOauthConsent() {
  static MiniProgramOauthConsent consent;
  return consent;
}

// After this each bot's next OAuth request asks the user again.
void resetMiniProgramOauthConsents() { consents().clear(); }

// Without a user the four keys are still present with empty strings, so the page sees the same
// shape either way.
Json buildMiniProgramUserInfo(const std::optional<models::UserStruct>& user) {
  return Json{{"userId", user ? user->userId : std::string()},
              {"nickname", user ? user->nickname : std::string()},
              {"username", user ? user->username : std::string()},
              {"avatar", user ? user->avatar : std::string()}};
}

// Every failure ends as an empty result: an unusable id, a refusal, an answer without a code, or
// an exception, which is also logged.
QCoro::Task<std::optional<QString>> getMiniProgramOauthCode(std::optional<QString> botId) {
  if (!botId || botId->isEmpty()) co_return std::nullopt;
  bool decimal = !botId->isEmpty();
  // Compares with '0' and '9' directly, so digits of other scripts, which QChar::isDigit would
  // accept, are turned down.
  for (const QChar c : *botId) decimal = decimal && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  // Checked before the consent step, so an id like "12a" or one of 20 digits neither opens a
  // dialog nor leaves an entry in the map.
  if (!decimal || botId->size() > 19) co_return std::nullopt;
  try {
    // Nothing is asked of the service before the user agreed, once per bot and run.
    auto known = consents().find(*botId);
    if (known == consents().end()) {
      const auto& ask = miniProgramOauthConsent();
      // If asking throws, no answer is stored and the next request asks again.
      const bool allowed = co_await (ask ? ask(*botId) : askInMainWindow(*botId));
      // The iterator is taken from the insertion because the one found earlier was end(), and the
      // map may have changed while the question was open. If two requests for the same bot
      // overlap, the later answer stands.
      known = consents().insert_or_assign(*botId, allowed).first;
    }
    if (!known->second) co_return std::nullopt;
    models::RobotListResult app;
    app.appId = botId->toStdString();
    const auto result = co_await api::OauthApi(dal::openApiDio()).getOauthCode(app);
    if (!result.data || !result.data->code) co_return std::nullopt;
    co_return QString::fromStdString(*result.data->code);
  } catch (const std::exception& e) {
    log::warning(std::string("Mini program getOauthCode failed: ") + e.what());
    co_return std::nullopt;
  }
}

// The arguments are taken by value because several branches suspend and then still use them.
// Methods without a result reply with a null Json.
QCoro::Task<Json> handleMiniProgramStandardApi(QString method, Json params,
                                               mini_program::MiniProgramLaunchContext context,
                                               mini_program::MiniProgramHostOperations host) {
  const auto is = [&method](const char* name) { return method == QLatin1String(name); };
  if (is("init")) {
    // The display values come from one getSystemInfo call, so they describe the same moment. Each
    // has a default for a host that leaves it out, such as "light" for the color scheme.
    const Json info = host.getSystemInfo();
    co_return Json{{"appVersion", bl::HttpHeaderUtils::appVersion().toStdString()},
                   {"sdkVersion", textParam(params, "sdkVersion").toStdString()},
                   {"colorScheme", entryOr(info, "platformBrightness", "light")},
                   {"platform", "windows"},
                   {"viewportHeight", entryOr(info, "viewportHeight", 0.0)},
                   {"viewportStableHeight", entryOr(info, "viewportStableHeight", 0.0)},
                   {"isFullscreen", entryOr(info, "isFullscreen", false)},
                   {"safeAreaInset", entryOr(info, "safeAreaInset", Json::object())},
                   {"contentSafeAreaInset", entryOr(info, "contentSafeAreaInset", Json::object())},
                   {"launchContext", Json{{"communityId", textOrNull(context.communityId)},
                                          {"channelId", textOrNull(context.channelId)},
                                          {"botId", textOrNull(context.botId)}}}};
  }
  // Acknowledged without any call to the host.
  if (is("ready") || is("close")) co_return Json();
  if (is("setHeaderColor")) {
    const auto color = params.find("color");
    // `color` wins whenever its key is present, even with null; `value` is read only in its
    // absence.
    const Json value = color != params.end() ? *color : entryOr(params, "value", nullptr);
    // Exactly six hex digits after the "#": "#1A2b3C" passes, while "#FFF" and "red" are refused.
    static const QRegularExpression pattern(QStringLiteral("^#[A-Fa-f0-9]{6}$"));
    // The type test must stay first, because get<std::string>() throws its own error on a number
    // or null and the page would miss the INVALID_HEADER_COLOR code.
    if (!value.is_string() || value.get<std::string>().empty() ||
        !pattern.match(QString::fromStdString(value.get<std::string>())).hasMatch())
      throw MiniProgramBridgeException(QStringLiteral("INVALID_HEADER_COLOR"),
                                       QStringLiteral("setHeaderColor requires a non-empty color value"));
    host.setHeaderColor(QString::fromStdString(value.get<std::string>()));
    co_return Json();
  }
  if (is("BackButton.show")) {
    host.showBackButton();
    co_return Json();
  }
  if (is("BackButton.hide")) {
    host.hideBackButton();
    co_return Json();
  }
  if (is("downloadFile")) {
    const QString url = textParam(params, "url");
    if (!isHttpUrl(url))
      throw MiniProgramBridgeException(QStringLiteral("INVALID_DOWNLOAD_FILE_OPTIONS"),
                                       QStringLiteral("downloadFile requires a valid url"));
    // The id is what the page passes to abortDownloadFile to stop this transfer.
    co_return Json{{"taskId", host.startDownload(url).toStdString()}};
  }
  if (is("abortDownloadFile")) {
    const QString taskId = textParam(params, "taskId");
    if (taskId.isEmpty())
      throw MiniProgramBridgeException(QStringLiteral("INVALID_DOWNLOAD_FILE_OPTIONS"),
                                       QStringLiteral("abortDownloadFile requires a non-empty taskId"));
    host.abortDownload(taskId);
    co_return Json();
  }
  if (is("saveMediaToAlbum")) {
    const QString url = textParam(params, "url");
    if (!isHttpUrl(url))
      throw MiniProgramBridgeException(QStringLiteral("INVALID_SAVE_MEDIA_TO_ALBUM_OPTIONS"),
                                       QStringLiteral("saveMediaToAlbum requires a valid url"));
    try {
      const bool saved = co_await mini_program::MiniProgramMediaSaver::saveMediaToAlbum(url);
      co_return saved;
    } catch (const mini_program::MiniProgramMediaSaveException& e) {
      // The saver's code and message are carried over unchanged into the exception type the other
      // branches raise. Other exceptions pass through as they are.
      throw MiniProgramBridgeException(e.code(), e.message());
    }
  }
  if (is("readTextFromClipboard")) co_return Json{{"data", textOrNull(host.readClipboardText())}};
  if (is("popupSelector")) {
    const auto chosen = co_await host.popupSelector(params);
    // A selector that returns no choice replies with an empty string, not null.
    co_return chosen.value_or(QString()).toStdString();
  }
  // An absent id is "" here, whereas the launchContext sent by init has null for it.
  if (is("getCommunityId")) co_return textOrEmpty(context.communityId);
  // The community stored at launch is preferred; the host is asked only when the context has none.
  if (is("getCommunityInfo")) co_return context.community ? *context.community : host.getCommunityInfo();
  if (is("getChannelId")) co_return textOrEmpty(context.channelId);
  if (is("getUserId")) co_return context.user ? context.user->userId : std::string();
  if (is("getOauthCode")) {
    const auto code = co_await getMiniProgramOauthCode(context.botId);
    // A refusal and a failed request both reach the page as "".
    co_return code.value_or(QString()).toStdString();
  }
  if (is("getSystemInfo")) co_return host.getSystemInfo();
  if (is("getUserInfo")) co_return buildMiniProgramUserInfo(context.user);
  // Reached by any name not matched above. The comparison is case-sensitive, so "Init" ends here.
  throw MiniProgramBridgeException(QStringLiteral("UNKNOWN_METHOD"),
                                   QStringLiteral("Unknown miniapp method: ") + method);
}

// Without a root container the context still carries the ids but no user or community.
mini_program::MiniProgramLaunchContext buildMiniProgramLaunchContext(const QString& botId, const QString& channelId,
                                                                     const QString& communityId) {
  mini_program::MiniProgramLaunchContext context;
  // Empty strings become absent values, which lets init report them as null.
  const auto given = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
  context.botId = given(botId);
  context.channelId = given(channelId);
  context.communityId = given(communityId);
  if (auto* container = provider::Container::root()) {
    if (const std::string me = bl::loggedInUserId(); !me.empty()) context.user = container->read(bl::userProvider(me));
    if (!communityId.isEmpty())
      if (const auto* c = container->read(bl::communitiesProvider).find(communityId.toStdString()))
        context.community = c->toJson();
  }
  return context;
}

QCoro::Task<bool> openBrowser(engine::Messenger* messenger, QString botId, QString channelId, QString communityId,
                              QString title, QString url) {
  mini_program::DesktopMiniProgramBridgePayload payload;
  // Built by the shared function so that empty ids are dropped in one place; the fields are then
  // moved out, and the context must not be read afterwards.
  auto context = buildMiniProgramLaunchContext(botId, channelId, communityId);
  payload.title = title.isEmpty() ? std::nullopt : std::optional<QString>(title);
  payload.botId = std::move(context.botId);
  payload.channelId = std::move(context.channelId);
  payload.communityId = std::move(context.communityId);
  payload.user = std::move(context.user);
  payload.community = std::move(context.community);
  // The window gets a plain function as handler, so anything a call needs has to arrive in its
  // arguments.
  co_return co_await mini_program::openDesktopNativeWindow(messenger, std::move(payload), std::move(url),
                                                           &handleMiniProgramStandardApi);
}

}  // namespace korvella::mixins
