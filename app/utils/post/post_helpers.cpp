/*
 * Opens post pages, applies the media limit of the editors, extracts role mentions and builds the
 * menus of an answer. The menu builders take one copy of the process-wide ports with the gaps
 * filled by defaults, and each menu item carries that copy in its action. The desktop menu puts
 * its copy and share entries first and then wraps the items of the plain answer menu, so the
 * rights are decided in one place. Nothing is deleted, reported or shared while a menu is built;
 * that happens when an entry's action is run.
 */
#include "app/utils/post/post_helpers.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/format/src/format_widgets.h"
#include "app/utils/post/share_to_channel.h"
#include "app/utils/post/share_utils.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/question_answer_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::post {

namespace {

constexpr char32_t kDeleteIcon = 0xF194;
constexpr char32_t kReportIcon = 0xF27B;

// Fills a copy, so the defaults are never written back into the shared ports. Each member is
// decided by itself: a test that sets only `confirmDelete` still gets the other defaults. A menu
// keeps the copy it was built with, so ports changed later affect only menus built after that.
AnswerMenuPorts resolved() {
  AnswerMenuPorts p = answerMenuPorts();
  if (!p.confirmDelete)
    p.confirmDelete = []() -> QCoro::Task<bool> {
      components::ConfirmationOptions options;
      options.okText = l10n::tr().linkOk();
      options.dangerous = true;
      const auto answer = co_await components::showConfirmationDialog(
          utils::rootRouter(), {}, l10n::tr().linkDeleteAnswerConfirm(), l10n::tr().linkTips(), options);
      // A dialog that ends without an answer counts as a refusal, so nothing is deleted.
      co_return answer.value_or(false);
    };
  if (!p.deleteAnswer)
    p.deleteAnswer = [](std::string, std::string, std::string answerId) -> QCoro::Task<> {
      // `api` lives in the coroutine frame and so lasts until the request has finished. The
      // channel and post ids of the port are not needed here; the answer id alone names what to
      // delete.
      const api::QuestionAnswerApi api(dal::dio());
      co_await bl::toastErrorStatus(api.deleteComment(answerId));
    };
  if (!p.reportAnswer)
    p.reportAnswer = [](std::string channelId, std::string communityId, std::string questionId, std::string answerId,
                        std::string userId) -> QCoro::Task<> {
      co_await report::showReportAnswerSheet(channelId, communityId, questionId, answerId, userId);
    };
  if (!p.successToast) p.successToast = [](const QString& text) { design::Toast::instance()->success(text); };
  if (!p.canManage)
    p.canManage = [](const std::string&, const std::string& channelId) {
      // Only the channel decides; the community id is passed for the benefit of replacements.
      return bl::PermissionCalculator::hasChannelPermission(channelId, bl::Permission::manageMessages);
    };
  return p;
}

// The empty test has to come first, since front() on an empty vector is undefined.
bool isVideo(const std::vector<models::PostAttachmentType>& chosen) {
  return !chosen.empty() && chosen.front() == models::PostAttachmentType::video;
}

}  // namespace

AnswerMenuPorts& answerMenuPorts() {
  static AnswerMenuPorts ports;
  return ports;
}

QCoro::Task<> openCircleDetail(routes::OpenPostDetailParams params, std::optional<QString> commentId,
                               bool replacePage) {
  // Without a root router the task completes at once and nothing is opened.
  router::Router* router = utils::rootRouter();
  if (!router) co_return;
  // `withModel` points into `params`, which stays valid because the coroutine holds its parameters
  // by value. When `params` carries no model, `post` stays null and the type is unknown, so even a
  // video post then opens in the detail page.
  const auto* withModel = std::get_if<routes::OpenPostDetailWithModelParams>(&params);
  const models::PostPtr post = withModel ? withModel->post : nullptr;
  QString location;
  std::any extra;
  if (!router::platform().isLandscape() && post && post->postType == models::PostAttachmentType::video) {
    routes::CircleVideoGalleryRoute route;
    route.extra = params;
    route.commentId = commentId;
    location = route.location();
    extra = route.extraValue();
  } else {
    routes::CircleDetailPageRoute route;
    route.extra = params;
    route.commentId = commentId;
    if (post && post->postType == models::PostAttachmentType::richText) route.width = 820;
    location = route.location();
    extra = route.extraValue();
  }
  // A replacement leaves nothing to wait for, so the task ends here, while the push below suspends
  // until the new page closes.
  if (replacePage) {
    router->replace(location, std::move(extra));
    co_return;
  }
  co_await router->push<QVariant>(location, std::move(extra));
}

// With no media the answer is yes, with a video first it is no, and otherwise the count decides: 8
// images allow one more (8 < 9), 9 do not.
bool canAddMedia(const std::vector<models::PostAttachmentType>& chosen) {
  if (chosen.empty()) return true;
  if (isVideo(chosen)) return false;
  return chosen.size() < 9;
}

// Meant to be called after canAddMedia has refused: whatever is not a video list gets the
// nine-images text, even a list that still has room.
QString cannotAddMediaWarning(const std::vector<models::PostAttachmentType>& chosen) {
  return isVideo(chosen) ? l10n::tr().linkVideoExcludesOthers() : l10n::tr().linkOnlyNineImages();
}

void showCannotAddMediaWarning(const std::vector<models::PostAttachmentType>& chosen) {
  design::Toast::instance()->warning(cannotAddMediaWarning(chosen));
}

