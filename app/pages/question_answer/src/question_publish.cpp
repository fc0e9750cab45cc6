/*
 * Carries a question or an answer from the opening of its editor, through edits and a stored
 * draft, to a publish that runs on without the editor. The route found under the page key fills an
 * editor, whose edits change a working copy and are told by `editChanged`. Retaining and
 * publishing both write that copy to the draft store first. The coroutines run detached and hold a
 * weak pointer to `alive_`, tested after a wait and before members are touched again. The ask
 * button and the answer opener stand before the editors: they watch the channel's draft, publish
 * flag and permission, and push the editor's route.
 */
#include "app/pages/question_answer/src/question_publish.h"

#include <map>

#include "app/pages/circle/src/circle_route_params.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/post/post_helpers.h"
#include "app/utils/post/post_utils.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/image_utils.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::qa {

// A restored new question has an `edited` post with an empty id, so it falls through to the
// channel id and is saved over the draft it came from. `QuestionPublishButton` looks for its draft
// under that same plain channel id.
std::string questionDraftKey(const std::string& channelId, const models::PostPtr& edited) {
  if (edited && !edited->postId.empty()) return bl::publishEditKey(channelId, edited->postId);
  return channelId;
}

std::string answerDraftKey(const std::string& channelId, const std::string& questionId) {
  return channelId + "_" + questionId;
}

// Units are counted, not characters: three emoji of two units each make 6 and pass, and spaces
// count too.
bool questionTitleEnables(const QString& title) { return title.size() > 5; }

// `to` is the place after removal. With [a, b, c, d], from 0 and to 2, erasing leaves [b, c, d]
// and inserting at 2 gives [b, c, a, d].
std::vector<models::AttachmentPtr> movedMedia(std::vector<models::AttachmentPtr> list, int from, int to) {
  const int n = int(list.size());
  if (from < 0 || from >= n) return list;
  // The check above has ruled out an empty list, so the upper bound is at least 0. After the erase
  // n - 1 items remain, which makes n - 1 the end position and still valid for the insert.
  to = std::clamp(to, 0, n - 1);
  auto item = list[size_t(from)];
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, item);
  return list;
}

// Mentions are collected again from the current markup, so a mention deleted from the text is not
// passed on to the draft.
models::PostPtr questionDraftPost(const models::PostPtr& edited, const std::string& userId,
                                  const circle::MediaPostEdit& now) {
  std::vector<std::string> users, roles;
  for (const QString& id : app::post::getMentionUsers(now.markup)) users.push_back(id.toStdString());
  for (const QString& id : post::getMentionRoles(now.markup)) roles.push_back(id.toStdString());
  // A kept new-question draft is restored as `edited` with an empty id: it stays the user's new question.
  const bool isEdit = edited && !edited->postId.empty();
  models::PostPtr post = circle::mediaDraftPost(isEdit ? edited : nullptr, userId, now, std::move(users), std::move(roles));
  if (isEdit) {
    // The editor's state has no topic, as `setParam` clears it, so an edited question gets its
    // topic back from the original here.
    post->topic = edited->topic;
    post->topicId = edited->topicId;
  }
  if (post->postType == models::PostAttachmentType::video) post->cover = nullptr;
  return post;
}

// One static timer serves all editors. A refused tap does not restart it: with taps at 0, 300 and
// 600 ms the second is refused and the third taken, being 600 ms after the last taken one.
bool takePublishTap() {
  static QElapsedTimer last;
  if (last.isValid() && last.elapsed() < 500) return false;
  last.start();
  return true;
}

