/*
 * Sends editor commands as coroutines and hands the page's events out on typed streams. A command
 * gets a fresh id and goes to Impl::request, which waits for the ready event, registers the id in
 * pending, sends the text and waits for the answer. Inbound text goes through onInbound, which
 * completes the pending entry of that id or publishes an event. OneShot resumes its waiters inside
 * the call that completes, fails or wakes it, so state must be in order before such a call.
 * Disposal is final and ends open commands with an exception.
 */
#include "quill_editor/controller/rich_text_editor_controller.h"

#include <coroutine>
#include <cstdio>
#include <map>
#include <variant>

#include "extensions/src/logger.h"
#include "quill_editor/protocol/codec.h"

namespace korvella::quill {

// Named, not anonymous: the controller's state (declared in the header) holds these.
namespace editor_detail {

using ResponsePtr = std::shared_ptr<const ProtocolResponse>;

// Shared by the one-shot's list and the deadline's callback. Whichever comes first sets resumed
// and the other leaves the handle alone, since resuming twice would run a coroutine that has moved
// on or ended.
struct Waiter {
  std::coroutine_handle<> handle;
  bool resumed = false;
  bool timedOut = false;
};

// A one-shot completion that any number of coroutines await, each with its own deadline.
template <class T>
class OneShot {
 public:
  bool isDone() const { return done_; }
  const T& value() const { return *value_; }

  void complete(T value) {
    // Only the first outcome counts. Value and flag are set before the waking because the waiters
    // run, and read both, inside wakeWaiters.
    if (done_) return;
    value_ = std::move(value);
    done_ = true;
    wakeWaiters();
  }
  void fail(std::exception_ptr error) {
    if (done_) return;
    error_ = error;
    done_ = true;
    wakeWaiters();
  }
  // Resumes every waiter without completing, so each looks at its controller again.
  void wakeWaiters() {
    // Taken out first, as a resumed coroutine may wait on this one-shot again and add to the list
    // during the loop.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& w : waiters) {
      if (w->resumed) continue;
      w->resumed = true;
      w->handle.resume();
    }
  }

  // co_await gives true once completed (rethrowing a failure), false when the deadline came first or the
  // waiter was woken without completion.
  struct Wait {
    std::shared_ptr<OneShot> shot;
    std::shared_ptr<EditorTimers> timers;
    std::chrono::milliseconds timeout;
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
    EditorTimers::Handle timer = 0;

    // When the outcome is already there, the coroutine neither suspends nor starts a timer.
    bool await_ready() const noexcept { return shot->done_; }
    void await_suspend(std::coroutine_handle<> h) {
      waiter->handle = h;
      shot->waiters_.push_back(waiter);
      // Captures the waiter and not this awaiter, which lives in the coroutine's frame and may be
      // gone when the timer runs.
      timer = timers->start(timeout, [w = waiter] {
        if (w->resumed) return;
        w->resumed = true;
        w->timedOut = true;
        w->handle.resume();
      });
    }
    bool await_resume() {
      if (timer && !waiter->timedOut) timers->cancel(timer);
      // After a deadline the waiter is still listed. Left there, the ready one-shot would gather
      // one for each command that timed out.
      if (waiter->timedOut) std::erase(shot->waiters_, waiter);
      if (!shot->done_) return false;
      if (shot->error_) std::rethrow_exception(shot->error_);
      return true;
    }
  };

 private:
  std::optional<T> value_;
  std::exception_ptr error_;
  bool done_ = false;
  std::vector<std::shared_ptr<Waiter>> waiters_;
};

int64_t systemMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

RichTextEditorException disposedError() {
  return RichTextEditorException(ProtocolErrorCode::commandFailed, "Controller is disposed.");
}

}  // namespace editor_detail

using editor_detail::disposedError;
using editor_detail::OneShot;
using editor_detail::ResponsePtr;
using editor_detail::systemMicros;

