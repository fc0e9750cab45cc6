/*
 * Feeds the controller's change and selection events into a text tracker, and when the tracker has
 * a trigger pending, checks the text before the caret and opens the matching picker. The local
 * snapshot, the tracker and the last selection mirror the page, so most questions are answered
 * without asking it; the page is asked when the mirror has no answer or may be stale. Nearly all
 * the work runs in coroutines that can outlive the binding or the host. They therefore keep a copy
 * of the shared alive flag, and after a wait they test it before touching members, often along
 * with the binding's generation or the mounted state.
 */
#include "quill_editor/insert/web_rich_text_insert_host.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUuid>

#include <qcoro/qcorotimer.h>

#include "business_layer/src/storage/image_utils.h"
#include "business_layer/src/storage/video_utils.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "extensions/src/private_files.h"
#include "quill_editor/mapping/rich_text_delta_mapper.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "quill_editor/src/webview_surface_focus.h"

namespace korvella::quill {
namespace {

using namespace std::chrono_literals;

// Takes an exception_ptr so that catch (...) blocks can log an error without knowing its type.
void logFailure(const char* prefix, std::exception_ptr error) {
  log::debug(std::string(prefix) + log::errorText(error) + "\n");
}

// Polls: the controller publishes readiness only to its own waits.
QCoro::Task<bool> becomesReady(RichTextEditorController* controller, std::chrono::milliseconds limit,
                               std::shared_ptr<bool> alive) {
  // Checks at once, then every 20 ms. The alive flag is tested before the controller, so the
  // controller pointer is not read again after the host is disposed. False means either that the
  // limit passed or that the host went away, so callers that care must look at the flag
  // themselves.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (*alive && !controller->isReady()) {
    if (std::chrono::steady_clock::now() >= deadline) co_return false;
    co_await QCoro::sleepFor(20ms);
  }
  co_return *alive;
}

std::string text(const QString& s) { return s.toStdString(); }

}  // namespace

// Drops the caret's x on purpose: the menu lines up with the view's left edge and starts below the
// caret line. With origin (100, 50) and a caret at (30, 20) of height 18, the offset is (100, 88),
// while the anchor rectangle below starts at (130, 70).
QPointF resolveWebTriggerMenuOffset(const ProtocolCaretRect& caret, QPointF origin) {
  return {origin.x(), origin.y() + caret.y() + caret.height()};
}

QRectF resolveWebTriggerAnchorRect(const ProtocolCaretRect& caret, QPointF origin) {
  return {origin.x() + caret.x(), origin.y() + caret.y(), caret.width(), caret.height()};
}

// The type is looked up on the picked file, from its path and first 64 bytes; a file that cannot
// be opened gives an empty head, and an unknown type becomes image/jpeg. Size and dimensions are
// read after compression, from the file that will be inserted.
QCoro::Task<PreparedRichTextMedia> prepareRichTextImage(QString path, bool original) {
  PreparedRichTextMedia out;
  QFile file(path);
  QByteArray head;
  if (file.open(QIODevice::ReadOnly)) head = file.read(64);
  out.mimeType = bl::MimeTypeUtils::lookup(path, head).value_or(QStringLiteral("image/jpeg"));
  const bl::PickedFile compressed = co_await bl::compressImageFile(bl::PickedFile{path, out.mimeType, {}}, original);
  // An empty path from the compressor means there is no new file, so the picked one is used.
  out.path = compressed.path.isEmpty() ? path : compressed.path;
  out.fileSize = QFileInfo(out.path).size();
  const QSize size = co_await bl::ImageUtils::getImageInfo(out.path);
  // An invalid QSize holds -1 by -1; the clamp turns that into "0" instead of sending a negative
  // number to the page.
  out.width = QString::number(std::max(0, size.width()));
  out.height = QString::number(std::max(0, size.height()));
  co_return out;
}

