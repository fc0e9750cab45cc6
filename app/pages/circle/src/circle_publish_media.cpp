/*
 * Holds one edit session of a media post as two snapshots: the start state, kept as the baseline,
 * and the current state that setters and media steps change. Most edits end in one recompute,
 * which compares the two and signals the view. Saving, picking and restoring are detached
 * coroutines that can outlast the editor, so each takes a weak pointer to the shared alive token
 * and checks it before touching members again. Publishing runs in a fixed order: checks, draft
 * write, hand-over by draft key, close. Topic choices arrive separately through a provider
 * subscription.
 */
#include "app/pages/circle/src/circle_publish_media.h"

#include <QtCore/QScopeGuard>

#include "app/pages/circle/src/circle_detail_models.h"
#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/web_pc/page/circle/circle_web_media_picker.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/post/post_helpers.h"
#include "app/utils/post/post_utils.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/providers/circle/circle_topics.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/image_utils.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::circle {

// A post without an id falls back to the circle's own slot, just like no post at all. For circle
// "c1", a post "p7" gets the edit key made from both ids, while a post with an empty id gets "c1".
std::string mediaDraftKey(const std::string& circleId, const models::PostPtr& post) {
  if (post && !post->postId.empty()) return bl::publishEditKey(circleId, post->postId);
  return circleId;
}

// Both conditions count: a bean that carries a topic but comes from another page type yields none.
std::optional<std::string> publishOriginTopic(const models::CircleParamBean& bean) {
  if (bean.fromPageType == models::CirclePageType::topic && bean.topic) return bean.topic->topicId;
  return std::nullopt;
}

// A refused press does not restart the timer, so the window runs from the last press taken. With
// presses at 0, 300 and 600 ms and no step running, the first is taken, the second refused (300 <
// 500) and the third taken. The timer is invalid until the first press, which therefore passes.
bool PostEditorSteps::takePublishPress() {
  if (busy || (lastPublish.isValid() && lastPublish.elapsed() < 500)) return false;
  lastPublish.start();
  return true;
}

// This object is part of the page, so after the await even `busy` may be gone. The weak pointer
// lives in the coroutine's own frame and is checked before any member is written.
QCoro::Task<bool> PostEditorSteps::busyWhile(QCoro::Task<bool> save) {
  const std::weak_ptr<bool> page = alive;
  busy = true;
  const bool saved = co_await std::move(save);
  if (page.expired()) co_return false;
  busy = false;
  co_return saved;
}

// The publisher is given the key, not the post, so the draft must already be written under
// `draftKey` when this is called. The notifier and the banner flag go by the circle id even for an
// edit, whose draft key differs.
void handOverPublish(const std::string& circleId, const std::string& draftKey, std::optional<std::string> origin,
                     bl::SourceResolver resolveLocalFile) {
  auto* root = provider::Container::root();
  if (!root) return;
  circleDetached(root->notifier(bl::publishProgressProvider(circleId))
                     .startPublish(std::move(origin), std::move(resolveLocalFile), draftKey),
                 "d-aze start publish: ");
  bl::togglePublishProgress(circleId, true);
}

void CircleTopicChoices::setCircleId(const QString& id) {
  const std::string next = id.toStdString();
  if (next == circleId_) return;
  circleId_ = next;
  reload();
}

void CircleTopicChoices::reload() {
  // Dropping the old subscription first keeps a late value of the previous circle from filling the
  // lists just cleared.
  sub_ = {};
  state_ = QStringLiteral("loading");
  models_.clear();
  entries_.clear();
  auto* root = provider::Container::root();
  if (root && !circleId_.empty()) {
    const auto family = bl::circleTopicListProvider(circleId_);
    sub_ = root->listen(family, [this](const auto*, const auto& value) { take(value); });
    // The listener covers later changes and this read covers the value already there. `take` emits
    // `changed` itself, hence the return; without a circle or a container the state stays
    // "loading" and the cleared lists are announced below.
    take(root->read(family));
    return;
  }
  emit changed();
}