RichTextEditorException::RichTextEditorException(ProtocolErrorCode code, std::string message,
                                                 std::optional<std::string> id)
    : std::runtime_error(message), code_(code), message_(std::move(message)), id_(std::move(id)) {}

std::string RichTextEditorException::toString() const {
  return "RichTextEditorException(" + codeText(code_) + ", " + message_ + ", id: " + (id_ ? *id_ : "null") + ")";
}

// Hours are neither padded nor wrapped at 24. For 90500000 microseconds the fields are 500000, 30
// seconds, 1 minute and 0 hours, giving "0:01:30.500000". Expects a duration that is not negative.
std::string durationText(std::chrono::microseconds duration) {
  const int64_t total = duration.count();
  const int64_t micros = total % 1000000;
  const int64_t seconds = (total / 1000000) % 60;
  const int64_t minutes = (total / 60000000) % 60;
  const int64_t hours = total / 3600000000LL;
  // The largest 64-bit count has ten digits of hours, followed by 13 more characters, so the text
  // fits.
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%06lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds), static_cast<long long>(micros));
  return text;
}

struct RichTextEditorController::Impl {
  // Not owned. The transport must stay alive while the controller can still send.
  RichTextTransport* transport;
  WakeCallback wake;
  std::shared_ptr<EditorTimers> timers;
  std::function<int64_t()> wallClockMicros;
  // Completed by the first ready event and never reset, so later commands skip the wait.
  std::shared_ptr<OneShot<std::monostate>> ready = std::make_shared<OneShot<std::monostate>>();
  // Commands sent or being sent, by id. An entry leaves through its answer, through forget() after
  // a time-out or failed send, or through dispose().
  std::map<std::string, std::shared_ptr<OneShot<ResponsePtr>>> pending;
  std::optional<ProtocolEditorState> lastState;
  bool disposed = false;
  int64_t counter = 0;
  BroadcastStream<std::string>::Subscription inbound;

  EventStream<ChangeEvent> change;
  EventStream<StateChangeEvent> state;
  EventStream<ProtocolEvent> events;
  EventStream<SelectionChangeEvent> selection;
  EventStream<RequestCloseEvent> requestClose;
  EventStream<RequestEmojiEvent> requestEmoji;
  EventStream<RequestMentionEvent> requestMention;
  EventStream<RequestChannelEvent> requestChannel;
  EventStream<RequestImageEvent> requestImage;
  EventStream<RequestPasteMediaEvent> requestPasteMedia;

  // The counter keeps ids apart when two commands fall in the same microsecond or the clock is set
  // back. With clock 1000 and type "t" the first id is "rt_1000_t_1".
  std::string nextId(std::string_view type) {
    ++counter;
    return "rt_" + std::to_string(wallClockMicros()) + "_" + std::string(type) + "_" + std::to_string(counter);
  }

  void onInbound(const std::string& text) {
    auto result = decodeProtocolMessage(text);
    if (auto* failure = std::get_if<ProtocolParseFailure>(&result)) {
      // Nobody is told of an undecodable text except the log. If it was an answer, its command
      // ends by time-out.
      log::debug("RichTextEditorController: failed to decode inbound message: " + failure->error.toString());
      return;
    }
    const auto& message = std::get<ProtocolParseSuccess>(result).message;
    switch (message->kind()) {
      case ProtocolMessageKind::response: {
        auto response = std::static_pointer_cast<const ProtocolResponse>(message);
        auto it = pending.find(response->id());
        // Already timed out, or never ours.
        if (it == pending.end()) return;
        auto shot = it->second;
        // Erased before completing, because complete() resumes the waiting command at once and its
        // caller may send another command or dispose of the controller, both of which change the
        // map. The local pointer keeps the one-shot alive meanwhile.
        pending.erase(it);
        shot->complete(response);
        return;
      }
      case ProtocolMessageKind::event:
        return handleEvent(std::static_pointer_cast<const ProtocolEvent>(message));
      case ProtocolMessageKind::command:
        log::debug("RichTextEditorController: unexpected inbound command " +
                   std::string(static_cast<const ProtocolCommand&>(*message).type()));
        return;
    }
  }