// The path alone decides the type here, with video/mp4 as the fallback. The original flag affects
// only the poster, which goes through the image compressor.
QCoro::Task<PreparedRichTextMedia> prepareRichTextVideo(QString path, bool original) {
  PreparedRichTextMedia out;
  out.path = path;
  out.fileSize = QFileInfo(path).size();
  out.mimeType = bl::MimeTypeUtils::lookup(path).value_or(QStringLiteral("video/mp4"));
  const bl::VideoInfo info = co_await bl::VideoUtils::getVideoInfoAndThumbnail(bl::PickedFile{path, out.mimeType, {}});
  out.width = QString::number(std::max(0, info.width));
  out.height = QString::number(std::max(0, info.height));
  out.duration = std::max(0, info.durationSeconds);
  if (info.thumbnail) {
    const bl::PickedFile poster = co_await bl::compressImageFile(*info.thumbnail, original);
    // If the poster's compression yields no path, the uncompressed thumbnail is used, so a video
    // with a thumbnail keeps a poster.
    out.posterPath = poster.path.isEmpty() ? info.thumbnail->path : poster.path;
  }
  co_return out;
}

// The folder is resolved once, when the resolver is made. If it does not exist at that moment its
// canonical path is empty, and this resolver then refuses every path, even if the folder is
// created later. The registry is held as a plain pointer and must outlive the resolver.
LocalPathToTokenResolver mediaFolderTokenResolver(MediaResourceRegistry* registry, QString mediaFolder) {
  return [registry, folder = QDir(mediaFolder).canonicalPath()](const QString& path) -> std::optional<QString> {
    if (!registry || folder.isEmpty()) return std::nullopt;
    // The canonical path has symbolic links and ".." resolved, so the comparison is made on the
    // real location; a missing file gives an empty string and is refused. The added slash keeps a
    // sibling out: with the folder /a/media, the file /a/media2/x.png does not match.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(folder + QLatin1Char('/'))) {
      log::warning("RichTextWebView: a local media path outside the media folder was left out\n");
      return std::nullopt;
    }
    return registry->registerPath(real);
  };
}

// Groups the two subscriptions of one bind(), so that unbind() drops them with a single reset.
struct WebRichTextInsertHost::Binding {
  EventStream<ChangeEvent>::Subscription change;
  EventStream<SelectionChangeEvent>::Subscription selection;
};

WebRichTextInsertHost::WebRichTextInsertHost(Options options) : options_(std::move(options)) {}

WebRichTextInsertHost::~WebRichTextInsertHost() { dispose(); }

void WebRichTextInsertHost::attach(RichTextEditorController& controller) {
  controller_ = &controller;
  bind(controller);
}

// The generation moves twice here: after a first attach() it is 1, unbind() makes it 2 and bind()
// makes it 3. Work started for the old controller still carries 1 and fails isCurrent().
void WebRichTextInsertHost::rebind(RichTextEditorController& controller) {
  controller_ = &controller;
  unbind();
  bind(controller);
}

void WebRichTextInsertHost::dispose() {
  // Makes a second call do nothing, so the destructor may follow an explicit dispose().
  if (!*alive_) return;
  // Must come before the stream is closed, because unbind() sends a last event on changes_.
  // Clearing the flag afterwards stops the coroutines and timers that hold a copy of it.
  unbind();
  *alive_ = false;
  changes_.close();
}

// Reads members, so it may be called only while the host exists. This is why callers resuming from
// a wait test their own copy of the flag first and rely on the short circuit.
bool WebRichTextInsertHost::isCurrent(uint64_t generation) const {
  return *alive_ && mounted() && controller_ && generation == generation_;
}

void WebRichTextInsertHost::bind(RichTextEditorController& controller) {
  // Captured by value in both listeners and passed to seed(), which ties each of them to this
  // binding.
  const uint64_t generation = ++generation_;
  binding_ = std::make_unique<Binding>();
  binding_->change = controller.onChange().listen([this, generation](const std::shared_ptr<const ChangeEvent>& e) {
    if (isCurrent(generation)) onChange(e->snapshot());
  });
  binding_->selection =
      controller.onSelectionChange().listen([this, generation](const std::shared_ptr<const SelectionChangeEvent>& e) {
        if (isCurrent(generation)) onSelection(e->selection());
      });
  runDetached(seed(generation));
}

void WebRichTextInsertHost::unbind() {
  // Invalidates running work before the mirrored state is cleared, so a late answer cannot refill
  // it with the old document.
  ++generation_;
  binding_.reset();
  snapshot_.reset();
  selection_.reset();
  tracker_.seedSnapshot(QString());
  lastTriggerKey_.reset();
  checkScheduled_ = false;
  // Wakes an open menu, whose source listens to this stream. menuOpen_ is left alone, because the
  // coroutine that set it also clears it when its picker ends.
  changes_.add(true);
}