std::vector<QString> getMentionRoles(const QString& content) {
  // Matches both "@{!digits}" and "@{&digits}"; the loop then drops the "!" form. Being static,
  // the pattern is built once.
  static const QRegularExpression mention(QStringLiteral("@\\{[!&]\\d+}"));
  std::vector<QString> ids;
  for (auto it = mention.globalMatch(content); it.hasNext();) {
    const QString text = it.next().captured(0);
    if (!text.startsWith(QLatin1String("@{&"))) continue;
    // Cuts the three leading characters and the closing brace: "@{&123}" has 7 characters, so
    // mid(3, 3) gives "123".
    const QString id = text.mid(3, text.size() - 4);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

std::vector<AnswerMenuItem> getAnswerShareItems(const models::PostModel& question, const models::CommentModel& answer,
                                                std::function<void()> onCallback) {
  const AnswerMenuPorts p = resolved();
  // An answer without an author id is nobody's own; otherwise an empty logged-in id would match
  // it.
  const bool mine = !answer.author.userId.empty() && answer.author.userId == bl::loggedInUserId();
  // Rights are read when the menu is built, not when an item is chosen. The author gets only the
  // delete item, a manager on someone else's answer gets both, and everyone else gets only the
  // report, so the result is never empty.
  const bool manager = p.canManage(question.communityId, question.channelId);
  std::vector<AnswerMenuItem> items;
  if (mine || manager) {
    // The action may run long after this call, so it captures copies instead of the reference
    // parameters. The captures live in the function object, not in the coroutine frame: keep the
    // item alive until its task has finished.
    items.push_back({AnswerMenuItem::Kind::remove, l10n::tr().linkDelete(), kDeleteIcon, false,
                     [p, question, answer, onCallback]() -> QCoro::Task<> {
                       if (co_await p.confirmDelete()) {
                         co_await p.deleteAnswer(question.channelId, question.postId, answer.commentId);
                         p.successToast(l10n::tr().linkDeleteSuccessfully());
                       }
                       // Runs after a refused confirmation too, but not when the deletion throws,
                       // which also skips the success toast.
                       if (onCallback) onCallback();
                     }});
  }
  if (mine) return items;
  const bool mobileBrowser = router::platform().mobileBrowser;
  items.push_back({AnswerMenuItem::Kind::report, l10n::tr().linkReport(), kReportIcon, router::platform().isLandscape(),
                   [p, question, answer, onCallback, mobileBrowser]() -> QCoro::Task<> {
                     // In a mobile browser the callback runs before the report is opened; on other
                     // platforms this item does not call it.
                     if (mobileBrowser && onCallback) onCallback();
                     // The report names whoever wrote the answer, not the question's author.
                     co_await p.reportAnswer(question.channelId, question.communityId, question.postId,
                                             answer.commentId, answer.author.userId);
                   }});
  return items;
}

std::vector<AnswerWebEntry> getWebAnswerSharedItem(provider::Container& container, const QString& link,
                                                   const models::PostModel& question,
                                                   const models::CommentModel& answer,
                                                   std::function<void()> onCallback) {
  using Kind = AnswerWebEntry::Kind;
  // The actions below hold `container` by reference, so it must outlive the entries and any task
  // they have started.
  std::vector<AnswerWebEntry> entries;
  entries.push_back({Kind::copyLink, l10n::tr().copyLink(), 0, false,
                     [&container, link, channelId = question.channelId, postId = question.postId]() -> QCoro::Task<> {
                       // The inner callback takes its own copies of the ids, so it does not depend
                       // on this action still existing when it is called.
                       components::CopyLinkMenuItem::action(link, [&container, channelId, postId] {
                         app::post::reportRepostEvent(container, channelId, postId, "link");
                       });
                       // Nothing is awaited here; the co_return is what turns the lambda into a
                       // coroutine that yields the Task the entry needs.
                       co_return;
                     }});
  entries.push_back({Kind::shareToFriend, app::post::shareToLabel(l10n::tr().shareFriend()),
                     char32_t(app::post::ShareToFriendMenuItem::glyph), false,
                     [&container, question, link]() -> QCoro::Task<> {
                       // The menu item is a local of the coroutine, so it lasts until its own
                       // action has completed.
                       app::post::ShareToFriendMenuItem item(container, question.channelId, question.postId,
                                                             link.toStdString());
                       co_await item.action();
                     }});
  entries.push_back({Kind::shareToChannel, app::post::shareToLabel(l10n::tr().shareChannel()),
                     char32_t(app::post::ShareToChannelMenuItem::glyph), false,
                     [&container, question, link]() -> QCoro::Task<> {
                       app::post::ShareToChannelMenuItem item(container, question, link.toStdString());
                       co_await item.action();
                     }});
  // The divider has an empty action, and calling an empty std::function throws; check the kind or
  // the action before running an entry.
  entries.push_back({Kind::divider, QString(), 0, false, {}});
  // The temporary vector lives for the whole loop, so its actions can be moved out. Delete and
  // report both become Kind::item and differ only in label, icon, danger flag and action.
  for (AnswerMenuItem& item : getAnswerShareItems(question, answer, std::move(onCallback)))
    entries.push_back({Kind::item, item.label, item.icon, item.dangerous, std::move(item.action)});
  return entries;
}

}  // namespace korvella::post