namespace {

// Empty text shows nothing, so callers can pass on a check's warning without testing it. A `warn`
// set in the picking ports takes the place of the toast.
void warn(const QString& text) {
  if (text.isEmpty()) return;
  if (app::post::filePickingPorts().warn)
    app::post::filePickingPorts().warn(text);
  else if (auto* toast = design::Toast::instance())
    toast->warning(text);
}

// Gives one kind per attachment, in order; a null attachment counts as an image, so the length
// stays that of the list.
std::vector<models::PostAttachmentType> kinds(const std::vector<models::AttachmentPtr>& list) {
  std::vector<models::PostAttachmentType> out;
  for (const auto& a : list)
    out.push_back(a && circle::isVideoMedia(*a) ? models::PostAttachmentType::video : models::PostAttachmentType::image);
  return out;
}

// The entries QML draws. `url` and `thumbnail` are added only where an uploaded name exists; media
// not uploaded yet is shown from its local `file` and `localThumbnail`.
QVariantList mediaEntries(const std::vector<models::AttachmentPtr>& media) {
  QVariantList out;
  for (const auto& a : media) {
    if (!a) continue;
    QVariantMap e{{QStringLiteral("id"), QString::fromStdString(a->id)},
                  {QStringLiteral("contentType"), QString::fromStdString(a->contentType.value_or(""))},
                  {QStringLiteral("file"), a->localFile.value_or(QString())},
                  {QStringLiteral("localThumbnail"), a->localThumbnail.value_or(QString())}};
    if (!a->uploadedFilename.empty())
      e.insert(QStringLiteral("url"), bl::FileUploader::getFileUrl(QString::fromStdString(a->uploadedFilename)));
    if (a->thumbnail && !a->thumbnail->empty())
      e.insert(QStringLiteral("thumbnail"), bl::FileUploader::getFileUrl(QString::fromStdString(*a->thumbnail)));
    out.push_back(e);
  }
  return out;
}

// The strings are taken by value so that the coroutine owns them while it waits; a caller's
// temporaries may be gone by then.
QCoro::Task<> upsertDraft(std::string key, std::string json) {
  if (auto* root = provider::Container::root()) co_await root->notifier(bl::draftProvider(key)).upsert(json);
}

void removeDraft(const std::string& key) {
  if (auto* root = provider::Container::root()) runDetached(root->notifier(bl::draftProvider(key)).remove());
}

}  // namespace

// ---- the question editor

// ---- leaving either editor

void PublishEditorBase::leave() {
  if (changed_) {
    emit draftDialogRequested();
    return;
  }
  emit closeRequested(false);
}

// `busy_` also bars a retain while a publish is under way, and a publish while the draft is being
// kept.
void PublishEditorBase::retain() {
  if (busy_) return;
  runDetached(retaining());
}

QCoro::Task<> PublishEditorBase::retaining() {
  const std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  // `keepDraft` is virtual, and both overrides collect what they need from the members before they
  // wait for the store. An override that reads members after its wait would need its own `alive_`
  // test.
  co_await keepDraft();
  if (alive.expired()) co_return;
  busy_ = false;
  changed_ = false;
  emit closeRequested(false);
}

void PublishEditorBase::discard() {
  removeDraft(draftKey());
  // Cleared before the signal, so a `leave` called while the page closes does not ask about the
  // draft again.
  changed_ = false;
  emit closeRequested(false);
}

void PublishEditorBase::handedOver() {
  busy_ = false;
  changed_ = false;
  emit closeRequested(true);
}

void QuestionPublishEditor::setPageKey(const QString& key) {
  // Setting the same key again must not reload the route's content, which would throw away what
  // the user has typed.
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* route = circle::pageRoute<routes::QuestionPublishPageRoute>(key)) setParam(route->extra);
}

// Starts the editor over. `start_` is the baseline and `now_` the working copy; both begin equal,
// so a restored draft that is not touched closes without the question.
void QuestionPublishEditor::setParam(models::CircleParamBean bean) {
  channelId_ = bean.circleId.value_or("");
  communityId_ = bean.communityId.value_or("");
  edited_ = bean.postModel;
  start_ = circle::mediaPostStart(bean);
  // Cleared before the copy below, so neither side holds a topic and the comparison of the two
  // cannot differ by it.
  start_.topic.reset();
  now_ = start_;
  changed_ = false;
  emit keyChanged();
  emit editChanged();
}