// Fills the mirror for a page that has sent no events yet. If the page is not ready within 15
// seconds this gives up, and the first change event fills the snapshot instead.
QCoro::Task<> WebRichTextInsertHost::seed(uint64_t generation) {
  RichTextEditorController* controller = controller_;
  const auto alive = alive_;
  if (!controller->isReady() && !co_await becomesReady(controller, 15s, alive_)) co_return;
  if (!*alive || !isCurrent(generation)) co_return;
  const RichTextSnapshot snapshot = co_await controller->getSnapshot();
  if (!*alive || !isCurrent(generation)) co_return;
  // A change event may have arrived during the wait. Its snapshot is kept, since the answer
  // fetched here could be older.
  if (!snapshot_) {
    snapshot_ = snapshot;
    tracker_.seedSnapshot(plainTextForWebSnapshot(snapshot, registry_));
    if (options_.onDocumentEmptyChanged) options_.onDocumentEmptyChanged(snapshotIsEmptyDocument(snapshot));
  }
  std::optional<ProtocolSelection> selection;
  // The state the controller already holds saves a round trip; the page is asked only when there
  // is no selection in it.
  if (controller->lastEditorState()) selection = controller->lastEditorState()->selection;
  if (!selection) {
    selection = co_await controller->getSelection();
    if (!*alive || !isCurrent(generation)) co_return;
  }
  // The same rule as for the snapshot: a selection delivered by an event meanwhile is not
  // overwritten.
  if (!selection_ && selection) {
    selection_ = selection;
    tracker_.updateSelection(selection);
  }
}

// findWebTrigger() cuts this text at selection offsets, so its positions have to agree with those
// the page reports. The registry turns media tokens back into paths for the mapper; without one,
// the mapper gets an empty resolver.
QString WebRichTextInsertHost::plainTextForWebSnapshot(const RichTextSnapshot& snapshot,
                                                       const MediaResourceRegistry* registry) {
  try {
    TokenToPathResolver resolver;
    if (registry) resolver = [registry](const QString& token) { return registry->pathForToken(token); };
    return plainTextOfOperations(snapshotToDelta(snapshot, std::move(resolver)).operations());
  } catch (const std::exception&) {
    return QString();  // media that cannot be mapped: no text, so no trigger
  }
}

void WebRichTextInsertHost::onChange(const RichTextSnapshot& snapshot) {
  snapshot_ = snapshot;
  const bool typed = tracker_.updateSnapshot(plainTextForWebSnapshot(snapshot, registry_));
  if (options_.onDocumentEmptyChanged) {
    TokenToPathResolver resolver;
    if (registry_) resolver = [r = registry_](const QString& token) { return r->pathForToken(token); };
    // Stays false when the mapping throws, so a document whose media cannot be mapped is reported
    // as not empty.
    bool empty = false;
    try {
      empty = snapshotIsEmptyDocument(snapshot, std::move(resolver));
    } catch (const std::exception&) {
    }
    options_.onDocumentEmptyChanged(empty);
  }
  // An open caret menu filters on the live caret, so it asks the page first.
  if (menuOpen_ && options_.desktop)
    runDetached(refreshSelectionForLiveMenu(generation_));
  else
    changes_.add(true);
  // A change that is not a typed trigger forgets the last handled key while no menu is open.
  // Otherwise deleting "@" and typing it again at the same place would give the same key, and
  // checkTrigger() would ignore it.
  if (typed)
    scheduleTriggerCheck();
  else if (!menuOpen_)
    lastTriggerKey_.reset();
}

// A failed query still ends in a change event, so the menu filters again with the selection
// already known. The open flag is tested again because the menu may have closed while the page was
// answering.
QCoro::Task<> WebRichTextInsertHost::refreshSelectionForLiveMenu(uint64_t generation) {
  const auto alive = alive_;
  std::optional<ProtocolSelection> live;
  try {
    live = co_await controller_->getSelection();
  } catch (...) {
    live.reset();
  }
  if (!*alive || !isCurrent(generation) || !menuOpen_) co_return;
  if (live) rememberSelection(*live);
  changes_.add(true);
}

