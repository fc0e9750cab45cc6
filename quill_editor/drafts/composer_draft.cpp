/*
 * Holds one body and title as pending until the page can take them, then sends them as a snapshot
 * and moves the caret. getDraft, clear and applyBodyDelta supply the content; showPending sends
 * it, either at once or when onReady runs. The object may be destroyed while a coroutine is
 * suspended, so coroutines keep a copy of the shared alive_ flag and test it before touching
 * members again.
 */
#include "quill_editor/drafts/composer_draft.h"

#include <qcoro/qcorotimer.h>

#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "quill_editor/src/webview_surface_focus.h"

namespace korvella::quill {
namespace {

using namespace std::chrono_literals;

// The stored text as a JSON object, or none (empty, or not an object: no content, not a failure).
std::optional<Json> storedObject(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
  // below and counts as no content.
  Json value = Json::parse(text->toStdString(), nullptr, false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

}  // namespace

int64_t webSnapshotLength(const RichTextSnapshot& snapshot) {
  int64_t length = 0;
  for (const Json& op : snapshot.content()) {
    if (!op.is_object() || !op.contains("insert")) continue;
    const Json& insert = op["insert"];
    // Going through QString counts UTF-16 units instead of UTF-8 bytes: "a😀", an image and "\n"
    // give 3 + 1 + 1 = 5.
    length += insert.is_string() ? QString::fromStdString(insert.get<std::string>()).size() : 1;
  }
  return length;
}

RichTextComposerDraft::RichTextComposerDraft(Options options) : options_(std::move(options)) {}

RichTextComposerDraft::~RichTextComposerDraft() { *alive_ = false; }

RichTextSnapshot RichTextComposerDraft::toWebSnapshot(const models::RichTextDelta& delta,
                                                      std::optional<QString> title) const {
  // Only an absent title falls back to the current snapshot's title; the QString() that clear
  // passes counts as given and stays empty.
  if (!title && webSnapshot_ && webSnapshot_->title()) title = QString::fromStdString(*webSnapshot_->title());
  if (!registry_) return deltaToSnapshot(delta, title, options_.mentionDisplayText, options_.channelDisplayText);
  // A stored path the media folder does not hold is left out rather than served.
  return deltaToSnapshot(
      delta, title, options_.mentionDisplayText, options_.channelDisplayText, options_.localPathToToken,
      [](const Json&) {
        log::warning("RichTextInputPage: a local media operation outside the media folder was left out\n");
      });
}

QCoro::Task<> RichTextComposerDraft::getDraft(std::optional<models::RichTextContent> given) {
  if (given) {
    co_await applyBodyDelta(given->content,
                            given->title ? std::optional(QString::fromStdString(*given->title)) : std::nullopt);
    co_return;
  }
  const auto alive = alive_;
  bool failed = false;
  try {
    const std::optional<QString> text = options_.store ? co_await options_.store->read(draftKey()) : std::nullopt;
    if (!*alive) co_return;
    const std::optional<Json> object = storedObject(text);
    // Absent content only clears the editor; the store's entry is not removed on this path.
    if (!object) {
      clear();
      co_return;
    }
    const models::RichTextContent content = models::RichTextContent::fromJson(*object);
    if (content.isEmpty()) {
      clear();
      co_return;
    }
    co_await applyBodyDelta(content.content,
                            content.title ? std::optional(QString::fromStdString(*content.title)) : std::nullopt);
  } catch (...) {
    // co_await is not allowed in a catch handler, so the failure is noted here and the removal
    // runs after it.
    failed = true;
  }
  if (!failed || !*alive) co_return;
  // A draft that cannot be read or shown goes; the editor starts empty.
  try {
    if (options_.store) co_await options_.store->remove(draftKey());
  } catch (...) {
    log::debug("RichTextInputPage: removing an unreadable draft failed: " + log::errorText(std::current_exception()) +
               "\n");
  }
  if (*alive) clear();
}

void RichTextComposerDraft::clear() {
  pendingBody_ = emptyRichTextDelta();
  pendingTitle_ = QString();
  // Both branches replace the old snapshot, whose title toWebSnapshot would otherwise carry into a
  // later body without one.
  if (registry_)
    webSnapshot_ = toWebSnapshot(*pendingBody_, QString());
  else
    webSnapshot_.reset();
  // Before the page is ready the empty body stays pending, and showPending sends it later.
  if (ready_ && controller_) {
    runDetached(controller_->setSnapshot(toWebSnapshot(emptyRichTextDelta(), QString())));
    pendingBody_.reset();
    pendingTitle_.reset();
  }
}

QCoro::Task<> RichTextComposerDraft::applyBodyDelta(models::RichTextDelta delta, std::optional<QString> title) {
  pendingBody_ = std::move(delta);
  pendingTitle_ = std::move(title);
  // No draft media to restore on the desktop: local media are files in the editor's folder.
  if (registry_) webSnapshot_ = toWebSnapshot(*pendingBody_, pendingTitle_);
  co_await showPending();
}

QCoro::Task<> RichTextComposerDraft::showPending() {
  if (!ready_ || !controller_ || !pendingBody_) co_return;
  const auto alive = alive_;
  const RichTextSnapshot snapshot = toWebSnapshot(*pendingBody_, pendingTitle_);
  co_await controller_->setSnapshot(snapshot);
  if (!*alive) co_return;
  // Reached only after setSnapshot succeeds. If it throws, the body stays pending and the
  // exception goes to the caller, which in getDraft leads to the stored draft's removal.
  webSnapshot_ = snapshot;
  pendingBody_.reset();
  pendingTitle_.reset();
  co_await moveWebCursorToDocumentEnd();
}

QCoro::Task<> RichTextComposerDraft::onReady() {
  // Must be set first, because showPending returns at once while it is false.
  ready_ = true;
  co_await showPending();
}

QCoro::Task<> RichTextComposerDraft::moveWebCursorToDocumentEnd() {
  if (!controller_) co_return;
  const auto alive = alive_;
  RichTextEditorController* controller = controller_;
  const RichTextSnapshot snapshot = co_await controller->getSnapshot();
  if (!*alive) co_return;
  const int64_t length = webSnapshotLength(snapshot);
  // A Quill document ends with a newline and the caret belongs before it: "Hi\n" has length 3,
  // giving position 2; no content gives 0.
  const int64_t at = length < 1 ? 0 : length - 1;
  co_await controller->setSelection({at, at});
}

void RichTextComposerDraft::onLifecycle(ComposerLifecycle state) {
  if (state != ComposerLifecycle::resumed) {
    if (options_.flushDrafts) runDetached(options_.flushDrafts());
    return;
  }
  if (ready_ && mounted()) runDetached(recoverWebEditorAfterHostInterrupt());
}

QCoro::Task<> RichTextComposerDraft::recoverWebEditorAfterHostInterrupt() {
  DesktopPlatformViewPointerGate* gate = DesktopPlatformViewPointerGate::instance();
  // recovering_ keeps a second resume from starting an overlapping run during the waits below.
  if (!ready_ || !mounted() || recovering_ || gate->pointerBlocked() || !controller_) co_return;
  const auto alive = alive_;
  RichTextEditorController* controller = controller_;
  recovering_ = true;
  // Resets the flag on every exit, exceptions included, unless the object that holds it is gone.
  struct Done {
    std::shared_ptr<bool> alive;
    bool* flag;
    ~Done() {
      if (*alive) *flag = false;
    }
  } done{alive, &recovering_};
  // The flag is tested first, so mounted() is not called on a destroyed object.
  const auto live = [this, alive] { return *alive && mounted(); };
  gate->reapply();
  co_await QCoro::sleepFor(50ms);
  co_await QCoro::sleepFor(16ms);  // the end of the next frame
  if (!live() || gate->pointerBlocked()) co_return;
  // The view is held by a QPointer, so an item deleted during the waits arrives here as null.
  requestRichTextWebViewSurfaceFocus(options_.webView.data());
  co_await QCoro::sleepFor(50ms);
  if (!live()) co_return;
  // Read once after the waits, so the wake-up and the decision below agree: when the title has
  // focus, the body's focus call is skipped.
  const bool keepTitle = titleFocused_;
  co_await controller->wakeEditingSession(keepTitle);
  if (!live() || keepTitle) co_return;
  co_await QCoro::sleepFor(50ms);
  if (!live()) co_return;
  co_await controller->focus();
}

}  // namespace korvella::quill