QVariantList QuestionPublishEditor::mediaList() const { return mediaEntries(now_.media); }
bool QuestionPublishEditor::canAddMedia() const { return post::canAddMedia(kinds(now_.media)); }

void QuestionPublishEditor::setMedia(std::vector<models::AttachmentPtr> list) {
  now_.media = std::move(list);
  // Worked out anew from the baseline at each edit, not latched as in the answer editor, so taking
  // an edit back can make the question unchanged again.
  changed_ = circle::mediaPostChanged(start_, now_);
  emit editChanged();
}

void QuestionPublishEditor::setTitle(const QString& title) {
  if (title == now_.title) return;
  now_.title = title;
  changed_ = circle::mediaPostChanged(start_, now_);
  emit editChanged();
}

void QuestionPublishEditor::setContent(const QString& markup) {
  if (markup == now_.markup) return;
  now_.markup = markup;
  changed_ = circle::mediaPostChanged(start_, now_);
  emit editChanged();
}

void QuestionPublishEditor::addMedia() {
  if (!canAddMedia()) {
    warn(post::cannotAddMediaWarning(kinds(now_.media)));
    return;
  }
  runDetached(pick());
}

QCoro::Task<> QuestionPublishEditor::pick() {
  const std::weak_ptr<bool> alive = alive_;
  // The picker's "original" answer is not the user's choice: images go up compressed, as in the circle editor.
  auto [list, original] = co_await app::post::openMedia(channelId_, now_.media, app::post::PickFileType::media);
  (void)original;
  // The order matters: `now_` belongs to the editor and may be read only once it is known to be
  // alive. A list of unchanged length is taken as nothing picked.
  if (alive.expired() || list.size() == now_.media.size()) co_return;
  if (const QString refusal = circle::editTypeRefusal(edited_, list); !refusal.isEmpty()) {
    warn(refusal);
    co_return;
  }
  const app::post::MediaCheck check = app::post::checkMediaBatch(list);
  // A batch can bring a warning and still have accepted items, so the warning is shown before the
  // accepted list is looked at.
  warn(check.warning);
  if (!check.accepted || check.accepted->empty()) co_return;
  // The accepted list replaces the whole media list; it is not appended to it.
  setMedia(*check.accepted);
}

void QuestionPublishEditor::removeMedia(int index) {
  if (index < 0 || index >= int(now_.media.size())) return;
  auto next = now_.media;
  next.erase(next.begin() + index);
  setMedia(std::move(next));
}

// Needs no check of `from`: a bad index gives the same list back, and `changed_` is then compared
// with the baseline as usual.
void QuestionPublishEditor::moveMedia(int from, int to) { setMedia(movedMedia(now_.media, from, to)); }

QCoro::Task<> QuestionPublishEditor::keepDraft() {
  const models::PostPtr record = questionDraftPost(edited_, bl::loggedInUserId(), now_);
  co_await upsertDraft(draftKey(), record->toJson().dump());
}

void QuestionPublishEditor::publish() {
  // The tap is taken before the title is checked, so a tap refused for its title also starts the
  // 500 ms pause.
  if (busy_ || !takePublishTap()) return;
  if (now_.title.size() < 5) {
    warn(l10n::tr().qaTitleTooShort());
    return;
  }
  runDetached(publishing());
}

QCoro::Task<> QuestionPublishEditor::publishing() {
  const std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  // Copied before the wait, since the editor may be destroyed while the draft is written and the
  // publish must go on without it.
  const std::string channel = channelId_, key = draftKey();
  // The publish below is given only the draft's key, so the draft has to be stored before it
  // starts.
  co_await keepDraft();
  auto* root = provider::Container::root();
  if (!root) co_return;
  runDetached(root->notifier(bl::publishProgressProvider(channel)).startQuestionPublish(key));
  bl::togglePublishProgress(channel, true);
  // Only the closing depends on the editor still being there; the publish has been started either
  // way.
  if (!alive.expired()) handedOver();
}