void WebRichTextInsertHost::onSelection(const std::optional<ProtocolSelection>& selection) {
  tracker_.updateSelection(selection);
  // A missing selection reaches the tracker but does not erase selection_. That keeps the last
  // real position for later inserts, such as those of insertMedias().
  if (selection) selection_ = selection;
  changes_.add(true);
  // The text change can arrive before the caret position that belongs to it, so a trigger still
  // pending gets another check once the selection is known.
  if (tracker_.pendingTrigger()) scheduleTriggerCheck();
}

void WebRichTextInsertHost::rememberSelection(ProtocolSelection selection) {
  selection_ = selection;
  tracker_.updateSelection(selection);
}

// Waits for the next pass of the event loop and merges requests until then, so a change and a
// selection event delivered together cause one check. The timer has no context object to cancel
// it, hence the captured flag is tested before any member is used.
void WebRichTextInsertHost::scheduleTriggerCheck() {
  if (checkScheduled_) return;
  checkScheduled_ = true;
  const uint64_t generation = generation_;
  QTimer::singleShot(0, [this, generation, alive = alive_] {
    if (!*alive) return;
    checkScheduled_ = false;
    if (isCurrent(generation)) runDetached(checkTrigger(generation));
  });
}

std::optional<ActiveTriggerMatch> WebRichTextInsertHost::findWebTrigger(const ProtocolSelection& selection,
                                                                        const QStringList& triggers) const {
  // The selection can run ahead of the tracked text: with an end of 12 and 9 characters of text,
  // the caret becomes 9. Only the part before the caret is searched, so what follows it cannot
  // take part in a match.
  const int caret = int(std::min<int64_t>(selection.end, tracker_.text().size()));
  return findActiveTriggerMatchInText(tracker_.text().left(caret), caret, triggers);
}

// Each exit but two settles the pending trigger: a repeated key and an outdated binding leave it
// as it is.
QCoro::Task<> WebRichTextInsertHost::checkTrigger(uint64_t generation) {
  const auto alive = alive_;
  if (!isCurrent(generation) || menuOpen_) co_return;
  if (!tracker_.pendingTrigger() || !snapshot_) co_return;
  std::optional<ProtocolSelection> selection = tracker_.currentSelection();
  if (!selection) {
    const int64_t version = tracker_.documentVersion();
    try {
      selection = co_await controller_->getSelection();
    } catch (...) {
      selection.reset();
    }
    if (!*alive || !isCurrent(generation)) co_return;
    // If the document changed while the page was answering, the selection belongs to another
    // version and is not stored in the tracker.
    if (tracker_.documentVersion() == version) tracker_.updateSelection(selection);
  }
  if (!selection || !selection->isCollapsed()) {
    tracker_.clearPending();
    co_return;
  }
  const auto match = findWebTrigger(*selection, {QStringLiteral("@"), QStringLiteral("#")});
  if (!match) {
    tracker_.clearPending();
    lastTriggerKey_.reset();
    co_return;
  }
  // Names one occurrence by trigger and range, for example "@:4:5". A further check that finds the
  // same occurrence stops here instead of opening the picker again.
  const QString key = QStringLiteral("%1:%2:%3").arg(match->trigger).arg(match->start).arg(match->end);
  if (lastTriggerKey_ == key) co_return;
  lastTriggerKey_ = key;
  // Cleared before the picker is awaited. desktopMenu() forgets the key when it ends, so a trigger
  // left pending would let the next selection event open the menu again.
  tracker_.clearPending();
  rememberSelection(*selection);
  const ProtocolSelection range{match->start, match->end};
  if (match->trigger == QLatin1String("@")) {
    if (options_.desktop)
      co_await desktopMenu(QStringLiteral("@"), false);
    else
      co_await mobileMentions(range);
  } else {
    if (options_.desktop)
      co_await desktopMenu(QStringLiteral("#"), false);
    else
      co_await mobileChannels(range);
  }
}

