/*
 * Keeps a rich-text composer's document in step with its stored draft while the web view that
 * edits it loads, fails or is replaced. Change events from the editor put the newest snapshot into
 * a shared DraftSource, and the draft writer reads that source when it runs and stores or removes
 * the row. Restoring goes the other way and has two entry points, the initial read and the page's
 * ready report; whichever finishes with no body pending marks the draft as loaded. Inputs are set
 * before componentComplete, which builds the writer, store and draft and then wires the view.
 * Coroutines copy a shared alive flag, because the page can be destroyed while they are suspended.
 */
#include "app/pages/richtext/src/rich_text_input_page.h"

#include <QtGui/QGuiApplication>

#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>
#include <any>

#include "app/pages/richtext/src/rich_text_send.h"
#include "app/richtext_webview/components/rich_text_web_view_item.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/reference_message.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"
#include "quill_editor/insert/web_rich_text_insert_host.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "router/src/router.h"

namespace korvella::app::richtext {

// What the draft writer's producer reads when it runs: the page's latest document and its token lookup, or,
// once the page has gone, the value frozen at that moment.
struct DraftSource {
  // Empty until the editor reports a change or a restored document is marked as loaded.
  std::optional<quill::RichTextSnapshot> snapshot;
  quill::MediaResourceRegistry* registry = nullptr;
  // Two layers: the outer one says whether the page has gone, the inner one is the draft itself.
  // An outer value holding an empty inner one therefore means "frozen, and there is nothing to
  // store".
  std::optional<std::optional<QString>> frozen;

  std::optional<QString> value() const {
    if (frozen) return *frozen;
    quill::TokenToPathResolver lookup;
    if (registry) lookup = [registry = registry](const QString& token) { return registry->pathForToken(token); };
    return richTextDraftValue(snapshot, lookup);
  }
};

namespace {

// The stored rich-text drafts, through the conversation's draft notifier.
class ProviderDraftStore final : public quill::ComposerDraftStore {
 public:
  // The key is taken by value because a coroutine keeps its parameters across suspension, while a
  // reference could outlive the caller's string. A missing container and a missing row both read
  // as no draft.
  QCoro::Task<std::optional<QString>> read(QString key) override {
    auto* root = provider::Container::root();
    if (!root) co_return std::nullopt;
    const std::optional<bl::DraftRow> row = co_await provider::futureOf(*root, bl::draftProvider(key.toStdString()));
    if (!row) co_return std::nullopt;
    co_return QString::fromStdString(row->content);
  }
  QCoro::Task<> remove(QString key) override {
    if (auto* root = provider::Container::root())
      co_await root->notifier(bl::draftProvider(key.toStdString())).remove();
  }
};

// An absent value deletes the row instead of storing an empty text. Without a root container the
// write is dropped silently.
QCoro::Task<> storeDraft(QString key, std::optional<QString> value) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  auto& draft = root->notifier(bl::draftProvider(key.toStdString()));
  if (!value)
    co_await draft.remove();
  else
    co_await draft.upsert(value->toStdString());
}

void toastFailedToOpenFile() {
  if (auto* toast = design::Toast::instance()) toast->error(l10n::tr().failedToOpenFile());
}

}  // namespace

// The source is made here, not in componentComplete, so latestSnapshot() and setView() can
// dereference it at any point of the page's life.
RichTextInputPageState::RichTextInputPageState(QObject* parent)
    : RichTextEditorPage(parent), source_(std::make_shared<DraftSource>()) {}