  // The cast is unchecked: the caller must have compared the event's type text with E::kType.
  template <class E>
  static void publish(EventStream<E>& stream, const std::shared_ptr<const ProtocolEvent>& event) {
    stream.add(std::static_pointer_cast<const E>(event));
  }

  void handleEvent(const std::shared_ptr<const ProtocolEvent>& event) {
    // Listeners of the every-event stream run before those of the typed stream, and before the
    // ready wait or the last state is updated.
    events.add(event);
    const std::string_view type = event->type();
    if (type == ReadyEvent::kType) {
      // Commands held back for this event go on inside this call. A repeated ready event changes
      // nothing.
      ready->complete(std::monostate{});
    } else if (type == ChangeEvent::kType) {
      publish(change, event);
    } else if (type == StateChangeEvent::kType) {
      // Stored before publishing, so a listener that asks for lastEditorState() gets the state it
      // is being told about.
      lastState = static_cast<const StateChangeEvent&>(*event).state();
      publish(state, event);
    } else if (type == SelectionChangeEvent::kType) {
      publish(selection, event);
    } else if (type == RequestCloseEvent::kType) {
      publish(requestClose, event);
    } else if (type == RequestEmojiEvent::kType) {
      publish(requestEmoji, event);
    } else if (type == RequestMentionEvent::kType) {
      publish(requestMention, event);
    } else if (type == RequestChannelEvent::kType) {
      publish(requestChannel, event);
    } else if (type == RequestImageEvent::kType) {
      publish(requestImage, event);
    } else if (type == RequestPasteMediaEvent::kType) {
      publish(requestPasteMedia, event);
    }
    // focus, blur, title_focus and title_blur reach only the every-event stream.
  }

  void dispose() {
    if (disposed) return;
    // Set before anything is failed or woken: callers resumed below may issue new commands at
    // once, and those must be refused rather than added to pending.
    disposed = true;
    inbound.cancel();
    // The loop below walks a local map, so nothing the resumed callers do can change it during the
    // walk.
    auto open = std::move(pending);
    pending.clear();
    const auto error = std::make_exception_ptr(
        RichTextEditorException(ProtocolErrorCode::commandFailed, "Controller disposed before response."));
    // A command still inside send() is not waiting yet; it finds its answer already failed when it
    // gets there and throws the same error.
    for (auto& [id, shot] : open) shot->fail(error);
    // Commands still waiting for the ready event learn at once that the controller is gone.
    ready->wakeWaiters();
    change.close();
    state.close();
    events.close();
    selection.close();
    requestClose.close();
    requestEmoji.close();
    requestMention.close();
    requestChannel.close();
    requestImage.close();
    requestPasteMedia.close();
  }

  // Every wait holds `self`, so a controller destroyed meanwhile leaves its commands a live state to end in.
  static QCoro::Task<ResponsePtr> request(std::shared_ptr<Impl> self, std::unique_ptr<ProtocolCommand> command) {
    const std::string type(command->type());
    const std::string timeout = durationText(kTimeout);
    if (self->disposed) throw disposedError();
    // A command issued early is held back, not refused. This wait and the one for the answer each
    // have the full time-out, so such a command may take about twice as long to fail.
    if (!self->ready->isDone()) {
      // A named awaiter: GCC 12 destroys some co_await temporaries twice.
      OneShot<std::monostate>::Wait readyWait{self->ready, self->timers, kTimeout};
      const bool ready = co_await readyWait;
      // Checked before the result, since a wake by dispose() also gives false and would otherwise
      // be reported as an editor that is not ready.
      if (self->disposed) throw disposedError();
      if (!ready)
        throw RichTextEditorException(ProtocolErrorCode::editorNotReady,
                                      "Editor not ready after " + timeout + "; cannot run " + type + ".");
    }
    if (self->disposed) throw disposedError();
    const std::string id = command->id();
    auto answer = std::make_shared<OneShot<ResponsePtr>>();
    // Registered before sending, as the answer may arrive while send() is still suspended. It then
    // completes this one-shot, and the wait below returns without suspending.
    self->pending[id] = answer;
    try {
      std::string text = encodeProtocolMessage(*command);
      co_await self->transport->send(std::move(text));
    } catch (...) {
      // Covers both encoding and sending. Without it the entry would stay in pending, as no later
      // step removes it.
      self->forget(id, answer);
      throw;
    }
    // The deadline runs from the end of the send, not from its start.
    OneShot<ResponsePtr>::Wait answerWait{answer, self->timers, kTimeout};
    const bool answered = co_await answerWait;
    // Matters after a time-out, when the entry is still there; a late answer then finds no entry
    // and is dropped. After a normal answer onInbound has already removed it.
    self->forget(id, answer);
    if (!answered)
      throw RichTextEditorException(ProtocolErrorCode::commandFailed,
                                    "Command " + type + " timed out after " + timeout + ".");
    co_return answer->value();
  }

