/*
 * Drives a page for writing a circle post in a web-based rich text editor. Route parameters or a
 * stored draft supply the starting topic, covers and body; the body waits as a pending delta until
 * the view has delivered its media registry, its controller and its ready signal. From then on,
 * controller change events put snapshots into a shared draft source, which a debounced writer
 * reads to fill the draft store. Publishing saves that draft first and then hands over its key, so
 * the upload does not depend on the page. Work that waits holds a weak reference to an alive flag
 * and checks it before touching the page again.
 */
#include "app/pages/circle/src/circle_publish_rich_text.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>

#include <chrono>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include "app/pages/circle/src/circle_detail_models.h"
#include "app/pages/circle/src/circle_route_params.h"
#include "app/components/im/input/src/composer_session.h"  // completes the adapter's selector
#include "app/components/im/input/src/web_trigger_source_adapter.h"
#include "app/richtext_webview/components/rich_text_web_view_item.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/post/post_helpers.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/delta_extension.h"
#include "business_layer/src/storage/file_uploader.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/async.h"
#include "quill_editor/insert/web_rich_text_insert_host.h"
#include "quill_editor/mapping/rich_text_delta_mapper.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "quill_editor/src/webview_surface_focus.h"
#include "quill_editor/view/rich_text_web_view_state.h"

namespace korvella::circle {

using namespace std::chrono_literals;

namespace {

// The page's toasts; tests catch them through the file-picking port.
void toast(const QString& text, bool error) {
  // A set port receives errors and warnings alike, so the error flag matters only for the Toast
  // branch. With neither a port nor a Toast instance the text is dropped.
  if (app::post::filePickingPorts().warn) {
    app::post::filePickingPorts().warn(text);
  } else if (auto* t = design::Toast::instance()) {
    error ? t->error(text) : t->warning(text);
  }
}

// A role's shown name in a mention: "everyone" for the community's everyone role.
std::optional<QString> roleShownName(const std::string& community, const QString& roleId) {
  // The everyone role is the one whose id equals the community id, so it is answered before the
  // role lookup. An unknown role or an empty name gives nullopt, which leaves the choice of text
  // to the caller.
  if (roleId.toStdString() == community) return l10n::tr().everyone();
  if (const models::RolePtr role = bl::getRole(roleId.toStdString())) {
    QString shown = bl::showName(*role);
    if (!shown.isEmpty()) return shown;
  }
  return std::nullopt;
}

}  // namespace
using app::RichTextWebViewItem;

// What the draft writer's producer reads when it fires: the page's latest edit, or once the page has gone the
// value frozen at that moment. `lastGood` is what the store holds, kept when the body cannot be mapped.
struct RichTextDraftSource {
  // Unset until the editor reports a change or a loaded body has been mapped; until then
  // titleText() is empty and body() gives the empty delta.
  std::optional<quill::RichTextSnapshot> snapshot;
  std::vector<models::AttachmentPtr> covers;
  std::optional<models::TopicModel> topic;
  bool selectOriginal = false;
  // Not owned. It belongs to the current view and is set back to null when the view changes or the
  // page is destroyed.
  quill::MediaResourceRegistry* registry = nullptr;
  std::string userId;
  std::optional<QString> lastGood;
  // The outer optional says whether the value is frozen, the inner one what to store. A set outer
  // with an empty inner means that the draft is to be removed.
  std::optional<std::optional<QString>> frozen;
  // Files of the body the publisher may read: picked in this session or kept in the editor's media folder.
  std::shared_ptr<QHash<QString, QString>> uploadable = std::make_shared<QHash<QString, QString>>();

  // Besides resolving tokens, the resolver records each path it finds in uploadable. Mapping the
  // body is therefore what fills the table that uploadResolver() later answers from. The lambda
  // copies both pointers and not this, but the registry must still be alive when it runs.
  quill::TokenToPathResolver lookup() const {
    if (!registry) return {};
    return [registry = registry, uploadable = uploadable](const QString& token) -> std::optional<QString> {
      const auto path = registry->pathForToken(token);
      if (path) {
        const auto entry = registry->lookup(token);
        // An empty string stands for an unknown MIME type; uploadResolver() turns it back into
        // nullopt.
        uploadable->insert(*path, entry && entry->mimeType ? *entry->mimeType : QString());
      }
      return path;
    };
  }
  QString titleText() const {
    return snapshot && snapshot->title() ? QString::fromStdString(*snapshot->title()).trimmed() : QString();
  }
  // Throws RichTextMediaMappingException for a source that is neither https nor a known token.
  models::RichTextDelta body() const {
    // Without a registry lookup() is an empty resolver, so a snapshot that names media tokens has
    // to be mapped while the view still exists.
    return snapshot ? quill::snapshotToDelta(*snapshot, lookup()) : quill::emptyRichTextDelta();
  }
  RichTextPostEdit edit(models::RichTextDelta body) const {
    return RichTextPostEdit{titleText(), std::move(body), topic, covers, selectOriginal};
  }
  // Gives the JSON to store, or nullopt when there is nothing worth keeping and the stored draft
  // should go. A frozen value wins over everything else, so later changes to the fields no longer
  // count.
  std::optional<QString> value() {
    if (frozen) return *frozen;
    models::RichTextDelta delta;
    try {
      delta = body();
    } catch (const quill::RichTextMediaMappingException& e) {
      log::warning(std::string("CirclePublishRichTextPage: the draft keeps its last good state: ") + e.what() + "\n");
      toast(l10n::tr().circleRichTextSaveFailed(), true);
      // Returning the last stored text makes the write repeat what the store already holds, so one
      // unmappable image does not erase the draft.
      return lastGood;
    }
    // A draft counts as empty only when title, body, covers and topic are all missing: a chosen
    // topic with no text is still stored. lastGood is cleared too, so a later mapping failure does
    // not bring the old text back.
    if (titleText().isEmpty() && bl::DeltaExtension::isEmptyDocument(delta) && covers.empty() && !topic)
      return lastGood = std::nullopt;
    // No edited post is passed because writeDraft() queues nothing for a page opened on one;
    // saveDraft() passes edited_ itself.
    const auto post = richTextDraftPost(nullptr, userId, edit(std::move(delta)));
    return lastGood = QString::fromStdString(post->toJson().dump());
  }
};

namespace {

// Key and value are taken by copy so that they live in the coroutine frame across the awaits.
// Without a root container the write is skipped; an empty value removes the draft instead of
// storing an empty one.
QCoro::Task<> storeDraft(std::string key, std::optional<QString> value) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  auto& draft = root->notifier(bl::draftProvider(key));
  if (!value)
    co_await draft.remove();
  else
    co_await draft.upsert(value->toStdString());
}

}  // namespace

