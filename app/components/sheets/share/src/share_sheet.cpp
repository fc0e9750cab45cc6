/*
 * Runs the actions behind the share panel and the desktop post menu. SharedWidget looks up the
 * community of its channel and acts on a chosen share target, while PostMenu turns a post record
 * into menu entries and later receives the key of the chosen one in run(). Both start their
 * asynchronous work through detached(), so it goes on after the call returns, and failures end in
 * the log there. Sending to channels or friends and repost events go through the shared
 * sharePorts(). The keys written by entries() and read by run() must stay in step.
 */
#include "app/components/sheets/share/src/share_sheet.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/sheets/src/choice_sheets.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/components/sheets/share/src/post_detail.h"
#include "business_layer/src/utils/api_future.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/models/content/question.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "app/components/format/src/format_widgets.h"
#include "app/utils/src/share_targets.h"
#include "provider/src/provider.h"

namespace korvella::share {

// One instance for the whole process, created on first use and handed out by reference so it can
// be filled in. A port left empty turns its action off: sendLink() returns at once and
// reportRepost() sends nothing.
SharePorts& sharePorts() {
  static SharePorts ports;
  return ports;
}

namespace {

// Without a toast instance the message is dropped silently.
void toastSuccess(const QString& text) {
  if (auto* t = design::Toast::instance()) t->success(text);
}

// Runs a task that nobody awaits. The lambda captures nothing and takes the task as a parameter,
// so the coroutine frame owns it; a capture would die with the temporary lambda at the first
// suspension. An exception stops the action at the point it was raised, which is how a refused
// request skips the success toast that follows it.
void detached(QCoro::Task<> task) {
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::info(std::string("share action: ") + e.what());
    }
  }(std::move(task));
}

// Without a launcher this reports false instead of raising.
QCoro::Task<bool> launchUrl(QUrl url) {
  auto* launcher = utils::urlLauncher();
  if (!launcher) co_return false;
  co_return co_await launcher->launch(std::move(url));
}

// The address travels as a parameter for the same lifetime reason as in detached(). Whether it
// opened is not looked at.
void launch(QUrl url) {
  detached([](QUrl u) -> QCoro::Task<> { co_await launchUrl(std::move(u)); }(std::move(url)));
}

// Settled when the program is built. It tells the operating system only; a mobile browser is asked
// about separately in facts().
bool desktopOs() {
#if defined(Q_OS_LINUX) || defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return true;
#else
  return false;
#endif
}

// Without a root container, or with a channel the store does not hold, the answer is no, and so no
// repost event goes out.
bool circleOrQuestionChannel(const std::string& channelId) {
  auto* root = provider::Container::root();
  if (!root) return false;
  const auto* channel = root->read(bl::channelsProvider).find(channelId);
  return channel && ((**channel).type == models::ChannelType::circle || (**channel).type == models::ChannelType::forum);
}

// The channel's type is looked up at the moment of reporting, which for a sent link is after the
// send has finished.
void reportRepost(const std::string& channelId, const std::string& postId, ShareTarget target) {
  const std::optional<std::string> post = postId.empty() ? std::nullopt : std::optional<std::string>(postId);
  if (!sharePorts().repostEvent || !sendsRepostEvent(post, circleOrQuestionChannel(channelId))) return;
  sharePorts().repostEvent(channelId, postId, repostWord(target));
}

// The channel or friend picker with its send; "Link sent" and the repost event follow a send that reached one.
void sendLink(ShareTarget target, std::string communityId, QString link, std::string channelId, std::string postId) {
  const auto& ports = sharePorts();
  // Checked before the coroutine starts, so with the port unset no picker opens. Any target other
  // than `channel` counts as a friend share.
  if (target == ShareTarget::channel ? !ports.sendToChannels : !ports.sendToFriends) return;
  // The strings are copied into the coroutine's parameters, because the widget or menu that asked
  // may be gone before the send ends.
  detached([](ShareTarget t, std::string community, QString link, std::string channel,
              std::string post) -> QCoro::Task<> {
    // Not a conditional between two awaits: GCC 12 miscompiles that.
    bool sent = false;
    if (t == ShareTarget::channel)
      sent = co_await sharePorts().sendToChannels(community, link);
    else
      sent = co_await sharePorts().sendToFriends(link);
    // A false result ends it quietly, with neither a toast nor a repost event.
    if (!sent) co_return;
    toastSuccess(l10n::tr().shareLinkSent());
    reportRepost(channel, post, t);
  }(target, std::move(communityId), std::move(link), std::move(channelId), std::move(postId)));
}

}  // namespace