// ---- the answer editor

void AnswerPublishEditor::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* route = circle::pageRoute<routes::AnswerPublishPageRoute>(key))
    setTemplate(route->extra, route->communityId, route->title);
}

// Shows the template at once, then reads the stored draft. `ready_` stays false until that is
// done, so the field is not made with text that the draft is about to replace.
void AnswerPublishEditor::setTemplate(models::CommentModel answer, QString communityId, QString title) {
  template_ = std::move(answer);
  communityId_ = std::move(communityId);
  title_ = std::move(title);
  initial_ = markup_ = QString::fromStdString(template_.content);
  // The markup stands in for the shown text until the field reports its own, so `canPublish` has
  // something to judge by.
  plain_ = markup_;
  media_.clear();
  changed_ = false;
  ready_ = false;
  emit keyChanged();
  emit editChanged();
  runDetached(restoreDraft());
}

// Lays the stored draft over the template. Text and media are taken separately and only when not
// empty: a draft with pictures alone leaves the template's text. `changed_` is not set, as
// restoring is not an edit.
QCoro::Task<> AnswerPublishEditor::restoreDraft() {
  const std::weak_ptr<bool> alive = alive_;
  auto* root = provider::Container::root();
  std::optional<nlohmann::ordered_json> map;
  if (root) map = bl::draftContentMap(co_await provider::futureOf(*root, bl::draftProvider(draftKey())));
  if (alive.expired()) co_return;
  if (map) {
    const models::CommentModel kept = models::CommentModel::fromJson(*map);
    std::vector<models::AttachmentPtr> media;
    if (kept.attachments && !kept.attachments->empty())
      media = co_await bl::ImageUtils::loadDraftMediaFile(*kept.attachments);
    // Loading the files was a second wait, so the editor's life is tested again before the members
    // are written.
    if (alive.expired()) co_return;
    if (!media.empty()) media_ = std::move(media);
    if (!kept.content.empty()) initial_ = markup_ = plain_ = QString::fromStdString(kept.content);
  }
  // Reached with or without a draft, and also without a root container; otherwise the field would
  // never be made. It comes after `initial_` is set because `keyChanged` tells both together.
  ready_ = true;
  emit keyChanged();
  emit editChanged();
}

QVariantList AnswerPublishEditor::mediaList() const { return mediaEntries(media_); }
bool AnswerPublishEditor::canAddMedia() const { return post::canAddMedia(kinds(media_)); }

// Any call counts as a change, with no comparison to a baseline, so callers must filter out calls
// that change nothing.
void AnswerPublishEditor::setMedia(std::vector<models::AttachmentPtr> list) {
  media_ = std::move(list);
  changed_ = true;
  emit editChanged();
}

void AnswerPublishEditor::setContent(const QString& markup, const QString& plain) {
  if (markup == markup_ && plain == plain_) return;
  markup_ = markup;
  plain_ = plain;
  // Sticky: clearing the text after typing still counts as an edit worth asking about.
  if (!plain.isEmpty()) changed_ = true;
  emit editChanged();
}

void AnswerPublishEditor::addMedia() {
  if (!canAddMedia()) {
    warn(post::cannotAddMediaWarning(kinds(media_)));
    return;
  }
  runDetached(pick());
}

QCoro::Task<> AnswerPublishEditor::pick() {
  const std::weak_ptr<bool> alive = alive_;
  auto [list, original] = co_await app::post::openMedia(template_.channelId, media_, app::post::PickFileType::image);
  (void)original;
  if (alive.expired() || list.size() == media_.size()) co_return;
  const app::post::MediaCheck check = app::post::checkMediaBatch(list);
  warn(check.warning);
  if (!check.accepted || check.accepted->empty()) co_return;
  setMedia(*check.accepted);
}