// The recovery delay uses this page as the timer's context object, so a pending step is dropped
// when the page is destroyed.
CirclePublishRichTextEditor::CirclePublishRichTextEditor(QObject* parent)
    : RichTextEditorPage(parent),
      source_(std::make_shared<RichTextDraftSource>()),
      recovery_(recoveryActions(), [this](std::chrono::milliseconds delay, std::function<void()> then) {
        QTimer::singleShot(delay, this, std::move(then));
      }) {
  connect(&choices_, &CircleTopicChoices::changed, this, &CirclePublishRichTextEditor::topicsChanged);
}

CirclePublishRichTextEditor::~CirclePublishRichTextEditor() {
  *steps_.alive = false;
  // openMenu() may still be waiting for this signal while it holds the pointer gate; the signal
  // ends the wait so that the hold can be given back.
  emit triggerMenuDone();
  if (host_) host_->dispose();
  while (gateHolds_ > 0) holdPointerGate(false);
  for (const auto& c : viewConnections_) disconnect(c);
  changeSubscription_.cancel();
  eventSubscription_.cancel();
  requestCloseSubscription_.cancel();
  // What is pending is written from the edit as it stands now; the registry goes with the view.
  source_->frozen = source_->value();
  source_->registry = nullptr;
  if (writer_) {
    quill::RichTextDraftWriters::unregisterWriter(QString::fromStdString(draftKey()), writer_.get());
    // The writer is passed as a parameter and not captured: parameters are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the first suspension.
    // The copy also keeps the writer alive after the page's own pointer is gone.
    runDetached([](std::shared_ptr<quill::DraftWriter> writer) -> QCoro::Task<> {
      try {
        co_await writer->dispose();
      } catch (...) {
        log::warning("CirclePublishRichTextPage: the last draft write failed: " +
                     log::errorText(std::current_exception()) + "\n");
      }
    }(writer_));
  }
}

// Properties may arrive in any order before this point, so start() and the wiring part of
// setView() both wait for complete_. Both are run again here to catch up with what was set
// earlier.
void CirclePublishRichTextEditor::componentComplete() {
  complete_ = true;
  // Leaving the application writes what is pending at once; coming back wakes the editor.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
      recoverWebEditorAfterHostInterrupt();
    } else if (writer_) {
      runDetached(writer_->flush());
    }
  });
  start();
  // The same view is passed again, so setView() skips its reset part and only makes the
  // connections it left out before completion.
  if (view_) setView(view_);
}

// Returns a reference to the stored factory so that it can be replaced. start() calls it when it
// creates the writer, so a replacement has to be in place before that.
std::function<std::shared_ptr<quill::EditorTimers>()>& CirclePublishRichTextEditor::draftTimers() {
  static std::function<std::shared_ptr<quill::EditorTimers>()> make = quill::makeQtEditorTimers;
  return make;
}

void CirclePublishRichTextEditor::start() {
  // The draft's key is known once the route has been read.
  if (!complete_ || writer_ || circleId_.empty()) return;
  source_->userId = bl::loggedInUserId();
  const std::string key = draftKey();
  // The write callback captures the key by value and not the page, because the last write can run
  // after the page has gone.
  writer_ = std::make_shared<quill::DraftWriter>(
      [key](quill::DraftWriter::Value value) -> QCoro::Task<> { co_await storeDraft(key, std::move(value)); },
      draftTimers()());
  quill::RichTextDraftWriters::registerWriter(QString::fromStdString(key), writer_.get());
  circleDetached(restore(), "CirclePublishRichTextPage draft load error: ");
}

void CirclePublishRichTextEditor::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  // A key that yields no route of this type leaves the current parameters as they are.
  if (const auto* route = pageRoute<routes::CirclePublishRichTextPageRoute>(key)) setParam(route->extra);
}