// On the desktop the menu works on a trigger in the text, so one is written first if needed. The
// mobile sheet needs none and replaces the remembered selection, or a default one if nothing was
// remembered.
QCoro::Task<> WebRichTextInsertHost::requestMention(std::optional<ProtocolSelection> selection) {
  if (selection) rememberSelection(*selection);
  if (options_.desktop)
    co_await desktopMenu(QStringLiteral("@"), true);
  else
    co_await mobileMentions(selection_.value_or(ProtocolSelection{}));
}

// Follows the same two routes as requestMention(), but both end without a picker when no community
// is set. A given selection is remembered even then.
QCoro::Task<> WebRichTextInsertHost::requestChannel(std::optional<ProtocolSelection> selection) {
  if (selection) rememberSelection(*selection);
  if (options_.desktop)
    co_await desktopMenu(QStringLiteral("#"), true);
  else
    co_await mobileChannels(selection_.value_or(ProtocolSelection{}));
}

QCoro::Task<> WebRichTextInsertHost::desktopMenu(QString trigger, bool ensureTrigger) {
  const bool channel = trigger == QLatin1String("#");
  if (channel && !options_.communityId) co_return;
  if (!options_.pickers) co_return;
  const auto alive = alive_;
  // Set before the trigger is written, because that edit can come back as a change event;
  // checkTrigger() returns while the flag is set, so no second menu opens.
  menuOpen_ = true;
  try {
    if (ensureTrigger) co_await ensureWebTriggerChar(trigger);
    if (*alive && mounted()) {
      const WebDesktopMenuPlacement placement = co_await resolveDesktopMenuPlacement();
      if (*alive && mounted()) {
        if (channel)
          co_await options_.pickers->openDesktopChannelMenu(placement, buildTriggerSource());
        else
          co_await options_.pickers->openDesktopMemberMenu(placement, buildTriggerSource());
      }
    }
  } catch (...) {
    logFailure(channel ? "WebRichTextInsertHost: desktop # trigger failed: "
                       : "WebRichTextInsertHost: desktop @ trigger failed: ",
               std::current_exception());
  }
  // Reached after success and after a logged failure alike, so the flag cannot stay set on a
  // living host. Forgetting the key lets the same occurrence open the menu again.
  if (!*alive) co_return;
  menuOpen_ = false;
  lastTriggerKey_.reset();
}

// Runs a mobile sheet with the menu-open flag set; a failure clears the flag and goes to the caller.
template <class T>
QCoro::Task<std::optional<T>> WebRichTextInsertHost::withMenuOpen(QCoro::Task<T> sheet) {
  const auto alive = alive_;
  menuOpen_ = true;
  std::optional<T> picked;
  try {
    picked = co_await std::move(sheet);
  } catch (...) {
    if (*alive) menuOpen_ = false;
    throw;
  }
  // With the host gone the picks are dropped. The callers treat this like an empty choice and
  // return before using any member.
  if (!*alive) co_return std::nullopt;
  menuOpen_ = false;
  co_return picked;
}

QCoro::Task<> WebRichTextInsertHost::mobileMentions(ProtocolSelection range) {
  if (!options_.pickers) co_return;
  const auto picked = co_await withMenuOpen(options_.pickers->pickMentions());
  if (!picked || picked->empty()) co_return;
  // Only the first insert gets the range; the exchange leaves none for the others. With the range
  // 4 to 5 and three picks, the first replaces the trigger and the other two follow at the page's
  // caret.
  std::optional<ProtocolSelection> at = range;
  for (const PickedMention& m : *picked) {
    const QString shown = m.sign == QLatin1String("&") ? roleDisplayText(m.id) : m.displayText;
    co_await controller_->insertMention(text(shown), text(m.id), text(m.sign), std::exchange(at, std::nullopt));
  }
  co_await restoreEditorFocus();
}

QCoro::Task<> WebRichTextInsertHost::mobileChannels(ProtocolSelection range) {
  if (!options_.communityId || !options_.pickers) co_return;
  const auto picked = co_await withMenuOpen(options_.pickers->pickChannels());
  if (!picked || picked->empty()) co_return;
  std::optional<ProtocolSelection> at = range;
  for (const PickedChannel& c : *picked)
    co_await controller_->insertChannel(text(c.name), text(c.id), std::exchange(at, std::nullopt));
  co_await restoreEditorFocus();
}