void AnswerPublishEditor::removeMedia(int index) {
  if (index < 0 || index >= int(media_.size())) return;
  auto next = media_;
  next.erase(next.begin() + index);
  setMedia(std::move(next));
}

void AnswerPublishEditor::moveMedia(int from, int to) {
  // Unlike the question editor's, this check is needed: `setMedia` would mark the answer as
  // changed even though `movedMedia` gave the same list back.
  if (from < 0 || from >= int(media_.size())) return;
  setMedia(movedMedia(media_, from, to));
}

// Stores the answer and returns the very record it stored, so that `publishing` sends what the
// draft holds. The text is trimmed first, and the mentions are read from the trimmed text.
QCoro::Task<models::CommentModel> AnswerPublishEditor::saveDraft() {
  const QString content = markup_.trimmed();
  std::vector<std::string> mentions;
  for (const QString& id : app::post::getMentionUsers(content)) mentions.push_back(id.toStdString());
  models::CommentModel answer = template_.copyWith(content.toStdString(), media_, std::move(mentions));
  co_await upsertDraft(draftKey(), answer.toJson().dump());
  co_return answer;
}

void AnswerPublishEditor::publish() {
  // `canPublish` is asked before the throttle, so a tap on an empty answer does not use up the
  // pause shared with the question editor.
  if (busy_ || !canPublish() || !takePublishTap()) return;
  runDetached(publishing());
}

QCoro::Task<> AnswerPublishEditor::publishing() {
  const std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  // Built before the wait, as `template_` goes away with the editor.
  const bl::question_answer::QuestionDetailKey key{template_.channelId, template_.postId};
  const models::CommentModel answer = co_await saveDraft();
  auto* root = provider::Container::root();
  if (!root) co_return;
  // The send removes the draft once the service has taken the answer; a refusal leaves it for the next try.
  runDetached(root->notifier(bl::question_answer::questionDetailProvider(key))
                  .sendComment(std::make_shared<models::CommentModel>(answer)));
  if (!alive.expired()) handedOver();
}

// ---- the ask button

QuestionPublishButton::QuestionPublishButton(QObject* parent) : QObject(parent) {}
QuestionPublishButton::~QuestionPublishButton() {
  *alive_ = false;
  // The listener is held by the channel's flag and captures `this`; left there, it would be called
  // on a destroyed button.
  if (!channelId_.empty() && flagListener_) bl::publishProgressShow(channelId_).removeListener(flagListener_);
}

void QuestionPublishButton::setChannelId(const QString& id) {
  const std::string next = id.toStdString();
  if (next == channelId_) return;
  // Must come before `channelId_` changes, because the old id is what finds the flag that holds
  // the listener.
  if (!channelId_.empty() && flagListener_) bl::publishProgressShow(channelId_).removeListener(flagListener_);
  flagListener_ = {};
  channelId_ = next;
  draftSub_ = {};
  // Forgets the old channel's draft, so its dot does not stay on while the new channel's draft is
  // still loading.
  hasDraft_ = false;
  emit keyChanged();
  auto* root = provider::Container::root();
  if (root && !channelId_.empty()) {
    flagListener_ = bl::publishProgressShow(channelId_).addListener([this] { emit stateChanged(); });
    const auto family = bl::draftProvider(channelId_);
    // A draft counts only when loaded and when its text is more than white space. An unchanged
    // answer is not told again.
    const auto take = [this](const auto& value) {
      const bool kept = value.hasValue() && value.value() && !QString::fromStdString(value.value()->content).trimmed().isEmpty();
      if (kept == hasDraft_) return;
      hasDraft_ = kept;
      emit stateChanged();
    };
    draftSub_ = root->listen(family, [take](const auto*, const auto& value) { take(value); });
    // Takes the value that is already there; the listener above serves the later changes.
    take(root->read(family));
  }
  emit stateChanged();
}