void CirclePublishRichTextEditor::setParam(models::CircleParamBean bean) {
  param_ = std::move(bean);
  circleId_ = param_.circleId.value_or("");
  communityId_ = param_.communityId.value_or("");
  edited_ = param_.postModel;
  // A topic without a name counts as no topic.
  const auto named = [](const std::optional<models::TopicModel>& t) {
    return t && !t->name.empty() ? t : std::nullopt;
  };
  // The edited post's topic wins over the one from the route. If the post's topic has an empty
  // name, the route's topic is used, provided that one has a name.
  source_->topic = edited_ && named(edited_->topic) ? edited_->topic : named(param_.topic);
  // A medias list in the parameters replaces the edited post's attachments even when it is empty;
  // the attachments are used only when no list was given.
  if (param_.medias)
    source_->covers = *param_.medias;
  else if (edited_ && edited_->attachments)
    source_->covers = *edited_->attachments;
  source_->selectOriginal = edited_ ? edited_->selectOriginal.value_or(false) : false;
  emit keyChanged();
  emit inputsChanged();
  emit editChanged();
  choices_.setCircleId(QString::fromStdString(circleId_));
  // Last, because start() may begin loading at once and reads the fields set above.
  start();
}

const std::vector<models::AttachmentPtr>& CirclePublishRichTextEditor::covers() const { return source_->covers; }

QVariantList CirclePublishRichTextEditor::coverList() const {
  QVariantList out;
  for (const auto& a : covers()) {
    // Null covers are left out, so positions in this list can differ from those in covers().
    if (!a) continue;
    QVariantMap e{{QStringLiteral("id"), QString::fromStdString(a->id)},
                  {QStringLiteral("contentType"), QString::fromStdString(a->contentType.value_or(""))},
                  {QStringLiteral("file"), a->localFile.value_or(QString())},
                  {QStringLiteral("localThumbnail"), a->localThumbnail.value_or(QString())}};
    // The url key is present only for a cover that has an uploaded file name; one that exists just
    // on this device is described by file and localThumbnail.
    if (!a->uploadedFilename.empty())
      e.insert(QStringLiteral("url"), bl::FileUploader::getFileUrl(QString::fromStdString(a->uploadedFilename)));
    out.push_back(e);
  }
  return out;
}

QString CirclePublishRichTextEditor::title() const { return source_->titleText(); }

QString CirclePublishRichTextEditor::topicId() const {
  return source_->topic ? QString::fromStdString(source_->topic->topicId) : QString();
}

QString CirclePublishRichTextEditor::topicLabel() const {
  // The name is wrapped in signs on both sides: a topic named "news" gives "#news#".
  return source_->topic ? QLatin1Char('#') + QString::fromStdString(source_->topic->name) + QLatin1Char('#') : QString();
}

void CirclePublishRichTextEditor::warn(const QString& text) {
  // An empty text means that there is nothing to warn about, so checkAll() can pass its result on
  // without testing it first.
  if (text.isEmpty()) return;
  emit warned(text);
  toast(text, false);
}

// The common end of edits to body, covers and topic. The changed flag is what makes leave() ask
// before closing.
void CirclePublishRichTextEditor::markChanged() {
  steps_.changed = true;
  writeDraft();
  emit editChanged();
}

void CirclePublishRichTextEditor::writeDraft() {
  // Only a page started from scratch keeps its draft while the user types.
  if (edited_ || !writer_) return;
  // The producer reads the edit when the writer calls it, not now, so the latest state is written
  // and the body is not mapped on each keystroke. It holds the source weakly, so a queued write
  // does not prolong the source's life.
  writer_->write([source = std::weak_ptr(source_)]() -> quill::DraftWriter::Value {
    auto s = source.lock();
    return s ? s->value() : std::nullopt;
  });
}

void CirclePublishRichTextEditor::takeSnapshot(quill::RichTextSnapshot snapshot) {
  source_->snapshot = std::move(snapshot);
  markChanged();
}

void CirclePublishRichTextEditor::setCovers(std::vector<models::AttachmentPtr> list, bool original) {
  source_->covers = std::move(list);
  source_->selectOriginal = original;
  markChanged();
}

void CirclePublishRichTextEditor::pickCover() {
  if (mobile_) unFocus();
  circleDetached(pick(), "CirclePublishRichTextPage cover pick: ");
}

QCoro::Task<> CirclePublishRichTextEditor::pick() {
  // The page may be destroyed while the picker is open. The weak pointer expires with the page's
  // flag, so it must be tested before any member is used after the await.
  const std::weak_ptr<bool> alive = steps_.alive;
  auto [list, original] = co_await app::post::openMedia(circleId_, covers(), app::post::PickFileType::image, 1);
  // A list as long as the current covers counts as no change. With no cover yet, one picked image
  // gives 1 against 0 and is taken; an empty list leaves the covers alone.
  if (alive.expired() || list.empty() || list.size() == covers().size()) co_return;
  setCovers(std::move(list), original);
}

void CirclePublishRichTextEditor::removeCover() {
  if (covers().empty()) return;
  // Works on a copy, since covers() returns a const reference into the source, and setCovers()
  // then replaces the list and marks the change. The first cover is the one removed.
  auto next = covers();
  next.erase(next.begin());
  setCovers(std::move(next), source_->selectOriginal);
}

void CirclePublishRichTextEditor::selectTopic(const QString& topicId) {
  // An empty id clears the topic.
  source_->topic = topicId.isEmpty() ? std::nullopt : choices_.find(topicId);
  markChanged();
}

// Before there is a snapshot the pending body is returned, so text that has been loaded but has
// not reached the editor still counts as the page's body. nullopt means that mapping failed, which
// callers must keep apart from an empty body.
std::optional<models::RichTextDelta> CirclePublishRichTextEditor::currentBody(bool toastFailure) {
  try {
    if (source_->snapshot) return source_->body();
    return pendingBody_ ? *pendingBody_ : quill::emptyRichTextDelta();
  } catch (const quill::RichTextMediaMappingException& e) {
    log::warning(std::string("CirclePublishRichTextPage: the body cannot be kept: ") + e.what() + "\n");
    if (toastFailure) toast(l10n::tr().circleRichTextSaveFailed(), true);
    return std::nullopt;
  }
}