// The order matters: the alive flag falls first so suspended coroutines stop touching the page,
// then the listeners go, then the draft value is frozen, and only then is the writer disposed of.
RichTextInputPageState::~RichTextInputPageState() {
  *alive_ = false;
  for (const auto& c : viewConnections_) disconnect(c);
  changeSubscription_.cancel();
  eventSubscription_.cancel();
  requestCloseSubscription_.cancel();
  // What is pending is written from the document as it stands now; the registry goes with the view.
  source_->frozen = source_->value();
  // Cleared after freezing, since value() needs the registry to turn media tokens into paths. From
  // here on value() returns the frozen result and no longer looks at the registry.
  source_->registry = nullptr;
  if (writer_) {
    quill::RichTextDraftWriters::unregisterWriter(draftKey(), writer_.get());
    // The writer is passed as a parameter, not captured: parameters are kept in the coroutine
    // frame, while captures would die with this temporary lambda. The shared pointer keeps the
    // writer alive until its last write is done, after the page itself has gone.
    runDetached([](std::shared_ptr<quill::DraftWriter> writer) -> QCoro::Task<> {
      try {
        co_await writer->dispose();
      } catch (...) {
        log::warning("RichTextInputPage: the last draft write failed: " + log::errorText(std::current_exception()) +
                     "\n");
      }
    }(writer_));
  }
}

void RichTextInputPageState::componentComplete() {
  // Set first, because setView() at the end wires nothing while this is false. It also locks the
  // channel, community and page key, so the key used here still matches when the destructor
  // unregisters the writer.
  complete_ = true;
  const QString key = draftKey();
  // The lambda captures the key and not the page, so a write can still finish after the page is
  // destroyed. For channel "42" the key is "rt-42".
  writer_ = std::make_shared<quill::DraftWriter>(
      [key](quill::DraftWriter::Value value) -> QCoro::Task<> { co_await storeDraft(key, std::move(value)); });
  quill::RichTextDraftWriters::registerWriter(key, writer_.get());
  store_ = std::make_unique<ProviderDraftStore>();
  quill::RichTextComposerDraft::Options options;
  options.channelId = channelId_;
  options.communityId = communityId();
  // A raw pointer: store_ is declared before draft_, so it is destroyed after the draft that uses
  // it.
  options.store = store_.get();
  options.webView = view_;
  // A weak pointer, so the draft's options do not prolong the writer's life; once the writer has
  // gone, flushing does nothing.
  options.flushDrafts = [writer = std::weak_ptr(writer_)]() -> QCoro::Task<> {
    if (auto w = writer.lock()) co_await w->flush();
  };
  draft_ = std::make_unique<quill::RichTextComposerDraft>(std::move(options));
  bindDraftMedia();
  exitChannelSubscription_ = GlobalEvents::instance().subscribe<GlobalEventExitChannel>(
      this, [this](const GlobalEventExitChannel&) { emit closeRequested(); });
  runDetached(loadDraft());
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (!draft_) return;
    switch (state) {
      case Qt::ApplicationActive:
        draft_->onLifecycle(quill::ComposerLifecycle::resumed);
        break;
      case Qt::ApplicationInactive:
        draft_->onLifecycle(quill::ComposerLifecycle::inactive);
        break;
      case Qt::ApplicationSuspended:
        draft_->onLifecycle(quill::ComposerLifecycle::paused);
        break;
      case Qt::ApplicationHidden:
        draft_->onLifecycle(quill::ComposerLifecycle::hidden);
        break;
    }
  });
  // A view assigned before completion was only remembered. Passing the same one again skips the
  // reset branch and does the wiring.
  if (view_) setView(view_);
}

void RichTextInputPageState::setChannelId(const QString& id) {
  // The draft key and writer are made once.
  if (id == channelId_ || !pageKey_.isEmpty() || complete_) return;
  channelId_ = id;
  emit inputsChanged();
}

void RichTextInputPageState::setCommunityId(const QString& id) {
  if (id == communityId_ || !pageKey_.isEmpty() || complete_) return;
  communityId_ = id;
  emit inputsChanged();
}

// Unlike the channel, this may change after completion, and then the document is loaded again. A
// non-empty id also turns draft saving off, so edits to a sent message do not overwrite the
// conversation's draft.
void RichTextInputPageState::setMessageId(const QString& id) {
  if (id == messageId_ || !pageKey_.isEmpty()) return;
  messageId_ = id;
  emit inputsChanged();
  if (complete_) runDetached(loadDraft());
}

void RichTextInputPageState::setContent(const QString& content) {
  if (content == content_ || !pageKey_.isEmpty()) return;
  content_ = content;
  emit inputsChanged();
  if (complete_) runDetached(loadDraft());
}

