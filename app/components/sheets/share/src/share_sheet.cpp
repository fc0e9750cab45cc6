#include "app/components/sheets/share/src/share_sheet.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/l10n/app_localizations.h"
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

SharePorts& sharePorts() {
  static SharePorts ports;
  return ports;
}

namespace {

void toastSuccess(const QString& text) {
  if (auto* t = design::Toast::instance()) t->success(text);
}

void detached(QCoro::Task<> task) {
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::info(std::string("share action: ") + e.what());
    }
  }(std::move(task));
}

QCoro::Task<bool> launchUrl(QUrl url) {
  auto* launcher = utils::urlLauncher();
  if (!launcher) co_return false;
  co_return co_await launcher->launch(std::move(url));
}

void launch(QUrl url) {
  detached([](QUrl u) -> QCoro::Task<> { co_await launchUrl(std::move(u)); }(std::move(url)));
}

bool desktopOs() {
#if defined(Q_OS_LINUX) || defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return true;
#else
  return false;
#endif
}

}  // namespace

// Each service's addresses in turn; copying the text when none opens.
QCoro::Task<bool> shareToTelegram(QString link) {
  return utils::launchWithFallback(utils::telegramCandidates(link), link, &components::ShareUtils::share);
}
QCoro::Task<bool> shareToFacebook(QString link) {
  const QString text = link.trimmed();
  std::vector<QUrl> candidates;
  if (const auto candidate = utils::facebookCandidate(text)) candidates.push_back(*candidate);
  // Without a link nothing is opened: the text is copied.
  if (text.isEmpty()) return [] () -> QCoro::Task<bool> { co_return false; }();
  return utils::launchWithFallback(std::move(candidates), text, &components::ShareUtils::share);
}
QCoro::Task<bool> shareToTwitter(QString link) {
  return utils::launchWithFallback(utils::twitterCandidates(link), link, &components::ShareUtils::share);
}

void SharedWidget::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  communityId_.clear();
  communityName_.clear();
  communityIcon_.clear();
  flags_.reset();
  circleOrQuestion_ = false;
  if (auto* root = provider::Container::root()) {
    if (const auto* channel = root->read(bl::channelsProvider).find(id.toStdString())) {
      const auto& c = **channel;
      circleOrQuestion_ = c.type == models::ChannelType::circle || c.type == models::ChannelType::forum;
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
  for (const auto& i : commonShareItems(desktopOs()))
    out.append(QVariantMap{{"target", int(i.target)}, {"title", i.title}, {"glyph", i.glyph},
                           {"picture", i.picture}, {"bgToken", i.bgToken}});
  return out;
}

void SharedWidget::shareLink() const {
  QGuiApplication::clipboard()->setText(sharedLink_.trimmed());
  toastSuccess(l10n::tr().shareCopied());
}

void SharedWidget::report(ShareTarget target) const {
  const std::optional<std::string> post =
      postId_.isEmpty() ? std::nullopt : std::optional<std::string>(postId_.toStdString());
  if (!sendsRepostEvent(post, circleOrQuestion_) || !sharePorts().repostEvent) return;
  sharePorts().repostEvent(channelId_.toStdString(), *post, repostWord(target));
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
    case ShareTarget::friendShare: {
      const auto& ports = sharePorts();
      if (target == ShareTarget::channel ? !ports.sendToChannels : !ports.sendToFriends) return;
      auto alive = alive_;
      detached([](SharedWidget* self, std::shared_ptr<bool> alive, ShareTarget t, std::string community,
                  QString link) -> QCoro::Task<> {
        // Not a conditional between two awaits: GCC 12 miscompiles that.
        bool sent = false;
        if (t == ShareTarget::channel)
          sent = co_await sharePorts().sendToChannels(community, link);
        else
          sent = co_await sharePorts().sendToFriends(link);
        if (!sent) co_return;
        toastSuccess(l10n::tr().shareLinkSent());
        if (*alive) self->report(t);
      }(this, alive, target, communityId_.toStdString(), sharedLink_));
      break;
    }
    case ShareTarget::telegram:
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
  post_ = post;
  emit changed();
}

namespace {
Json jsonOf(const QVariantMap& map) {
  return Json::parse(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact).toStdString());
}
int64_t nowMs() { return models::SystemTime::instance().now().toMSecsSinceEpoch(); }
}  // namespace

PostFacts PostMenu::facts() const {
  const Json j = jsonOf(post_);
  bool top = false;
  std::shared_ptr<models::PostModel> post;
  try {
    if (isQuestion_) {
      auto q = models::QuestionPostModel::fromJson(j);
      top = q && q->isTop;
      post = q;
    } else {
      post = models::PostModel::fromJson(j);
    }
  } catch (const std::exception& e) {
    log::info(std::string("post menu: unreadable post: ") + e.what());
  }
  if (!post) return {};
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
        out.append(QVariantMap{{"key", "shareToFriend"}, {"label", t.shareFriend()}, {"icon", 0xF198}});
        break;
      case WebEntryKind::shareToChannel:
        out.append(QVariantMap{{"key", "shareToChannel"}, {"label", t.shareChannel()}, {"icon", 0xF1CA}});
        break;
      case WebEntryKind::divider: out.append(QVariantMap{{"isDivider", true}}); break;
      case WebEntryKind::item:
        out.append(QVariantMap{{"key", QString::number(int(e.item->action))},
                               {"label", e.item->label},
                               {"icon", e.item->glyph},
                               {"dangerous", e.item->dangerous}});
        break;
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

void PostMenu::run(const QString& key, qint64 seconds) {
  const Json j = jsonOf(post_);
  std::shared_ptr<models::PostModel> post;
  try {
    post = isQuestion_ ? std::shared_ptr<models::PostModel>(models::QuestionPostModel::fromJson(j))
                       : models::PostModel::fromJson(j);
  } catch (const std::exception&) {
  }
  if (!post) return;
  if (key == "copyLink") {
    QGuiApplication::clipboard()->setText(link_);
    toastSuccess(l10n::tr().shareCopied());
    if (sharePorts().repostEvent) sharePorts().repostEvent(post->channelId, post->postId, repostWord(ShareTarget::copyLink));
    return;
  }
  if (key == "heatTime") {
    if (!sharePorts().modifyHotTime) return;
    // The record captured with the menu decides: a post hot by now is cancelled.
    const bool hot = isHot(post->recommendAt, nowMs());
    const int64_t hotTime = heatChoice(hot, seconds);
    detached([](std::string channel, std::string id, int64_t time) -> QCoro::Task<> {
      co_await sharePorts().modifyHotTime(channel, id, time);
      toastSuccess(time == 0 ? l10n::tr().postCancelSuccess() : l10n::tr().postSettingSuccess());
    }(post->channelId, post->postId, hotTime));
    return;
  }
  if (key == QString::number(int(PostAction::report))) {
    detached(report::showReportQuestionSheet(isQuestion_, *post));
    return;
  }
}

}  // namespace korvella::share