void CircleTopicChoices::take(const provider::AsyncValue<bl::CircleTopicListState>& value) {
  // A value wins over loading or an error that comes with it, so topics stay usable during a
  // refresh. Plain loading changes neither state nor lists.
  if (value.hasValue()) {
    state_ = QStringLiteral("data");
    models_ = value.value().topics;
    entries_.clear();
    for (const auto& t : models_) {
      const QString name = QString::fromStdString(t.name);
      entries_.push_back(QVariantMap{{QStringLiteral("label"), QLatin1Char('#') + name + QLatin1Char('#')},
                                     {QStringLiteral("value"), QString::fromStdString(t.topicId)},
                                     {QStringLiteral("name"), name}});
    }
  } else if (value.hasError() && !value.isLoading()) {
    // Reached only once an error has settled without a value; an error still being retried leaves
    // the state as it was.
    state_ = QStringLiteral("error");
  }
  emit changed();
}

std::optional<models::TopicModel> CircleTopicChoices::find(const QString& topicId) const {
  for (const auto& t : models_)
    if (QString::fromStdString(t.topicId) == topicId) return t;
  return std::nullopt;
}

CirclePublishMediaEditor::CirclePublishMediaEditor(QObject* parent) : QObject(parent) {
  connect(&choices_, &CircleTopicChoices::changed, this, &CirclePublishMediaEditor::topicsChanged);
}
// Coroutines test whether the token has expired, not the bool in it. They must hold it weakly: a
// strong copy in a waiting coroutine would keep it from expiring.
CirclePublishMediaEditor::~CirclePublishMediaEditor() { *steps_.alive = false; }

void CirclePublishMediaEditor::setPageKey(const QString& key) {
  // Setting the same key again must not reload the route's record, as that would replace what the
  // user has typed.
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* route = pageRoute<routes::CirclePublishMediaPageRoute>(key)) setParam(route->extra);
}

// Resets the whole session from the record. The circle id and the edited post are set before the
// restore starts because `draftKey()` is built from them.
void CirclePublishMediaEditor::setParam(models::CircleParamBean bean) {
  param_ = std::move(bean);
  circleId_ = param_.circleId.value_or("");
  communityId_ = param_.communityId.value_or("");
  edited_ = param_.postModel;
  start_ = mediaPostStart(param_);
  now_ = start_;
  shown_ = initial_ = now_.markup;
  // A new post that opens with media already picked counts as changed: leaving asks whether to keep it.
  steps_.changed = !edited_ && !now_.media.empty();
  // Only a post with an id can have an edit draft of its own. Everything else is ready at once;
  // here the field waits until the draft lookup has settled.
  const bool restoring = edited_ && !edited_->postId.empty();
  ready_ = !restoring;
  emit keyChanged();
  emit editChanged();
  choices_.setCircleId(QString::fromStdString(circleId_));
  if (restoring) circleDetached(restoreEditDraft(), "d-aze restore edit draft: ");
}

QCoro::Task<> CirclePublishMediaEditor::restoreEditDraft() {
  auto* root = provider::Container::root();
  if (!root) {
    ready_ = true;
    emit keyChanged();
    co_return;
  }
  const std::weak_ptr<bool> alive = steps_.alive;
  const std::optional<bl::DraftRow> row = co_await provider::futureOf(*root, bl::draftProvider(draftKey()));
  if (alive.expired()) co_return;
  // Whatever the outcome, the field may now be made.
  const auto settle = qScopeGuard([this, alive] {
    if (alive.expired() || ready_) return;
    ready_ = true;
    emit keyChanged();
  });
  const auto map = bl::draftContentMap(row);
  if (!map) co_return;
  models::PostPtr kept = models::PostModel::fromJson(*map);
  co_await bl::ImageUtils::restoreDraftAttachments(kept);
  if (alive.expired() || !kept) co_return;
  // The edit kept after a failed publish: the editor goes on from it, compared against the post itself.
  models::CircleParamBean restored = param_;
  restored.postModel = kept;
  // The route's picked media must not mix with those of the kept edit. `param_` and `edited_` stay
  // untouched, so the draft key remains that of the post being edited.
  restored.medias.reset();
  now_ = mediaPostStart(restored);
  // The kept edit's topic replaces whatever the start state chose, including when the user had
  // removed the topic.
  now_.topic = kept->topic;
  shown_ = initial_ = now_.markup;
  recompute();
}

QString CirclePublishMediaEditor::topicLabel() const {
  if (!now_.topic) return {};
  return QLatin1Char('#') + QString::fromStdString(now_.topic->name) + QLatin1Char('#');
}

void CirclePublishMediaEditor::setTitle(const QString& title) {
  if (title == now_.title) return;
  now_.title = title;
  recompute();
}