  void forget(const std::string& id, const std::shared_ptr<OneShot<ResponsePtr>>& answer) {
    auto it = pending.find(id);
    // The pointer is compared too, so an entry registered under the same id by another command
    // stays.
    if (it != pending.end() && it->second == answer) pending.erase(it);
  }

  // Turns the page's refusal into an exception with the page's own code, message and command id.
  // Both casts rely on ok() telling the two response types apart.
  static std::shared_ptr<const ProtocolSuccessResponse> ensureOk(const ResponsePtr& response) {
    if (!response->ok()) {
      const auto& failure = static_cast<const ProtocolFailureResponse&>(*response);
      throw RichTextEditorException(failure.error().code, failure.error().message, failure.id());
    }
    return std::static_pointer_cast<const ProtocolSuccessResponse>(response);
  }

  // For commands whose answer carries nothing of use; ask() is the same for those whose answer is
  // read.
  static QCoro::Task<> run(std::shared_ptr<Impl> self, std::unique_ptr<ProtocolCommand> command) {
    ensureOk(co_await request(self, std::move(command)));
  }

  static QCoro::Task<std::shared_ptr<const ProtocolSuccessResponse>> ask(std::shared_ptr<Impl> self,
                                                                         std::unique_ptr<ProtocolCommand> command) {
    co_return ensureOk(co_await request(self, std::move(command)));
  }

  template <class C, class... Args>
  std::unique_ptr<ProtocolCommand> make(Args&&... args) {
    // Puts a fresh id in front of the command's own arguments, so C needs a constructor that takes
    // the id first.
    return std::make_unique<C>(nextId(C::kType), std::forward<Args>(args)...);
  }
};

RichTextEditorController::RichTextEditorController(RichTextTransport& transport, WakeCallback wake)
    : RichTextEditorController(transport, std::move(wake), Options{}) {}

RichTextEditorController::RichTextEditorController(RichTextTransport& transport, WakeCallback wake, Options options)
    : impl_(std::make_shared<Impl>()) {
  impl_->transport = &transport;
  impl_->wake = std::move(wake);
  impl_->timers = options.timers ? std::move(options.timers) : makeQtEditorTimers();
  impl_->wallClockMicros = options.wallClockMicros ? std::move(options.wallClockMicros) : systemMicros;
  // A strong pointer here would form a cycle: the state owns the subscription, which owns this
  // callback. Locking it for each message keeps the state alive even if a listener destroys the
  // controller during the call.
  std::weak_ptr<Impl> weak = impl_;
  impl_->inbound = transport.inbound().listen(
      [weak](const std::string& text) {
        if (auto self = weak.lock()) self->onInbound(text);
      },
      [](std::exception_ptr error) {
        // The subscription stays open.
        log::debug("RichTextEditorController inbound error: " + log::errorText(error));
      });
}

// Commands under way hold the state themselves, so they can end with an exception after the
// controller is gone.
RichTextEditorController::~RichTextEditorController() { impl_->dispose(); }