// Each service's addresses in turn; copying the text when none opens.
QCoro::Task<bool> shareToTelegram(QString link) {
  return utils::launchWithFallback(utils::telegramCandidates(link), link, &components::ShareUtils::share);
}
QCoro::Task<bool> shareToFacebook(QString link) {
  const QString text = link.trimmed();
  std::vector<QUrl> candidates;
  // A text that yields no address leaves the list empty, so the launch helper has only the text
  // and the share function to work with.
  if (const auto candidate = utils::facebookCandidate(text)) candidates.push_back(*candidate);
  // Without a link nothing is opened: the text is copied.
  if (text.isEmpty()) return [] () -> QCoro::Task<bool> { co_return false; }();
  return utils::launchWithFallback(std::move(candidates), text, &components::ShareUtils::share);
}
QCoro::Task<bool> shareToTwitter(QString link) {
  return utils::launchWithFallback(utils::twitterCandidates(link), link, &components::ShareUtils::share);
}

// Setting the same id again does nothing and emits nothing. The community is read once, when the
// id changes.
void SharedWidget::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  // Everything about the old community is cleared before the lookup. If the new channel or its
  // community is not found, no stale name or flags remain, and the absent flags make hint() show
  // the warning.
  communityId_.clear();
  communityName_.clear();
  communityIcon_.clear();
  flags_.reset();
  if (auto* root = provider::Container::root()) {
    if (const auto* channel = root->read(bl::channelsProvider).find(id.toStdString())) {
      const auto& c = **channel;
      if (const auto community = root->read(bl::communityProvider(bl::CommunityKey{c.communityId}))) {
        communityId_ = QString::fromStdString(community->communityId);
        communityName_ = QString::fromStdString(community->name);
        communityIcon_ = QString::fromStdString(community->icon);
        flags_ = community->flags;
      }
    }
  }
  emit changed();
}

QVariantMap SharedWidget::hint() const {
  const ShareHint h = shareHint(title_, flags_);
  return {{"gapOnly", h.gapOnly}, {"showTitle", h.showTitle}, {"showWarning", h.showWarning}};
}

QVariantList SharedWidget::items() const {
  QVariantList out;
  // The target goes out as its enum number, and run() casts that number back, so both rely on the
  // order of ShareTarget.
  for (const auto& i : commonShareItems(desktopOs()))
    out.append(QVariantMap{{"target", int(i.target)}, {"title", i.title}, {"glyph", i.glyph},
                           {"picture", i.picture}, {"bgToken", i.bgToken}});
  return out;
}

// Sends no repost event, unlike the copy target in run().
void SharedWidget::shareLink() const {
  QGuiApplication::clipboard()->setText(sharedLink_.trimmed());
  toastSuccess(l10n::tr().shareCopied());
}

void SharedWidget::report(ShareTarget target) const {
  reportRepost(channelId_.toStdString(), postId_.toStdString(), target);
}

void SharedWidget::run(int targetValue) {
  const auto target = ShareTarget(targetValue);
  switch (target) {
    case ShareTarget::copyLink:
      QGuiApplication::clipboard()->setText(sharedLink_);
      toastSuccess(l10n::tr().shareCopied());
      report(target);
      break;
    case ShareTarget::channel:
    case ShareTarget::friendShare:
      // No report() here: sendLink() reports by itself, and only once the link was sent.
      sendLink(target, communityId_.toStdString(), sharedLink_, channelId_.toStdString(), postId_.toStdString());
      break;
    case ShareTarget::telegram:
      // For the outside apps the repost is reported right away, without waiting to learn whether
      // the address opened.
      launch(telegramShareUrl(sharedLink_));
      report(target);
      break;
    case ShareTarget::facebook:
      launch(facebookShareUrl(sharedLink_));
      report(target);
      break;
    case ShareTarget::twitter:
      launch(twitterShareUrl(sharedLink_));
      report(target);
      break;
  }
}

// ---- the desktop post menu ----

void PostMenu::setPost(const QVariantMap& post) {
  // Emits even when the map is equal to the old one.
  post_ = post;
  emit changed();
}

namespace {
// Goes through JSON text because the models parse their own Json type, not Qt's. The map must
// therefore hold only values that Qt can write as JSON.
Json jsonOf(const QVariantMap& map) {
  return Json::parse(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact).toStdString());
}
// Milliseconds, as isHot() expects; the record's own times are in seconds.
int64_t nowMs() { return models::SystemTime::instance().now().toMSecsSinceEpoch(); }