bool CirclePublishRichTextEditor::checkAll(bool isPublish) {
  // The first pass runs without body text, so a problem found here is reported before the body is
  // mapped.
  const QString early = richTextPostCheck(!covers().empty(), title(), {}, isPublish);
  if (!early.isEmpty()) {
    warn(early);
    return false;
  }
  const auto body = currentBody(true);
  if (!body) return false;
  // The covers argument is simply true here because the first pass has already dealt with covers;
  // this pass adds the body's plain text.
  const QString warning =
      richTextPostCheck(true, title(), bl::DeltaExtension::toCustomPlainText(*body, communityId_), isPublish);
  warn(warning);
  return warning.isEmpty();
}

// Writes the current edit to the store right away and reports whether it got there. False means
// that no root container exists or the body could not be mapped, and the stored draft is then
// untouched.
QCoro::Task<bool> CirclePublishRichTextEditor::saveDraft() {
  auto* root = provider::Container::root();
  const auto body = currentBody(true);
  if (!root || !body) co_return false;
  const models::PostPtr post = richTextDraftPost(edited_, source_->userId, source_->edit(*body));
  const QString text = QString::fromStdString(post->toJson().dump());
  source_->lastGood = text;
  // A pending automatic write is cancelled before the upsert, so that it does not follow and
  // replace what is saved here.
  if (writer_) writer_->cancel();
  co_await root->notifier(bl::draftProvider(draftKey())).upsert(text.toStdString());
  co_return true;
}

bl::SourceResolver CirclePublishRichTextEditor::uploadResolver(std::weak_ptr<RichTextDraftSource> source) {
  // Taken now: the page and its registry may be gone when the publisher asks.
  auto allowed = source.lock() ? source.lock()->uploadable : std::make_shared<QHash<QString, QString>>();
  return [allowed](QString path) -> QCoro::Task<std::optional<bl::PickedFile>> {
    const auto it = allowed->constFind(path);
    // A path that body mapping never recorded is refused, so a post cannot name an arbitrary local
    // file for upload.
    if (it == allowed->constEnd()) co_return std::nullopt;
    co_return bl::PickedFile{path, it->isEmpty() ? std::nullopt : std::optional(*it), std::nullopt};
  };
}

void CirclePublishRichTextEditor::publish() {
  // The press is claimed before the checks, so a press that is turned down shows no warning.
  if (!steps_.takePublishPress() || !checkAll()) return;
  circleDetached(publishing(), "CirclePublishRichTextPage publish: ");
}

QCoro::Task<> CirclePublishRichTextEditor::publishing() {
  // Read before the page can go: the hand-over outlives it.
  const std::string circle = circleId_, key = draftKey();
  const std::optional<std::string> origin = publishOriginTopic(param_);
  // A failed save ends here with the page still open and the edit intact.
  if (!co_await steps_.busyWhile(saveDraft()) || !provider::Container::root()) co_return;
  // The save must have finished by now: the hand-over receives the draft's key and not the post
  // itself, and mapping the body for the save has recorded the files the resolver may give out.
  handOverPublish(circle, key, origin, uploadResolver(source_));
  steps_.changed = false;
  emit closeRequested(true);
}

void CirclePublishRichTextEditor::leave() {
  // With unsaved changes the page stays open and asks; retain() and discard() are the two ways on
  // that close it without publishing.
  if (steps_.changed) {
    emit draftDialogRequested();
    return;
  }
  emit closeRequested(false);
}

void CirclePublishRichTextEditor::retain() {
  // The checks run with isPublish false, so the rules for keeping a draft apply and not those for
  // publishing.
  if (steps_.busy || !checkAll(false)) return;
  circleDetached(retaining(), "CirclePublishRichTextPage keep draft: ");
}

QCoro::Task<> CirclePublishRichTextEditor::retaining() {
  if (!co_await steps_.busyWhile(saveDraft())) co_return;
  steps_.changed = false;
  emit closeRequested(false);
}

void CirclePublishRichTextEditor::discard() {
  if (writer_) writer_->cancel();
  // Sets the outer optional with an empty inner one, meaning "store nothing". A producer that
  // still fires, and the destructor's own freeze, then both ask for removal and do not write the
  // edit back.
  source_->frozen = std::optional<QString>();
  if (auto* root = provider::Container::root())
    circleDetached(root->notifier(bl::draftProvider(draftKey())).remove(), "CirclePublishRichTextPage remove draft: ");
  steps_.changed = false;
  emit closeRequested(false);
}