// Falls back to the raw id when there are no pickers or they know no name for the role.
QString WebRichTextInsertHost::roleDisplayText(const QString& id) const {
  if (options_.pickers)
    if (auto shown = options_.pickers->roleDisplayText(id)) return *shown;
  return id;
}

// Makes sure the trigger stands before the caret, trying the cheap sources first: the controller's
// last state, then the remembered selection, then the page. If the mirrored text already has a
// match nothing is written. Otherwise the live caret is checked too, so a stale selection does not
// lead to a second trigger character.
QCoro::Task<> WebRichTextInsertHost::ensureWebTriggerChar(QString trigger) {
  RichTextEditorController* controller = controller_;
  const auto alive = alive_;
  std::optional<ProtocolSelection> selection;
  if (controller->lastEditorState()) selection = controller->lastEditorState()->selection;
  if (!selection) selection = selection_;
  if (!selection && controller->isReady()) {
    try {
      selection = co_await controller->getSelection();
    } catch (...) {
      logFailure("WebRichTextInsertHost: getSelection for trigger failed: ", std::current_exception());
    }
    if (!*alive) co_return;
  }
  ProtocolSelection at = selection.value_or(ProtocolSelection{});
  if (!snapshot_ && controller->isReady()) {
    try {
      snapshot_ = co_await controller->getSnapshot();
      if (!*alive) co_return;
      tracker_.seedSnapshot(plainTextForWebSnapshot(*snapshot_, registry_));
    } catch (...) {
      logFailure("WebRichTextInsertHost: getSnapshot for trigger failed: ", std::current_exception());
    }
    if (!*alive) co_return;
  }
  // With no snapshot to be had, the edit starts from a document holding a single newline.
  const RichTextSnapshot snapshot =
      snapshot_.value_or(RichTextSnapshot(Json{{"content", Json::array({{{"insert", "\n"}}})}}));
  // findWebTrigger() reads the tracker's text and not the snapshot, so an empty tracker is seeded
  // before the search.
  if (tracker_.text().isEmpty()) tracker_.seedSnapshot(plainTextForWebSnapshot(snapshot, registry_));
  if (findWebTrigger(at, {trigger})) co_return;
  if (controller->isReady()) {
    std::optional<ProtocolSelection> live;
    try {
      live = co_await controller->getSelection();
    } catch (...) {
      logFailure("WebRichTextInsertHost: live getSelection for trigger failed: ", std::current_exception());
    }
    if (!*alive) co_return;
    if (live) {
      rememberSelection(*live);
      if (findWebTrigger(*live, {trigger})) co_return;
      at = *live;
    }
  }
  const int start = int(at.start);
  // A selected range is replaced by the trigger: a selection from 3 to 7 passes length 4 and start
  // 3, and the caret then goes to 4. A reversed range counts as length 0.
  RichTextSnapshot next =
      insertPlainTextInSnapshot(snapshot, int(std::max<int64_t>(0, at.end - at.start)), start, trigger);
  // The page keeps the document's title only when the snapshot carries it.
  if (const auto title = snapshot.title()) {
    Json object = std::move(next).takeJson();
    object["title"] = *title;
    next = RichTextSnapshot(std::move(object));
  }
  // The document goes first, because the caret position after the trigger may not exist in the old
  // text.
  co_await controller->setSnapshot(next);
  if (!*alive) co_return;
  const ProtocolSelection caret{start + trigger.size(), start + trigger.size()};
  co_await controller->setSelection(caret);
  if (!*alive) co_return;
  // The mirror is updated by hand, so the menu's findMatch sees the trigger without waiting for
  // the page's own change event.
  snapshot_ = next;
  tracker_.seedSnapshot(plainTextForWebSnapshot(next, registry_));
  rememberSelection(caret);
}

// A view that is gone or has no area yet leaves the offset at (0, 0) and the editor size unset.
WebDesktopMenuPlacement WebRichTextInsertHost::placementWithoutCaret() const {
  WebDesktopMenuPlacement placement;
  QQuickItem* view = options_.webView.data();
  if (view && view->width() > 0 && view->height() > 0) {
    placement.offset = view->mapToGlobal(QPointF(0, 0));
    placement.editorSize = view->size();
  }
  return placement;
}