// Takes effect once, before completion. From then on the route supplies the inputs and the
// individual setters ignore writes.
void RichTextInputPageState::setPageKey(const QString& key) {
  if (key.isEmpty() || key == pageKey_ || complete_) return;
  pageKey_ = key;
  if (router::Router* router = utils::rootRouter()) {
    for (const auto& entry : router->configuration()) {
      if (entry.pageKey != key) continue;
      // The pointer form of any_cast yields null for another route type instead of throwing, so
      // such entries are skipped.
      const auto* route = std::any_cast<routes::RichTextInputRoute>(&entry.match.route);
      if (!route) continue;
      channelId_ = route->channelId;
      communityId_ = route->communityId.value_or(QString());
      if (route->extra) {
        // Serialised back to text so that route content and QML content go through the same
        // parsing in givenContent(). A message id of 42 becomes "42"; an absent one becomes "",
        // which means a new message.
        content_ = QString::fromStdString(route->extra->content.toJson().dump());
        messageId_ = route->extra->messageId ? QString::number(*route->extra->messageId) : QString();
      }
    }
  }
  emit inputsChanged();
}

std::optional<QString> RichTextInputPageState::communityId() const {
  return communityId_.isEmpty() ? std::nullopt : std::optional(communityId_);
}

// Explicit content wins, even in edit mode; the stored message is consulted only when none was
// given. Nothing usable gives nullopt.
std::optional<models::RichTextContent> RichTextInputPageState::givenContent() const {
  if (content_.isEmpty() && editMode()) {
    // The message being edited, as the channel's store holds it.
    auto* root = provider::Container::root();
    if (!root) return std::nullopt;
    const models::MessagePtr message =
        root->read(bl::messageProvider(bl::ChannelMessageKey{channelId_.toStdString(), messageId_.toLongLong()}));
    return message ? message->richTextContent : std::nullopt;
  }
  if (content_.isEmpty()) return std::nullopt;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so ends at the next check. The try below is for valid JSON that does not fit the content
  // model.
  const Json value = Json::parse(content_.toStdString(), nullptr, false);
  if (!value.is_object()) return std::nullopt;
  try {
    return models::RichTextContent::fromJson(value);
  } catch (const std::exception& e) {
    log::warning(std::string("RichTextInputPage: the given content cannot be read: ") + e.what() + "\n");
    return std::nullopt;
  }
}

// Failures are logged and swallowed here, so callers carry on after a failed restore and can still
// mark the draft as loaded. The alive flag is copied before the await because `this` may be gone
// afterwards; the toast is shown only if the page still exists.
QCoro::Task<> RichTextInputPageState::guardedRestore(QCoro::Task<> restore, const char* what) {
  const auto alive = alive_;
  try {
    co_await std::move(restore);
  } catch (...) {
    log::warning(std::string("RichTextInputPage: ") + what + ": " + log::errorText(std::current_exception()) + "\n");
    if (*alive) toastFailedToOpenFile();
  }
}

QCoro::Task<> RichTextInputPageState::loadDraft() {
  if (!draft_) co_return;
  const auto alive = alive_;
  co_await guardedRestore(draft_->getDraft(givenContent()), "draft media restore failed");
  // Read before the page was ready: the ready report puts it in.
  if (*alive && !draft_->pendingBody()) markDraftLoaded();
}

// May run more than once, as a changed message or content loads again. Each run with a ready page
// and a snapshot replaces the source and emits documentReplaced, but the loaded flag flips and
// signals just once. The snapshot is copied by hand because putting a document into the page
// raises no change event.
void RichTextInputPageState::markDraftLoaded() {
  if (draft_ && webReady_ && draft_->webSnapshot()) {
    source_->snapshot = draft_->webSnapshot();
    emit documentReplaced(quill::snapshotIsEmptyDocument(*draft_->webSnapshot()));
  }
  if (draftLoaded_) return;
  draftLoaded_ = true;
  emit stateChanged();
}

QString RichTextInputPageState::mediaFolder() const {
  auto* item = qobject_cast<RichTextWebViewItem*>(view_.data());
  return item && item->state() ? item->state()->mediaFolder() : QString();
}