// Stays true after disposal; it tells only that the ready event has come.
bool RichTextEditorController::isReady() const { return impl_->ready->isDone(); }
bool RichTextEditorController::isDisposed() const { return impl_->disposed; }
const std::optional<ProtocolEditorState>& RichTextEditorController::lastEditorState() const { return impl_->lastState; }

EventStream<ProtocolEvent>& RichTextEditorController::onEvent() { return impl_->events; }
EventStream<ChangeEvent>& RichTextEditorController::onChange() { return impl_->change; }
EventStream<StateChangeEvent>& RichTextEditorController::onState() { return impl_->state; }
EventStream<SelectionChangeEvent>& RichTextEditorController::onSelectionChange() { return impl_->selection; }
EventStream<RequestCloseEvent>& RichTextEditorController::onRequestClose() { return impl_->requestClose; }
EventStream<RequestEmojiEvent>& RichTextEditorController::onRequestEmoji() { return impl_->requestEmoji; }
EventStream<RequestMentionEvent>& RichTextEditorController::onRequestMention() { return impl_->requestMention; }
EventStream<RequestChannelEvent>& RichTextEditorController::onRequestChannel() { return impl_->requestChannel; }
EventStream<RequestImageEvent>& RichTextEditorController::onRequestImage() { return impl_->requestImage; }
EventStream<RequestPasteMediaEvent>& RichTextEditorController::onRequestPasteMedia() {
  return impl_->requestPasteMedia;
}

// The command and its id are made before run() starts, so ids follow the order of the calls. A
// QCoro task starts at the call, so the command is on its way even if the caller does not await
// the result.
QCoro::Task<> RichTextEditorController::focus() { return Impl::run(impl_, impl_->make<FocusCommand>()); }
QCoro::Task<> RichTextEditorController::blur() { return Impl::run(impl_, impl_->make<BlurCommand>()); }

QCoro::Task<> RichTextEditorController::setSnapshot(RichTextSnapshot snapshot) {
  return Impl::run(impl_, impl_->make<SetSnapshotCommand>(std::move(snapshot)));
}

QCoro::Task<RichTextSnapshot> RichTextEditorController::getSnapshot() {
  // The coroutine goes on through this copy after it suspends, so the controller may be destroyed
  // while the answer is out.
  auto self = impl_;
  auto response = co_await Impl::ask(self, self->make<GetSnapshotCommand>());
  auto snapshot = response->snapshotOrNull();
  // An answer can be ok and still lack the snapshot, which is an error here. getSelection() and
  // getCaretRect() pass a missing value on as an empty optional.
  if (!snapshot)
    throw RichTextEditorException(ProtocolErrorCode::invalidPayload, "get_snapshot response missing snapshot.");
  co_return std::move(*snapshot);
}

QCoro::Task<std::optional<ProtocolSelection>> RichTextEditorController::getSelection() {
  auto self = impl_;
  auto response = co_await Impl::ask(self, self->make<GetSelectionCommand>());
  co_return response->selectionOrNull();
}

QCoro::Task<> RichTextEditorController::setSelection(ProtocolSelection selection) {
  return Impl::run(impl_, impl_->make<SetSelectionCommand>(selection));
}

QCoro::Task<std::optional<ProtocolCaretRect>> RichTextEditorController::getCaretRect() {
  auto self = impl_;
  auto response = co_await Impl::ask(self, self->make<GetCaretRectCommand>());
  co_return response->caretRectOrNull();
}

QCoro::Task<> RichTextEditorController::insertChannel(std::string displayText, std::string id,
                                                      std::optional<ProtocolSelection> selection) {
  // The payload takes id before displayText, the reverse of the parameters. Both are strings, so a
  // swap would compile unnoticed.
  return Impl::run(
      impl_, impl_->make<InsertChannelCommand>(InsertChannelPayload{std::move(id), std::move(displayText), selection}));
}