// Loads the starting content once. An edited post supplies its own body and the draft store is not
// read; otherwise the stored draft for this page's key is parsed and laid over the route's values.
QCoro::Task<> CirclePublishRichTextEditor::restore() {
  if (edited_) {
    if (edited_->contentDelta) applyBody(*edited_->contentDelta, QString::fromStdString(edited_->title.value_or("")));
    co_return;
  }
  auto* root = provider::Container::root();
  if (!root) co_return;
  const std::weak_ptr<bool> alive = steps_.alive;
  const std::optional<bl::DraftRow> row = co_await provider::futureOf(*root, bl::draftProvider(draftKey()));
  if (alive.expired()) co_return;
  const auto map = bl::draftContentMap(row);
  if (!map) co_return;
  // The empty post_id is put in first as a default, so a value in the stored content replaces it
  // and content without one still has the key.
  Json merged = Json{{"post_id", ""}};
  for (auto it = map->begin(); it != map->end(); ++it) merged[it.key()] = it.value();
  const models::PostPtr kept = models::PostModel::fromJson(merged);
  if (!kept) co_return;
  // Remembered before any edit, so that a first mapping failure keeps the stored text.
  source_->lastGood = QString::fromStdString(row->content);
  // A kept topic or cover is a change of this page: leaving asks whether to keep it.
  bool change = false;
  if (kept->topic) {
    // A topic kept in the draft replaces the one the route supplied; without one the route's topic
    // stays.
    source_->topic = kept->topic;
    change = true;
  }
  if (kept->attachments && !kept->attachments->empty()) {
    source_->covers = *kept->attachments;
    change = true;
  }
  // Set directly and not through markChanged(), which would also queue a write of the draft that
  // has just been read.
  if (change) steps_.changed = true;
  if (kept->contentDelta) applyBody(*kept->contentDelta, QString::fromStdString(kept->title.value_or("")));
  emit editChanged();
}

// Turns a stored delta into what the web editor shows. Without a registry it gives nullopt, which
// pushPending() takes as "not yet" and not as a failure.
std::optional<quill::RichTextSnapshot> CirclePublishRichTextEditor::toWebSnapshot(
    const models::RichTextDelta& delta, const std::optional<QString>& title) {
  if (!source_->registry) return std::nullopt;
  const std::string community = communityId_;
  // Members keep the name stored with the mention.
  const auto mention = [community](const QString& id, const QString& sign) -> std::optional<QString> {
    // Roles get their present name, so a renamed role shows correctly in an old draft. An id equal
    // to the community's counts as the everyone role whatever its sign.
    if (sign == QLatin1String("&") || id.toStdString() == community) return roleShownName(community, id);
    return std::nullopt;
  };
  // A body from the service keeps every source remote; a local draft may name only the editor's own files.
  quill::LocalPathToTokenResolver local;
  // An edited post with an empty id has not come from the service, so it is treated like a local
  // draft and may refer to files in the media folder.
  const bool fromService = edited_ && !edited_->postId.empty();
  auto* item = qobject_cast<RichTextWebViewItem*>(view_.data());
  if (!fromService && item && item->state())
    local = quill::mediaFolderTokenResolver(source_->registry, item->state()->mediaFolder());
  // Without a title argument the page's current title is used, so replacing just the body does not
  // wipe it.
  return quill::deltaToSnapshot(delta, title ? title : std::optional<QString>(this->title()), mention, {},
                                std::move(local));
}

void CirclePublishRichTextEditor::applyBody(models::RichTextDelta delta, std::optional<QString> title) {
  // Stored before the push, since the view may not be ready; the pair then waits for a later
  // pushPending().
  pendingBody_ = std::move(delta);
  pendingTitle_ = std::move(title);
  pushPending();
}

// Called when a body is applied, when the registry arrives and when the web page is ready, so
// these may happen in any order. With just a registry it fills the source, which gives the page a
// title and body to show and check; delivery to the editor waits for the controller and the ready
// signal.
void CirclePublishRichTextEditor::pushPending() {
  if (!pendingBody_ || !source_->registry) return;
  try {
    auto snapshot = toWebSnapshot(*pendingBody_, pendingTitle_);
    if (!snapshot) return;
    source_->snapshot = snapshot;
    // The pending body is cleared only on delivery. If the registry comes first, the body is
    // mapped once for the source and again when the editor can take it.
    if (webReady_ && controller_) {
      runDetached(controller_->setSnapshot(*snapshot));
      pendingBody_.reset();
      pendingTitle_.reset();
      emit documentReplaced(quill::snapshotIsEmptyDocument(*snapshot));
    }
    emit editChanged();
  } catch (...) {
    log::warning("CirclePublishRichTextPage: restore snapshot failed: " + log::errorText(std::current_exception()) +
                 "\n");
    // Dropping the body keeps later ready events from failing on it again and repeating the toast.
    pendingBody_.reset();
    toast(l10n::tr().failedToOpenFile(), true);
  }
}

// Handles both a new view and a repeated call for the same one. Connections are rebuilt in either
// case so that none is doubled, while the state tied to a view is reset only when it really
// changes.
void CirclePublishRichTextEditor::setView(QQuickItem* view) {
  const bool changed = view != view_;
  for (const auto& c : viewConnections_) disconnect(c);
  viewConnections_.clear();
  if (changed) {
    changeSubscription_.cancel();
    eventSubscription_.cancel();
    requestCloseSubscription_.cancel();
    // The controller and registry are plain pointers into the old view, so they are cleared before
    // the new view is stored and announced.
    controller_ = nullptr;
    source_->registry = nullptr;
    webReady_ = false;
    if (host_) host_->dispose();
    host_.reset();
    setTitleFocused(false);
  }
  view_ = view;
  if (changed) {
    emit viewChanged();
    emit controllerChanged();
  }
  auto* item = qobject_cast<RichTextWebViewItem*>(view);
  // Before completion the view is just remembered; componentComplete() calls again to do the
  // wiring.
  if (!item || !complete_) return;
  item->onControllerReady = [this](quill::RichTextEditorController& c) { onControllerReady(c); };
  item->onMediaRegistryReady = [this](quill::MediaResourceRegistry& r) {
    source_->registry = &r;
    // The host may have been built before the registry existed, so it is given the registry here
    // as well.
    if (host_) host_->setMediaRegistry(&r);
    pushPending();
  };
  viewConnections_.push_back(connect(item, &RichTextWebViewItem::ready, this, &CirclePublishRichTextEditor::onWebReady));
  viewConnections_.push_back(
      connect(item, &RichTextWebViewItem::failure, this, &CirclePublishRichTextEditor::onWebFailure));
  viewConnections_.push_back(connect(item, &RichTextWebViewItem::error, this, [](const QString& message) {
    log::warning("CirclePublishRichTextPage web content error: " + message.toStdString() + "\n");
  }));
  if (QWindow* window = item->window())
    viewConnections_.push_back(connect(window, &QWindow::activeChanged, this, [this, window] {
      if (window->isActive()) recoverWebEditorAfterHostInterrupt();
    }));
  // The view may have passed its ready steps before the callbacks were set, so missed steps are
  // replayed. The order matters: registry, then controller, then ready, so that onWebReady() finds
  // what pushPending() needs.
  if (auto* state = item->state()) {
    if (state->mediaRegistry() && !source_->registry) item->onMediaRegistryReady(*state->mediaRegistry());
    if (state->controller() && !controller_) onControllerReady(*state->controller());
    if (item->editorReady() && !webReady_) onWebReady();
  }
}