std::optional<QString> RichTextInputPageState::base64Key() const {
  const std::string channel = channelId_.toStdString();
  if (!bl::isPrivateConversation(channel)) return std::nullopt;
  const auto secret = bl::getCryptoChatSecret(channel);
  return secret ? std::optional(QString::fromStdString(*secret)) : std::nullopt;
}

const std::optional<quill::RichTextSnapshot>& RichTextInputPageState::latestSnapshot() const {
  return source_->snapshot;
}

// Also called with the unchanged view, so old connections are dropped first; otherwise each signal
// would be handled twice. Only a different view clears the controller and registry, in the page,
// the draft source and the draft alike, so none keeps a pointer into the old view.
void RichTextInputPageState::setView(QQuickItem* view) {
  const bool changed = view != view_;
  for (const auto& c : viewConnections_) disconnect(c);
  viewConnections_.clear();
  if (changed) {
    // The old view's controller and registry go with it.
    changeSubscription_.cancel();
    eventSubscription_.cancel();
    requestCloseSubscription_.cancel();
    controller_ = nullptr;
    registry_ = nullptr;
    source_->registry = nullptr;
    if (draft_) {
      draft_->setController(nullptr);
      draft_->setMediaRegistry(nullptr);
    }
  }
  view_ = view;
  if (changed) {
    emit viewChanged();
    emit controllerChanged();
  }
  auto* item = qobject_cast<RichTextWebViewItem*>(view);
  if (!item || !complete_) return;
  if (draft_) draft_->setWebView(item);
  item->onControllerReady = [this](quill::RichTextEditorController& c) { onControllerReady(c); };
  item->onMediaRegistryReady = [this](quill::MediaResourceRegistry& r) { onMediaRegistryReady(r); };
  viewConnections_.push_back(connect(item, &RichTextWebViewItem::ready, this, &RichTextInputPageState::onWebReady));
  viewConnections_.push_back(connect(item, &RichTextWebViewItem::failure, this, &RichTextInputPageState::onWebFailure));
  viewConnections_.push_back(connect(item, &RichTextWebViewItem::error, this, &RichTextInputPageState::onWebError));
  // The window coming back wakes the editor as a resumed application does.
  if (QWindow* window = item->window())
    viewConnections_.push_back(connect(window, &QWindow::activeChanged, this, [this, window] {
      if (window->isActive() && webReady_ && draft_) runDetached(draft_->recoverWebEditorAfterHostInterrupt());
    }));
  // A load that started before the callbacks were set.
  if (auto* state = item->state()) {
    // Catches up in dependency order: the registry, then the controller, then readiness, so the
    // draft has both before its onReady() runs. The null checks keep a callback that already
    // arrived from being handled again.
    if (state->mediaRegistry() && !registry_) onMediaRegistryReady(*state->mediaRegistry());
    if (state->controller() && !controller_) onControllerReady(*state->controller());
    if (item->editorReady() && !webReady_) onWebReady();
  }
}

void RichTextInputPageState::onControllerReady(quill::RichTextEditorController& controller) {
  controller_ = &controller;
  // A view can report a new controller for a later load, so the earlier listeners are cancelled
  // before new ones are added.
  changeSubscription_.cancel();
  eventSubscription_.cancel();
  requestCloseSubscription_.cancel();
  changeSubscription_ = controller.onChange().listen([this](const std::shared_ptr<const quill::ChangeEvent>& e) {
    // Updated in edit mode too, where writeDraft() does nothing, so latestSnapshot() stays current
    // in both modes.
    source_->snapshot = e->snapshot();
    writeDraft();
  });
  requestCloseSubscription_ = controller.onRequestClose().listen(
      [this](const std::shared_ptr<const quill::RequestCloseEvent>&) { requestClose(); });
  eventSubscription_ =
      controller.onEvent().listen([this](const std::shared_ptr<const quill::ProtocolEvent>& e) { onEvent(*e); });
  if (draft_) draft_->setController(&controller);
  emit controllerChanged();
}