// Returns null when the record cannot be parsed, logging the reason if parsing raised.
// `questionTop` is written only for a question that was read, so callers must initialise it.
std::shared_ptr<models::PostModel> readPost(const QVariantMap& map, bool isQuestion, bool* questionTop) {
  const Json j = jsonOf(map);
  try {
    if (isQuestion) {
      auto q = models::QuestionPostModel::fromJson(j);
      if (q && questionTop) *questionTop = q->isTop;
      return q;
    }
    return models::PostModel::fromJson(j);
  } catch (const std::exception& e) {
    log::info(std::string("post menu: unreadable post: ") + e.what());
  }
  return nullptr;
}

}  // namespace

// Parses the record and reads the clock on every call, so the answer follows the current moment.
// An unreadable post gives the default facts, which carry no rights.
PostFacts PostMenu::facts() const {
  bool top = false;
  const auto post = readPost(post_, isQuestion_, &top);
  if (!post) return {};
  // Rights given to the menu win; otherwise they are computed for the post's channel.
  const uint64_t bits =
      hasPermissions_ ? permissions_ : bl::PermissionCalculator::computeChannelPermission(post->channelId);
  return postFacts(*post, isQuestion_, top, bits, bl::loggedInUserId(), nowMs(), desktopOs(),
                   components::DialogHost().mobileBrowser());
}

QVariantList PostMenu::entries() const {
  QVariantList out;
  const auto& t = l10n::tr();
  for (const auto& e : webPostMenu(postItems(facts()))) {
    switch (e.kind) {
      case WebEntryKind::copyLink:
        out.append(QVariantMap{{"key", "copyLink"}, {"label", t.shareCopyLink()}, {"icon", 0xF187}});
        break;
      case WebEntryKind::shareToFriend:
        out.append(QVariantMap{{"key", "shareToFriend"}, {"label", shareToLabel(t.shareFriend())}, {"icon", 0xF198}});
        break;
      case WebEntryKind::shareToChannel:
        out.append(QVariantMap{{"key", "shareToChannel"}, {"label", shareToLabel(t.shareChannel())}, {"icon", 0xF1CA}});
        break;
      case WebEntryKind::divider: out.append(QVariantMap{{"isDivider", true}}); break;
      case WebEntryKind::item:
        // The key is the number of the action, "0" for the pin up to "7" for the report.
        // Reordering PostAction changes the keys here and their reading in run() together.
        out.append(QVariantMap{{"key", QString::number(int(e.item->action))},
                               {"label", e.item->label},
                               {"icon", e.item->glyph},
                               {"dangerous", e.item->dangerous}});
        break;
      // The parent's key "heat" is not a number, so run() ignores it. The children share the key
      // "heatTime" and differ in their seconds, which come back as the second argument of run().
      case WebEntryKind::heatSubmenu: {
        QVariantList children;
        for (const auto& d : heatDurations())
          children.append(QVariantMap{{"key", "heatTime"}, {"label", d.label}, {"seconds", qint64(d.seconds)}});
        out.append(QVariantMap{{"key", "heat"},
                               {"label", e.item->label},
                               {"icon", e.item->glyph},
                               {"dangerous", e.item->dangerous},
                               {"children", children}});
        break;
      }
    }
  }
  return out;
}