void CirclePublishRichTextEditor::onControllerReady(quill::RichTextEditorController& controller) {
  controller_ = &controller;
  // "@" and "#" typed in the body open the caret menus; picked members, roles and channels go in at the caret.
  if (host_) {
    // A host that already exists moves to the new controller instead of being rebuilt.
    host_->rebind(controller);
  } else {
    quill::WebRichTextInsertHost::Options options;
    options.channelId = circleId();
    if (!communityId_.empty()) options.communityId = communityId();
    options.pickers = this;
    options.desktop = !mobile_;
    options.webView = view_;
    options.mediaFolder = mediaFolder();
    // Tests both that the flag still exists and that it is true, because the destructor sets it to
    // false before the flag itself is freed.
    options.mounted = [alive = std::weak_ptr<bool>(steps_.alive)] { return !alive.expired() && *alive.lock(); };
    host_ = std::make_unique<quill::WebRichTextInsertHost>(std::move(options));
    // Given before attach(), though it may still be null here; onMediaRegistryReady then supplies
    // it.
    host_->setMediaRegistry(source_->registry);
    host_->attach(controller);
  }
  // This can run again for a new controller, so earlier subscriptions are ended first; otherwise
  // edits and requests from the previous one would be handled too.
  changeSubscription_.cancel();
  eventSubscription_.cancel();
  requestCloseSubscription_.cancel();
  emojiSubscription_.cancel();
  mentionSubscription_.cancel();
  channelSubscription_.cancel();
  imageSubscription_.cancel();
  changeSubscription_ = controller.onChange().listen(
      [this](const std::shared_ptr<const quill::ChangeEvent>& e) { takeSnapshot(e->snapshot()); });
  // A close request from inside the web page goes through leave(), so it asks about unsaved
  // changes as well.
  requestCloseSubscription_ =
      controller.onRequestClose().listen([this](const std::shared_ptr<const quill::RequestCloseEvent>&) { leave(); });
  emojiSubscription_ = controller.onRequestEmoji().listen([this](const std::shared_ptr<const quill::RequestEmojiEvent>& e) {
    if (host_) runDetached(host_->requestEmoji(e->selection()));
  });
  mentionSubscription_ =
      controller.onRequestMention().listen([this](const std::shared_ptr<const quill::RequestMentionEvent>& e) {
        if (host_) runDetached(host_->requestMention(e->selection()));
      });
  channelSubscription_ =
      controller.onRequestChannel().listen([this](const std::shared_ptr<const quill::RequestChannelEvent>& e) {
        if (host_) runDetached(host_->requestChannel(e->selection()));
      });
  imageSubscription_ = controller.onRequestImage().listen([this](const std::shared_ptr<const quill::RequestImageEvent>&) {
    circleDetached(insertPickedMedia(), "d-aze rich text media insert: ");
  });
  eventSubscription_ =
      controller.onEvent().listen([this](const std::shared_ptr<const quill::ProtocolEvent>& e) { onEvent(*e); });
  emit controllerChanged();
}

void CirclePublishRichTextEditor::onEvent(const quill::ProtocolEvent& event) {
  if (event.type() == quill::TitleFocusEvent::kType) {
    // Focus in the title counts as the user's touch, so later body focus is no longer taken for
    // the editor acting on its own.
    touched_ = true;
    setTitleFocused(true);
    setEditing(true);
    return;
  }
  if (event.type() == quill::TitleBlurEvent::kType) {
    setTitleFocused(false);
    return;
  }
  if (event.type() == quill::StateChangeEvent::kType) {
    // A focused state before the first touch is ignored, so an editor that focuses itself while
    // loading does not switch the page into editing.
    if (touched_ && static_cast<const quill::StateChangeEvent&>(event).state().focused) setEditing(true);
    return;
  }
  if (event.type() != quill::FocusEvent::kType) return;
  // The decision depends on two things: whether the pointer is blocked, as when a menu lies over
  // the editor, and whether the user has touched the editor.
  switch (editorFocusAction(quill::DesktopPlatformViewPointerGate::instance()->pointerBlocked(), touched_)) {
    case EditorFocusAction::ignore:
      return;
    case EditorFocusAction::takeBack:  // focus the editor took on its own before the user touched it
      setTitleFocused(false);
      if (controller_) runDetached(controller_->blur());
      return;
    case EditorFocusAction::edit:
      // Focus in the body means that the title has lost it, so the flag is cleared here without
      // waiting for a title blur event.
      setTitleFocused(false);
      setEditing(true);
      emit bodyFocused();
  }
}