void CirclePublishMediaEditor::setSelectOriginal(bool on) {
  if (on == now_.selectOriginal) return;
  now_.selectOriginal = on;
  recompute();
}

void CirclePublishMediaEditor::setContent(const QString& content) { setMainText(content, content); }

// Both texts are compared because the shown text can change while the markup does not, and the
// length limit depends on the shown one.
void CirclePublishMediaEditor::setMainText(const QString& markup, const QString& shown) {
  if (markup == now_.markup && shown == shown_) return;
  now_.markup = markup;
  shown_ = shown;
  recompute();
}

void CirclePublishMediaEditor::recompute() {
  steps_.changed = mediaPostChanged(start_, now_);
  emit editChanged();
}

QVariantList CirclePublishMediaEditor::mediaList() const {
  QVariantList out;
  for (const auto& a : now_.media) {
    if (!a) continue;
    QVariantMap e{{QStringLiteral("id"), QString::fromStdString(a->id)},
                  {QStringLiteral("contentType"), QString::fromStdString(a->contentType.value_or(""))},
                  {QStringLiteral("file"), a->localFile.value_or(QString())},
                  {QStringLiteral("localThumbnail"), a->localThumbnail.value_or(QString())}};
    // The `url` and `thumbnail` keys are left out, not set empty, when there is no uploaded name.
    if (!a->uploadedFilename.empty())
      e.insert(QStringLiteral("url"), bl::FileUploader::getFileUrl(QString::fromStdString(a->uploadedFilename)));
    if (a->thumbnail && !a->thumbnail->empty())
      e.insert(QStringLiteral("thumbnail"), bl::FileUploader::getFileUrl(QString::fromStdString(*a->thumbnail)));
    out.push_back(e);
  }
  return out;
}

namespace {
// Gives one kind per entry, with a null entry counted as an image, so the result is as long as the
// list.
std::vector<models::PostAttachmentType> kinds(const std::vector<models::AttachmentPtr>& list) {
  std::vector<models::PostAttachmentType> out;
  for (const auto& a : list)
    out.push_back(a && isVideoMedia(*a) ? models::PostAttachmentType::video : models::PostAttachmentType::image);
  return out;
}
}  // namespace

bool CirclePublishMediaEditor::canAddMedia() const { return post::canAddMedia(kinds(now_.media)); }

// Empty text means nothing to report, which lets callers pass a check's result straight in.
void CirclePublishMediaEditor::warn(const QString& text) {
  if (text.isEmpty()) return;
  emit warned(text);
  if (app::post::filePickingPorts().warn)
    app::post::filePickingPorts().warn(text);
  else
    design::Toast::instance()->warning(text);
}

void CirclePublishMediaEditor::setMedia(std::vector<models::AttachmentPtr> list) {
  now_.media = std::move(list);
  recompute();
}

void CirclePublishMediaEditor::addMedia() {
  if (!canAddMedia()) {
    warn(post::cannotAddMediaWarning(kinds(now_.media)));
    return;
  }
  circleDetached(pick(), "d-aze media pick: ");
}

QCoro::Task<> CirclePublishMediaEditor::pick() {
  const std::weak_ptr<bool> alive = steps_.alive;
  // The picker's "original" answer is not the user's choice: quality stays as the user left it.
  auto [list, original] = co_await app::post::openMedia(circleId_, now_.media);
  (void)original;
  if (alive.expired()) co_return;
  co_await picked(std::move(list));
}

void CirclePublishMediaEditor::takeMedia(const QVariant& media) {
  if (!media.canConvert<PickedMedia>()) return;
  std::vector<models::AttachmentPtr> list = now_.media;
  for (const auto& m : media.value<PickedMedia>().list) list.push_back(m);
  circleDetached(picked(std::move(list)), "d-aze media take: ");
}

// Expects the full list, media already held plus new ones, since the accepted list replaces the
// current one. Equal length is taken as nothing added: with three held, a list of three ends here.
QCoro::Task<> CirclePublishMediaEditor::picked(std::vector<models::AttachmentPtr> list) {
  if (list.size() == now_.media.size()) co_return;  // nothing picked
  if (const QString refusal = editTypeRefusal(edited_, list); !refusal.isEmpty()) {
    warn(refusal);
    co_return;
  }
  const app::post::MediaCheck check = app::post::checkMediaBatch(list);
  // Shown before the result is looked at, because a warning may come with an accepted list as well
  // as with a refusal.
  warn(check.warning);
  if (!check.accepted || check.accepted->empty()) co_return;
  setMedia(*check.accepted);
}