QCoro::Task<WebDesktopMenuPlacement> WebRichTextInsertHost::resolveDesktopMenuPlacement() {
  WebDesktopMenuPlacement placement = placementWithoutCaret();
  // Kept aside because the offset is overwritten below, while the anchor still has to be computed
  // from the view's corner. If the page gives no caret, the placement stays at that corner without
  // an anchor.
  const QPointF origin = placement.offset;
  std::optional<ProtocolCaretRect> caret;
  try {
    caret = co_await controller_->getCaretRect();
  } catch (...) {
    caret.reset();
  }
  if (caret) {
    placement.offset = resolveWebTriggerMenuOffset(*caret, origin);
    placement.anchorRect = resolveWebTriggerAnchorRect(*caret, origin);
  }
  co_return placement;
}

// The callbacks hold this host and a pointer to its change stream, so the source may be used only
// while the host exists. findMatch reads the selection afresh on each call, which lets the menu
// ask again after every change; a selected range counts as no match.
WebTriggerSource WebRichTextInsertHost::buildTriggerSource() {
  WebTriggerSource source;
  source.findMatch = [this](const QString& trigger) -> std::optional<ActiveTriggerMatch> {
    std::optional<ProtocolSelection> selection;
    if (controller_ && controller_->lastEditorState()) selection = controller_->lastEditorState()->selection;
    if (!selection) selection = selection_;
    if (!selection || !selection->isCollapsed()) return std::nullopt;
    return findWebTrigger(*selection, {trigger});
  };
  source.changed = &changes_;
  source.insertMention = [this](QString displayText, QString id, ActiveTriggerMatch match, QString sign) {
    const QString shown = sign == QLatin1String("&") ? roleDisplayText(id) : displayText;
    // The match gives the range to replace, not the current selection: in "hi @ann" the range 3 to
    // 7 takes away the trigger together with the query.
    return controller_->insertMention(text(shown), text(id), text(sign), ProtocolSelection{match.start, match.end});
  };
  source.insertChannel = [this](QString displayText, QString id, ActiveTriggerMatch match) {
    return controller_->insertChannel(text(displayText), text(id), ProtocolSelection{match.start, match.end});
  };
  source.restore = [this] { return restoreAfterTriggerSelect(); };
  return source;
}

QCoro::Task<> WebRichTextInsertHost::restoreAfterTriggerSelect() {
  const auto alive = alive_;
  co_await QCoro::sleepFor(50ms);
  co_await QCoro::sleepFor(16ms);  // the end of the next frame
  if (!*alive || !mounted()) co_return;
  // Runs after at least 66 ms; the focus is requested no sooner than 100 ms later, and only if the
  // host is still alive and mounted.
  DesktopPlatformViewPointerGate::instance()->reapply();
  co_await QCoro::sleepFor(100ms);
  if (!*alive || !mounted()) co_return;
  co_await restoreEditorFocus();
}

QCoro::Task<> WebRichTextInsertHost::restoreEditorFocus() {
  // Remembered locally and compared with controller_ after the waits, so that a rebind in between
  // stops the focus from going to the old controller.
  RichTextEditorController* controller = controller_;
  if (!controller) co_return;
  const auto alive = alive_;
  if (!controller->isReady() && !co_await becomesReady(controller, 30s, alive)) {
    if (*alive)
      log::debug("WebRichTextInsertHost: web editor not ready for focus: the page did not report ready in time\n");
    co_return;
  }
  if (!*alive) co_return;
  // The view's surface gets the focus first and the page's editor after it. The editor is then
  // focused a second time, at least 50 ms later, and a failure of the first attempt does not
  // prevent the second.
  requestRichTextWebViewSurfaceFocus(options_.webView.data());
  co_await QCoro::sleepFor(50ms);
  if (!*alive || !mounted() || controller != controller_) co_return;
  try {
    co_await controller->focus();
  } catch (...) {
    logFailure("WebRichTextInsertHost: web editor focus failed: ", std::current_exception());
  }
  if (!*alive || !mounted() || controller != controller_) co_return;
  co_await QCoro::sleepFor(0ms);
  if (!*alive || !mounted()) co_return;
  co_await QCoro::sleepFor(50ms);
  if (!*alive || !mounted() || controller != controller_) co_return;
  try {
    co_await controller->focus();
  } catch (...) {
    logFailure("WebRichTextInsertHost: web editor post-IME focus failed: ", std::current_exception());
  }
}