void CirclePublishRichTextEditor::setTitleFocused(bool focused) {
  if (focused == titleFocused_) return;
  titleFocused_ = focused;
  emit titleFocusedChanged();
}

std::optional<QString> CirclePublishRichTextEditor::communityId() const {
  // An empty id is reported as nullopt, so callers can tell "no community" without testing for an
  // empty string.
  if (communityId_.empty()) return std::nullopt;
  return QString::fromStdString(communityId_);
}

quill::MediaResourceRegistry* CirclePublishRichTextEditor::mediaRegistry() const { return source_->registry; }

QString CirclePublishRichTextEditor::mediaFolder() const {
  auto* item = qobject_cast<RichTextWebViewItem*>(view_.data());
  return item && item->state() ? item->state()->mediaFolder() : QString();
}

void CirclePublishRichTextEditor::setMobile(bool on) {
  if (on == mobile_) return;
  mobile_ = on;
  // Editing is a mobile-only state, so leaving mobile mode must clear it; setEditing() keeps the
  // same rule from the other side.
  if (!on) editing_ = false;
  emit editingChanged();
}

void CirclePublishRichTextEditor::setEditing(bool on) {
  // On desktop every request becomes false, so callers need not test the mode themselves.
  on = on && mobile_;
  if (on == editing_) return;
  editing_ = on;
  emit editingChanged();
}

void CirclePublishRichTextEditor::unFocus() {
  setEditing(false);
  // Clearing the touch makes the next focus event count as the editor's own until the user touches
  // it again.
  touched_ = false;
  if (controller_ && webReady_) runDetached(controller_->blur());
}

QCoro::Task<> CirclePublishRichTextEditor::openMenu(QString trigger, quill::WebDesktopMenuPlacement placement,
                                                   quill::WebTriggerSource source) {
  const std::weak_ptr<bool> alive = steps_.alive;
  // The page owns the adapter as its parent, so destroying the page during the wait deletes it;
  // the QPointer then reads null and is not used.
  QPointer<im::WebTriggerSourceAdapter> adapter = new im::WebTriggerSourceAdapter(std::move(source), this);
  // The menu over the body takes the clicks; the editor keeps the keyboard for the query.
  auto* gate = quill::DesktopPlatformViewPointerGate::instance();
  gate->acquire(false);
  // Gives the hold back on every way out of the coroutine, also when an exception passes or the
  // frame is destroyed. It keeps the gate pointer and nothing of the page, which may be gone by
  // then.
  struct Release {
    quill::DesktopPlatformViewPointerGate* gate;
    ~Release() { gate->release(false); }
  } release{gate};
  // A width of -1 tells the menu that the editor's size is unknown.
  const qreal width = placement.editorSize ? placement.editorSize->width() : -1;
  emit triggerMenuRequested(trigger, adapter.data(), placement.offset.x(), placement.offset.y(), width);
  // The wait starts after the request has been emitted, so the menu must send its done signal
  // later and not from within the request's handler, where it would be missed. The emoji menu and
  // the mention sheet follow the same rule.
  co_await qCoro(this, &CirclePublishRichTextEditor::triggerMenuDone);
  if (!alive.expired() && adapter) adapter->deleteLater();
}

QCoro::Task<> CirclePublishRichTextEditor::openDesktopMemberMenu(quill::WebDesktopMenuPlacement placement,
                                                                quill::WebTriggerSource source) {
  co_await openMenu(QStringLiteral("@"), placement, std::move(source));
}

QCoro::Task<> CirclePublishRichTextEditor::openDesktopChannelMenu(quill::WebDesktopMenuPlacement placement,
                                                                 quill::WebTriggerSource source) {
  co_await openMenu(QStringLiteral("#"), placement, std::move(source));
}

QCoro::Task<> CirclePublishRichTextEditor::openDesktopEmojiMenu(quill::WebDesktopMenuPlacement placement,
                                                               std::function<QCoro::Task<>(QString)> insert) {
  // One emoji menu at a time: a second request during the wait ends at once and inserts nothing.
  if (emojiMenuWaiting_) co_return;
  const std::weak_ptr<bool> alive = steps_.alive;
  emojiMenuWaiting_ = true;
  emit emojiMenuRequested(placement.offset.x(), placement.offset.y());
  const QString name = co_await qCoro(this, &CirclePublishRichTextEditor::emojiMenuDone);
  // Tested before the waiting flag is reset, since that flag belongs to the page.
  if (alive.expired()) co_return;
  emojiMenuWaiting_ = false;
  // An empty name means that the menu closed without a pick.
  if (name.isEmpty()) co_return;
  co_await insert(name);
}

// The body's image action: pictures and videos picked here go in at the caret as chosen; a file that cannot be
// read ends in the toast, the body untouched.
QCoro::Task<> CirclePublishRichTextEditor::insertPickedMedia() {
  const std::weak_ptr<bool> alive = steps_.alive;
  try {
    const std::vector<bl::PickedFile> files = co_await app::post::pickFiles(circleId_, app::post::PickFileType::media, true);
    // host_ is tested again after the await because a change of view while the picker was open
    // resets it.
    if (alive.expired() || !host_ || files.empty()) co_return;
    QStringList paths;
    for (const auto& f : files) paths << f.path;
    co_await host_->insertMedias(paths, true);
  } catch (...) {
    // Without the page there is nobody to tell, so a failure after it has closed stays silent.
    if (!alive.expired()) toast(l10n::tr().failedToOpenFile(), true);
  }
}