// A question being published may still have its draft, so the dot is hidden meanwhile; the flag's
// listener has QML ask again when that changes.
bool QuestionPublishButton::dotShown() const { return hasDraft_ && !bl::hasPostPublishing(channelId_); }

void QuestionPublishButton::press() { runDetached(pressed()); }

// Returns a reference to one static function, so an assignment holds for all buttons.
std::function<void(const QString&)>& QuestionPublishButton::infoToast() {
  static std::function<void(const QString&)> f;
  return f;
}

QCoro::Task<> QuestionPublishButton::pressed() {
  const std::weak_ptr<bool> alive = alive_;
  // Comes first because a new question's publish is given the draft under this channel's key, the
  // same record the editor would be opened on.
  if (bl::hasPostPublishing(channelId_)) {
    if (infoToast())
      infoToast()(l10n::tr().qaQuestionBusy());
    else if (auto* toast = design::Toast::instance())
      toast->info(l10n::tr().qaQuestionBusy());
    co_return;
  }
  auto* root = provider::Container::root();
  if (!root) co_return;
  // Copied before the waits; from there on only locals are used, apart from the `alive` test.
  const std::string channel = channelId_, community = communityId_.toStdString();
  const auto map = bl::draftContentMap(co_await provider::futureOf(*root, bl::draftProvider(channel)));
  // Stays null without a draft, and the editor then starts a new question.
  models::QuestionPostPtr kept;
  if (map) {
    kept = models::QuestionPostModel::fromJson(*map);
    co_await bl::ImageUtils::restoreDraftAttachments(kept);
  }
  // A button that went away while the draft was being read must not open a page any more.
  if (alive.expired()) co_return;
  routes::QuestionPublishPageRoute route;
  route.extra.circleId = channel;
  route.extra.communityId = community;
  route.extra.postModel = kept;
  if (auto* router = utils::rootRouter()) co_await route.push(*router);
}

// ---- "Write Answer"

void AnswerPublishOpener::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  recheck();
}

void AnswerPublishOpener::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  recheck();
}

// Starts from "not allowed", so one channel's permission is not carried over to the next. The
// setters come one at a time: after the first of two ids the answer stays false, and the second
// brings the real check.
void AnswerPublishOpener::recheck() {
  permissionSub_ = {};
  allowed_ = false;
  auto* root = provider::Container::root();
  if (root && !channelId_.isEmpty() && !communityId_.isEmpty()) {
    const bl::PermissionKey key{channelId_.toStdString(), communityId_.toStdString()};
    const auto take = [this](uint64_t bits) {
      allowed_ = bl::PermissionX::hasPermission(bl::Permission::postComment, bits);
      emit changed();
    };
    permissionSub_ = root->listen(bl::permissionProvider(key), [take](const auto*, const auto& bits) { take(bits); });
    // Set without a signal of its own, since the one at the end tells it; `take` signals for
    // itself because it runs later.
    allowed_ = bl::PermissionX::hasPermission(bl::Permission::postComment, root->read(bl::permissionProvider(key)));
  }
  emit changed();
}

void AnswerPublishOpener::open(const QString& questionId, const QString& title) {
  if (!allowed_) return;
  routes::AnswerPublishPageRoute route;
  route.communityId = communityId_;
  route.title = title;
  route.extra.postId = questionId.toStdString();
  route.extra.channelId = channelId_.toStdString();
  route.extra.author.userId = bl::loggedInUserId();
  // The lambda captures nothing and takes the route by value, so the route lives in the
  // coroutine's frame. Captures would live in the temporary lambda, which is gone once this
  // statement ends while the push may still be waiting.
  if (auto* router = utils::rootRouter())
    runDetached([](router::Router* r, routes::AnswerPublishPageRoute route) -> QCoro::Task<> {
      co_await route.push(*r);
    }(router, route));
}

}  // namespace korvella::qa