QCoro::Task<> RichTextEditorController::insertMention(std::string displayText, std::string id, std::string sign,
                                                      std::optional<ProtocolSelection> selection) {
  // The payload's order is id, sign, displayText, unlike the parameters.
  return Impl::run(impl_, impl_->make<InsertMentionCommand>(
                              InsertMentionPayload{std::move(id), std::move(sign), std::move(displayText), selection}));
}

QCoro::Task<> RichTextEditorController::insertEmoji(std::string emojiId) {
  return Impl::run(impl_, impl_->make<InsertEmojiCommand>(std::move(emojiId)));
}

QCoro::Task<> RichTextEditorController::insertImage(std::string src, std::string width, std::string height,
                                                    std::string mimeType, int64_t fileSize,
                                                    std::optional<ProtocolSelection> selection) {
  return Impl::run(
      impl_, impl_->make<InsertImageCommand>(InsertImagePayload{std::move(src), std::move(width), std::move(height),
                                                                std::move(mimeType), fileSize, selection}));
}

QCoro::Task<> RichTextEditorController::insertVideo(std::string src, std::string width, std::string height,
                                                    std::string mimeType, int64_t fileSize,
                                                    std::optional<int64_t> duration,
                                                    std::optional<ProtocolSelection> selection,
                                                    std::optional<std::string> poster) {
  // In the payload poster comes before duration and selection, though it is the last parameter.
  return Impl::run(impl_, impl_->make<InsertVideoCommand>(InsertVideoPayload{
                              std::move(src), std::move(width), std::move(height), std::move(mimeType), fileSize,
                              std::move(poster), duration, selection}));
}

QCoro::Task<> RichTextEditorController::insertDivider(std::optional<ProtocolSelection> selection) {
  return Impl::run(impl_, impl_->make<InsertDividerCommand>(InsertDividerPayload{selection}));
}

QCoro::Task<> RichTextEditorController::openLinkForm() { return Impl::run(impl_, impl_->make<OpenLinkFormCommand>()); }
QCoro::Task<> RichTextEditorController::indent() { return Impl::run(impl_, impl_->make<IndentCommand>()); }
QCoro::Task<> RichTextEditorController::outdent() { return Impl::run(impl_, impl_->make<OutdentCommand>()); }

QCoro::Task<> RichTextEditorController::toggleInlineFormat(ProtocolInlineFormat format) {
  return Impl::run(impl_, impl_->make<ToggleInlineFormatCommand>(format));
}

QCoro::Task<> RichTextEditorController::toggleBlockFormatHeader(ProtocolHeaderLevel level) {
  // The block format commands are built by named factories instead of a constructor, so make()
  // does not fit and the id is drawn here.
  return Impl::run(impl_, std::make_unique<ToggleBlockFormatCommand>(
                              ToggleBlockFormatCommand::header(impl_->nextId(ToggleBlockFormatCommand::kType), level)));
}

QCoro::Task<> RichTextEditorController::toggleBlockFormatList(ProtocolListType type) {
  return Impl::run(impl_, std::make_unique<ToggleBlockFormatCommand>(
                              ToggleBlockFormatCommand::list(impl_->nextId(ToggleBlockFormatCommand::kType), type)));
}

QCoro::Task<> RichTextEditorController::toggleBlockFormatBlockquote() {
  return Impl::run(impl_, std::make_unique<ToggleBlockFormatCommand>(
                              ToggleBlockFormatCommand::blockquote(impl_->nextId(ToggleBlockFormatCommand::kType))));
}

QCoro::Task<> RichTextEditorController::wakeEditingSession(bool keepTitle) {
  auto self = impl_;
  // Goes straight to the callback, without an id, a wait for ready or a time-out. A disposed
  // controller or a missing callback makes it a silent no-op, where the commands throw.
  if (self->disposed || !self->wake) co_return;
  co_await self->wake(keepTitle);
}

QCoro::Task<> RichTextEditorController::dispose() {
  // Runs before the task is returned, so the controller is already disposed of when the caller
  // gets it, awaited or not.
  impl_->dispose();
  co_return;
}

}  // namespace korvella::quill