namespace {
// A sheet's pick: "@{!id}" a member, "@{&id}" a role, "${#id}" a channel; the shown text without its sign.
struct SheetPick {
  QString sign, id, shown;
};
std::vector<SheetPick> sheetPicks(const QVariantList& picks) {
  // Group 1 holds the sign of a member or role, group 2 that of a channel, group 3 the id.
  // "@{&42}" gives "&" and "42"; "${#7}" gives "#" and "7". One of the first two groups is always
  // empty, which is how the sign is chosen below.
  static const QRegularExpression form(QStringLiteral("^(?:@\\{([!&])|\\$\\{(#))([^}]+)\\}$"));
  std::vector<SheetPick> out;
  for (const QVariant& v : picks) {
    const QVariantMap m = v.toMap();
    const auto match = form.match(m.value(QStringLiteral("markup")).toString());
    if (!match.hasMatch()) continue;
    QString shown = m.value(QStringLiteral("shown")).toString();
    // One leading sign is removed, so "#news" becomes "news" while "##news" keeps its second sign.
    if (shown.startsWith(QLatin1Char('@')) || shown.startsWith(QLatin1Char('#'))) shown.remove(0, 1);
    out.push_back({match.captured(1).isEmpty() ? match.captured(2) : match.captured(1), match.captured(3), shown});
  }
  return out;
}
}  // namespace

QCoro::Task<QVariantList> CirclePublishRichTextEditor::askMentionSheet(QString trigger) {
  // On desktop the caret menus do the picking, so the answer is an empty list at once and no sheet
  // is requested.
  if (!mobile_) co_return QVariantList();
  const std::weak_ptr<bool> alive = steps_.alive;
  emit mentionSheetRequested(trigger);
  const QVariantList picks = co_await qCoro(this, &CirclePublishRichTextEditor::mentionSheetDone);
  co_return alive.expired() ? QVariantList() : picks;
}

QCoro::Task<std::vector<quill::PickedMention>> CirclePublishRichTextEditor::pickMentions() {
  const QVariantList picks = co_await askMentionSheet(QStringLiteral("@"));
  std::vector<quill::PickedMention> out;
  // Channel picks are dropped whatever the sheet returned; pickChannels() keeps just those.
  for (const SheetPick& p : sheetPicks(picks))
    if (p.sign != QLatin1String("#")) out.push_back({p.id, p.shown, p.sign});
  co_return out;
}

QCoro::Task<std::vector<quill::PickedChannel>> CirclePublishRichTextEditor::pickChannels() {
  const QVariantList picks = co_await askMentionSheet(QStringLiteral("#"));
  std::vector<quill::PickedChannel> out;
  for (const SheetPick& p : sheetPicks(picks))
    if (p.sign == QLatin1String("#")) out.push_back({p.id, p.shown});
  co_return out;
}

std::optional<QString> CirclePublishRichTextEditor::roleDisplayText(const QString& roleId) {
  return roleShownName(communityId_, roleId);
}

void CirclePublishRichTextEditor::onWebReady() {
  webReady_ = true;
  webFailed_ = false;
  // The ready flag has to be set first, otherwise the pending body would be mapped but not
  // delivered.
  pushPending();
  // Gives up focus the editor may have taken while loading, as long as the user has not touched
  // it.
  if (!touched_ && controller_) runDetached(controller_->blur());
  emit webChanged();
}

// Counts this page's own holds on the shared gate, so the destructor can return exactly what is
// left. A release without a matching hold is ignored and cannot take away a hold of someone else.
void CirclePublishRichTextEditor::holdPointerGate(bool hold) {
  auto* gate = quill::DesktopPlatformViewPointerGate::instance();
  if (hold) {
    ++gateHolds_;
    gate->acquire();
  } else if (gateHolds_ > 0) {
    --gateHolds_;
    gate->release();
  }
}

void CirclePublishRichTextEditor::onWebFailure() {
  webFailed_ = true;
  emit webChanged();
}

void CirclePublishRichTextEditor::recoverWebEditorAfterHostInterrupt() {
  // Recovery ends by focusing the editor, so it runs only if the user had been using it; otherwise
  // coming back to the window would pull focus into an untouched editor.
  if (webReady_ && touched_ && controller_) recovery_.start();
}

FocusRecovery::Actions CirclePublishRichTextEditor::recoveryActions() {
  auto* gate = quill::DesktopPlatformViewPointerGate::instance();
  FocusRecovery::Actions a;
  // The steps can run after a delay, so the view, the controller and the gate are looked at anew
  // on each call and not captured as they were at the start.
  a.blocked = [this, gate] { return !view_ || !controller_ || gate->pointerBlocked(); };
  a.reapplyGate = [gate] { gate->reapply(); };
  a.focusSurface = [this] { quill::requestRichTextWebViewSurfaceFocus(view_); };
  a.wake = [this](std::function<void()> done) { runDetached(wakeEditingSession(std::move(done))); };
  a.focusEditor = [this] {
    if (controller_) runDetached(controller_->focus());
  };
  return a;
}

QCoro::Task<> CirclePublishRichTextEditor::wakeEditingSession(std::function<void()> done) {
  const std::weak_ptr<bool> alive = steps_.alive;
  try {
    if (controller_) co_await controller_->wakeEditingSession(false);
  } catch (...) {
    // A session that did not answer still ends the run; the next window focus tries again.
  }
  // done belongs to the page's recovery run, so it is called only while the page is alive, after
  // success and failure alike.
  if (!alive.expired() && *alive.lock()) done();
}

}  // namespace korvella::circle