namespace {

void toastWarning(const QString& text) {
  if (auto* t = design::Toast::instance()) t->warning(text);
}

// Works on the facts taken when the entry was chosen, so the direction of the request and the text
// of the toast agree even if the record changes meanwhile.
QCoro::Task<> pinToggle(std::shared_ptr<PostDetail> detail, PostFacts f) {
  if (refusedBeforeRequest(f, PostAction::pinToggle)) {
    toastWarning(l10n::tr().postSetVisibilityFirst());
    co_return;
  }
  try {
    co_await detail->topPost(!f.pinned);
  } catch (const dal::HttpBusinessError& e) {
    // Code 1001 shows the pin limit. Another code shows the service's message, or nothing when
    // that is empty.
    if (const auto text = pinFailureToast(e.code, e.message)) toastWarning(*text);
    co_return;
  } catch (const dal::HttpError& e) {
    bl::toastTransportError(e);
    co_return;
  }
  // Still the state before the toggle: a post that was pinned has just been released.
  toastSuccess(f.pinned ? l10n::tr().postTopCancelled() : l10n::tr().postTopSuccess());
}

// Catches nothing itself: modifyPostSetting() has already toasted a refusal, and the raise ends in
// detached() before the success toast.
QCoro::Task<> featureToggle(std::shared_ptr<PostDetail> detail, PostFacts f) {
  if (refusedBeforeRequest(f, PostAction::featureToggle)) {
    toastWarning(l10n::tr().postSetVisibilityFirst());
    co_return;
  }
  co_await detail->modifyPostSetting({.recommend = f.featured ? 0 : 1});
  toastSuccess(f.featured ? l10n::tr().postFeaturedCancelled() : l10n::tr().postFeaturedSuccess());
}

// A sheet of choices under a title; the chosen value, none when dismissed.
QCoro::Task<std::optional<QVariant>> chooseInSheet(const QString& title, const QVariantList& items) {
  auto pending = components::showDialogRoute(
      components::actionSheetRoute(QVariantMap{{QStringLiteral("items"), items}}, title));
  co_return co_await std::move(pending);
}

QVariantMap choice(const QString& label, const QVariant& value) {
  return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

// Zero means the heat was cancelled and picks the toast for it; any other value is a length in
// seconds.
QCoro::Task<> setHeat(std::shared_ptr<PostDetail> detail, int64_t hotTime) {
  co_await detail->modifyPostSetting({.hotTime = hotTime});
  toastSuccess(hotTime == 0 ? l10n::tr().postCancelSuccess() : l10n::tr().postSettingSuccess());
}

}  // namespace

// Gives the chosen length, not an end time. Dismissing the sheet, or a choice without a value,
// gives none.
QCoro::Task<std::optional<int64_t>> showHotSetDialog() {
  QVariantList items;
  for (const auto& d : heatDurations()) items.push_back(choice(d.label, QVariant::fromValue<qlonglong>(d.seconds)));
  auto choosing = chooseInSheet(l10n::tr().postHeatSetTitle(), items);
  const auto chosen = co_await std::move(choosing);
  if (!chosen || !chosen->isValid()) co_return std::nullopt;
  co_return chosen->toLongLong();
}

QCoro::Task<std::optional<models::PostVisible>> showPostVisibleDialog(models::PostVisible current) {
  const auto& t = l10n::tr();
  QVariantList items;
  // Only these two levels are offered, though a post may hold another one.
  for (const auto v : {models::PostVisible::all, models::PostVisible::onlyMe}) {
    const auto [title, subtitle] = bl::getQuestionName(v);
    items.push_back(QVariantMap{{QStringLiteral("value"), v == models::PostVisible::all ? QStringLiteral("all")
                                                                                        : QStringLiteral("onlyMe")},
                                {QStringLiteral("title"), title},
                                {QStringLiteral("subtitle"), subtitle}});
  }
  // The route gets no items of its own: the list and the current choice reach the QML child
  // through childProperties, as strings.
  components::DialogRouteOptions route = components::actionSheetRoute(QVariant(), t.postVisibleSetTitle());
  route.dialog.insert(QStringLiteral("childSource"),
                      QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/PostVisibleDialog.qml")));
  route.dialog.insert(QStringLiteral("childProperties"),
                      QVariantMap{{QStringLiteral("items"), items},
                                  {QStringLiteral("current"), current == models::PostVisible::all
                                                                  ? QStringLiteral("all")
                                                                  : QStringLiteral("onlyMe")}});
  auto pending = components::showDialogRoute(std::move(route));
  const auto chosen = co_await std::move(pending);
  if (!chosen || !chosen->isValid()) co_return std::nullopt;
  // The strings must match those put into `items` above. Anything but "all" is read as "only me".
  co_return chosen->toString() == QStringLiteral("all") ? models::PostVisible::all : models::PostVisible::onlyMe;
}

namespace {

QCoro::Task<> chooseHeat(std::shared_ptr<PostDetail> detail) {
  auto choosing = showHotSetDialog();
  const auto seconds = co_await std::move(choosing);
  // Dismissed, so nothing is sent and the heat stays as it was.
  if (!seconds) co_return;
  co_await setHeat(detail, *seconds);
}

QCoro::Task<> chooseVisibility(std::shared_ptr<PostDetail> detail) {
  // Any stored level other than `all` is treated as "only me". That includes `onlyAdmin`, which is
  // what choosing "only me" sends, so picking "only me" again later is seen as no change and sends
  // nothing.
  const auto current = detail->post().display == models::PostVisible::all ? models::PostVisible::all
                                                                           : models::PostVisible::onlyMe;
  auto choosing = showPostVisibleDialog(current);
  const auto chosen = co_await std::move(choosing);
  if (!chosen || *chosen == current) co_return;
  // "Only me" goes to the service as visible to the author and the managers.
  co_await detail->modifyPostSetting(
      {.display = *chosen == models::PostVisible::onlyMe ? models::PostVisible::onlyAdmin : *chosen});
  toastSuccess(l10n::tr().postSettingSuccess());
}

// The question asked and the value sent both follow `f.shown` as it was when the entry was chosen.
QCoro::Task<> showOrHide(std::shared_ptr<PostDetail> detail, PostFacts f) {
  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  options.okText = t.reportOk();
  options.dangerous = true;
  auto asking = components::showConfirmationDialog(nullptr, {}, f.shown ? t.postHideText() : t.postShowText(),
                                                   t.postShowSettings(), options);
  const std::optional<bool> ok = co_await std::move(asking);
  // An empty answer and a "no" both leave the post untouched.
  if (!ok || !*ok) co_return;
  // Shown posts are hidden (1), hidden ones shown (0).
  co_await detail->modifyPostSetting({.recommend = f.shown ? 1 : 0});
  toastSuccess(l10n::tr().postSettingSuccess());
}

QCoro::Task<> removePost(std::shared_ptr<PostDetail> detail, bool isQuestion) {
  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  options.okText = t.reportOk();
  options.dangerous = true;
  auto asking = components::showConfirmationDialog(
      nullptr, {}, isQuestion ? t.postDeleteQuestionText() : t.postDeletePostText(), t.postDeleteTitle(), options);
  const std::optional<bool> ok = co_await std::move(asking);
  if (!ok || !*ok) co_return;
  // Must come before the page is closed: a refusal raises here, which leaves the page open and
  // shows no success.
  co_await detail->deletePost();
  // The post's page goes with the post.
  components::DialogHost().popRoutes(1);
  toastSuccess(l10n::tr().postDeleteSuccess());
}

}  // namespace

// Share keys are handled first and need only the record. The rest act through a PostDetail, either
// by the key "heatTime" with its seconds or by the number of a PostAction. An unreadable record
// makes every key a no-op.
void PostMenu::run(const QString& key, qint64 seconds) {
  bool questionTop = false;
  const auto post = readPost(post_, isQuestion_, &questionTop);
  if (!post) return;
  if (key == "copyLink") {
    QGuiApplication::clipboard()->setText(link_);
    toastSuccess(l10n::tr().shareCopied());
    reportRepost(post->channelId, post->postId, ShareTarget::copyLink);
    return;
  }
  if (key == "shareToFriend" || key == "shareToChannel") {
    // Passes the post's own community, so the channel picker is opened for where the post lives.
    sendLink(key == "shareToChannel" ? ShareTarget::channel : ShareTarget::friendShare, post->communityId, link_,
             post->channelId, post->postId);
    return;
  }
  // Computed anew at the click, so rights or heat that changed since the menu was built are taken
  // into account.
  const PostFacts f = facts();
  // Shared, because each coroutine below keeps its own reference while it waits on a dialog or
  // request, long after this method has returned. The pin state comes from the facts, which
  // already choose between the question's flag and the post's.
  auto detail = std::make_shared<PostDetail>(*post, isQuestion_, f.pinned);
  if (key == "heatTime") {
    // The record captured with the menu decides: a post hot by now is cancelled.
    detached(setHeat(detail, heatChoice(isHot(post->recommendAt, nowMs()), seconds)));
    return;
  }
  bool numbered = false;
  const int action = key.toInt(&numbered);
  // Drops keys that are not numbers, such as the submenu's "heat" or an empty key, before the
  // cast. A number outside the enum matches no case and does nothing.
  if (!numbered) return;
  switch (PostAction(action)) {
    case PostAction::pinToggle: detached(pinToggle(detail, f)); break;
    case PostAction::featureToggle: detached(featureToggle(detail, f)); break;
    case PostAction::heat:
      // Not hot, the desktop menu offers the durations instead of this entry.
      // Not hot, the desktop menu offers the durations instead; elsewhere they come in a sheet.
      detached(f.hot ? setHeat(detail, 0) : chooseHeat(detail));
      break;
    case PostAction::showHide: detached(showOrHide(detail, f)); break;
    case PostAction::remove: detached(removePost(detail, isQuestion_)); break;
    // The post is handed over directly, since a report does not go through PostDetail.
    case PostAction::report: detached(report::showReportQuestionSheet(isQuestion_, *post)); break;
    case PostAction::questionVisibility: detached(chooseVisibility(detail)); break;
    // The editor belongs to the circle and question screens.
    case PostAction::edit: break;
  }
}

}  // namespace korvella::share