QCoro::Task<> WebRichTextInsertHost::requestEmoji(std::optional<ProtocolSelection> selection) {
  if (selection) rememberSelection(*selection);
  // Off the desktop this call only remembers the selection.
  if (!options_.desktop || !options_.pickers) co_return;
  const auto alive = alive_;
  const WebDesktopMenuPlacement placement = co_await resolveDesktopMenuPlacement();
  if (!*alive || !mounted()) co_return;
  co_await options_.pickers->openDesktopEmojiMenu(placement, [this, alive](QString id) -> QCoro::Task<> {
    if (*alive) co_await insertEmoji(std::move(id));
  });
}

QCoro::Task<> WebRichTextInsertHost::insertEmoji(QString emojiId) {
  const auto alive = alive_;
  co_await controller_->insertEmoji(text(emojiId));
  if (*alive && mounted() && options_.desktop) co_await restoreEditorFocus();
}

// Files are awaited one by one, which keeps their order. An error in one reaches the caller and
// skips the rest, while those inserted before it stay in the document.
QCoro::Task<> WebRichTextInsertHost::insertMedias(QStringList paths, bool original) {
  std::optional<ProtocolSelection> at = selection_;
  for (const QString& path : paths) co_await insertMedia(path, std::exchange(at, std::nullopt), original);
}

QString WebRichTextInsertHost::mediaCopy(const QString& path) const {
  if (options_.mediaFolder.isEmpty() || !files::makePrivateFolder(options_.mediaFolder))
    throw std::runtime_error("RichTextWebView media folder is not available.");
  const QString suffix = QFileInfo(path).suffix();
  // A fresh random name for each copy lets the same file be picked twice, since QFile::copy
  // refuses to overwrite. The suffix is kept, so "cat.png" still ends in ".png".
  const QString copy = QDir(options_.mediaFolder)
                           .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                     (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
  if (!QFile::copy(path, copy)) throw std::runtime_error("Picked file cannot be read: " + path.toStdString());
  files::narrowFile(copy);
  return copy;
}

QCoro::Task<> WebRichTextInsertHost::insertMedia(QString path, std::optional<ProtocolSelection> selection,
                                                 bool original) {
  if (!registry_) throw std::runtime_error("RichTextWebView media registry is not ready.");
  const auto alive = alive_;
  QFile probe(path);
  QByteArray head;
  if (probe.open(QIODevice::ReadOnly)) head = probe.read(64);
  const QString mime = bl::MimeTypeUtils::lookup(path, head).value_or(QString());
  // Everything else takes the video route, including SVG files and files whose type is unknown.
  const bool image = mime.startsWith(QLatin1String("image/")) && !mime.contains(QLatin1String("svg"));
  PreparedRichTextMedia media =
      image ? co_await prepareRichTextImage(path, original) : co_await prepareRichTextVideo(path, original);
  // Preparing can take a while, and the registry may be unset in the meantime. That ends the
  // insert quietly, whereas a registry missing from the start is an error.
  if (!*alive || !registry_) co_return;
  // Served and uploaded from our own folder only: the copies are what the editor and the send see.
  media.path = mediaCopy(media.path);
  if (image) {
    // The page is given the registry's token and not the local path.
    const QString token = registry_->registerPath(media.path, media.mimeType);
    co_await controller_->insertImage(text(token), text(media.width), text(media.height), text(media.mimeType),
                                      media.fileSize, selection);
    co_return;
  }
  std::optional<std::string> poster;
  if (media.posterPath) {
    const QString posterMime = bl::MimeTypeUtils::lookup(*media.posterPath).value_or(QStringLiteral("image/jpeg"));
    // The poster is copied into the media folder and registered like the video, under a token of
    // its own; without a thumbnail the video is inserted with no poster.
    poster = text(registry_->registerPath(mediaCopy(*media.posterPath), posterMime));
  }
  const QString token = registry_->registerPath(media.path, media.mimeType);
  co_await controller_->insertVideo(text(token), text(media.width), text(media.height), text(media.mimeType),
                                    media.fileSize, media.duration, selection, poster);
}

}  // namespace korvella::quill