void RichTextInputPageState::onMediaRegistryReady(quill::MediaResourceRegistry& registry) {
  registry_ = &registry;
  source_->registry = &registry;
  bindDraftMedia();
}

// Does nothing until both the draft and the registry exist, so it is called from whichever side
// arrives.
void RichTextInputPageState::bindDraftMedia() {
  if (!draft_ || !registry_) return;
  draft_->setMediaRegistry(registry_);
  // A restored draft's pictures (picked or pasted, kept in the media folder) are served again.
  draft_->setLocalPathToToken(quill::mediaFolderTokenResolver(registry_, mediaFolder()));
}

void RichTextInputPageState::onWebReady() {
  webReady_ = true;
  webFailed_ = false;
  failure_.reset();
  // The page and flag are parameters so that they live in the coroutine frame. The flag is tested
  // before `self` is used again, since the page may be destroyed during the restore.
  if (draft_)
    runDetached([](RichTextInputPageState* self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
      co_await self->guardedRestore(self->draft_->onReady(), "draft media restore on ready failed");
      if (*alive && !self->draft_->pendingBody()) self->markDraftLoaded();
    }(this, alive_));
  emit stateChanged();
}

// The signal's text is ignored; the details are copied from the view's state, so they stay
// readable after that view is replaced. Without details no failure is shown.
void RichTextInputPageState::onWebFailure(const QString&) {
  auto* item = qobject_cast<RichTextWebViewItem*>(view_.data());
  if (!item || !item->state() || !item->state()->failure()) return;
  webFailed_ = true;
  failure_ = *item->state()->failure();
  emit stateChanged();
}

void RichTextInputPageState::onWebError(const QString& message) {
  log::debug("RichTextInputPage web content error: " + message.toStdString() + "\n");
}

QString RichTextInputPageState::failureText() const {
  return failure_ ? richTextInputFailureText(*failure_) : QString();
}

bool RichTextInputPageState::retryOffered() const { return failure_ && richTextInputFailureOffersRetry(*failure_); }

bool RichTextInputPageState::runtimeMissing() const {
  return failure_ && failure_->stage == quill::RichTextWebViewFailureStage::runtimeMissing;
}

void RichTextInputPageState::retry() {
  if (!webFailed_) return;
  webFailed_ = false;
  failure_.reset();
  emit stateChanged();
}

void RichTextInputPageState::onEvent(const quill::ProtocolEvent& event) {
  if (dynamic_cast<const quill::FocusEvent*>(&event)) {
    // A menu or popover holding the gate keeps the focus it had.
    if (quill::DesktopPlatformViewPointerGate::instance()->pointerBlocked()) return;
    setTitleFocused(false);
    emit bodyFocused();
  } else if (dynamic_cast<const quill::TitleFocusEvent*>(&event)) {
    setTitleFocused(true);
  } else if (dynamic_cast<const quill::TitleBlurEvent*>(&event)) {
    setTitleFocused(false);
  }
}

void RichTextInputPageState::setTitleFocused(bool focused) {
  // The draft is told every time, even when the flag is unchanged; only the signal is limited to
  // real changes.
  if (draft_) draft_->setTitleFocused(focused);
  if (focused == titleFocused_) return;
  titleFocused_ = focused;
  emit titleFocusedChanged();
}

void RichTextInputPageState::writeDraft() {
  if (!shouldSaveDraft() || !writer_) return;
  // Passes a producer, not a value: the document is converted when the writer runs. If three
  // changes precede that run, it reads the third. Capturing the shared source instead of `this`
  // lets it run after the page has gone.
  writer_->write([source = source_] { return source->value(); });
}

void RichTextInputPageState::requestClose() {
  runDetached(flushDraftThen([this] { emit closeRequested(); }));
}

QCoro::Task<> RichTextInputPageState::flushDraftThen(std::function<void()> action) {
  const auto alive = alive_;
  if (writer_) {
    // A local owner keeps the writer alive through the flush even if the page is destroyed
    // meanwhile; in that case the action is skipped.
    std::shared_ptr<quill::DraftWriter> writer = writer_;
    co_await writer->flush();
  }
  if (*alive) action();
}

}  // namespace korvella::app::richtext