void CirclePublishMediaEditor::removeMedia(int index) {
  if (index < 0 || index >= int(now_.media.size())) return;
  auto next = now_.media;
  next.erase(next.begin() + index);
  setMedia(std::move(next));
}

void CirclePublishMediaEditor::moveMedia(int from, int to) {
  const int n = int(now_.media.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  auto next = now_.media;
  auto item = next[from];
  // Erasing first makes `to` the final position. Moving 0 to 2 in [A, B, C, D] leaves [B, C, D],
  // then inserts at 2 for [B, C, A, D]. With `to` at the last index the insert lands at the end,
  // which is valid.
  next.erase(next.begin() + from);
  next.insert(next.begin() + to, item);
  setMedia(std::move(next));
}

void CirclePublishMediaEditor::selectTopic(const QString& topicId) {
  // An id not among the loaded topics, such as the empty one, clears the topic.
  now_.topic = choices_.find(topicId);
  recompute();
}

bool CirclePublishMediaEditor::checkAll() {
  const QString warning = mediaPostCheck(now_.media, now_.title, shown_);
  warn(warning);
  return warning.isEmpty();
}

// The record is serialised before the write is awaited, so text typed meanwhile is not in it. No
// member is used after the await, so the write may finish after the page has gone.
QCoro::Task<bool> CirclePublishMediaEditor::saveDraft() {
  auto* root = provider::Container::root();
  if (!root) co_return false;
  std::vector<std::string> users, roles;
  for (const QString& id : app::post::getMentionUsers(now_.markup)) users.push_back(id.toStdString());
  for (const QString& id : post::getMentionRoles(now_.markup)) roles.push_back(id.toStdString());
  const models::PostPtr record = mediaDraftPost(edited_, bl::loggedInUserId(), now_, std::move(users), std::move(roles));
  co_await root->notifier(bl::draftProvider(draftKey())).upsert(record->toJson().dump());
  co_return true;
}

void CirclePublishMediaEditor::publish() {
  // The press is taken before the checks run, so one that fails them also starts the 500 ms
  // window.
  if (!steps_.takePublishPress() || !checkAll()) return;
  circleDetached(publishing(), "d-aze media publish: ");
}

QCoro::Task<> CirclePublishMediaEditor::publishing() {
  const std::weak_ptr<bool> alive = steps_.alive;
  steps_.busy = true;
  // Read before the page can go: the hand-over outlives it.
  const std::string circle = circleId_, key = draftKey();
  const std::optional<std::string> topicId = publishOriginTopic(param_);
  // The hand-over waits for this write because the publisher works from the stored draft. It then
  // goes ahead even if the page has closed, using only the local copies; the token is checked
  // afterwards, before members are touched.
  co_await saveDraft();
  if (!provider::Container::root()) co_return;
  handOverPublish(circle, key, topicId);
  if (alive.expired()) co_return;
  steps_.busy = false;
  steps_.changed = false;
  emit closeRequested(true);
}

void CirclePublishMediaEditor::leave() {
  // A changed edit does not close here; the dialog's answer leads to `retain` or `discard`, which
  // close the page themselves.
  if (steps_.changed) {
    emit draftDialogRequested();
    return;
  }
  emit closeRequested(false);
}

void CirclePublishMediaEditor::retain() {
  if (steps_.busy || !checkAll()) return;
  circleDetached(retaining(), "d-aze keep draft: ");
}

QCoro::Task<> CirclePublishMediaEditor::retaining() {
  // False also covers a page that went during the save, so returning here keeps the lines below
  // from touching a destroyed editor.
  if (!co_await steps_.busyWhile(saveDraft())) co_return;
  steps_.changed = false;
  emit closeRequested(false);
}

void CirclePublishMediaEditor::discard() {
  // The removal is not awaited, so the page closes without waiting for it.
  if (auto* root = provider::Container::root())
    circleDetached(root->notifier(bl::draftProvider(draftKey())).remove(), "d-aze remove draft: ");
  steps_.changed = false;
  emit closeRequested(false);
}

}  // namespace korvella::circle
