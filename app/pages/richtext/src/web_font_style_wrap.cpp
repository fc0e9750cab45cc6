/*
 * Maps the editor's reported formats to the panel's highlights and sends the panel's choices back
 * as toggle commands. Paragraph choices go through enqueue into a queue that drain empties one
 * step at a time, while inline toggles go straight to the controller. A heading or body choice is
 * laid over the last report by display until its step ends or a newer choice replaces it. Waiting
 * coroutines reach the shared State through weak pointers, and work queued for an earlier
 * controller is recognised by its generation number.
 */
#include "app/pages/richtext/src/web_font_style_wrap.h"

#include <deque>
#include <utility>

#include "extensions/src/detached_task.h"

namespace korvella::app::richtext {

namespace {

using quill::RichTextEditorController;

quill::ProtocolHeaderLevel protocolLevel(MobileHeaderLevel level) {
  switch (level) {
    case MobileHeaderLevel::h1:
      return quill::ProtocolHeaderLevel::h1;
    case MobileHeaderLevel::h2:
      return quill::ProtocolHeaderLevel::h2;
    case MobileHeaderLevel::h3:
      break;
  }
  return quill::ProtocolHeaderLevel::h3;
}

quill::ProtocolListType protocolList(MobileListType type) {
  return type == MobileListType::ordered ? quill::ProtocolListType::ordered : quill::ProtocolListType::bullet;
}

quill::ProtocolInlineFormat protocolInline(MobileInlineFormat format) {
  switch (format) {
    case MobileInlineFormat::bold:
      return quill::ProtocolInlineFormat::bold;
    case MobileInlineFormat::italic:
      return quill::ProtocolInlineFormat::italic;
    case MobileInlineFormat::underline:
      break;
  }
  return quill::ProtocolInlineFormat::underline;
}

// One chain of paragraph commands; a new controller starts a new one, so nothing waits behind the old page.
struct CommandQueue {
  std::deque<std::function<QCoro::Task<>()>> steps;
  bool running = false;
};

// The queue is held by value, so a chain in progress keeps its own queue after setController has
// put a new one in the state.
QCoro::Task<> drain(std::shared_ptr<CommandQueue> queue) {
  queue->running = true;
  while (!queue->steps.empty()) {
    // Kept in a local until the wait ends: the step is a coroutine lambda and reads its captures
    // from this object while it runs. It leaves the queue first because new steps may be appended
    // meanwhile.
    auto step = std::move(queue->steps.front());
    queue->steps.pop_front();
    co_await step();
  }
  queue->running = false;
}

}  // namespace

MobileFormatPanelState panelStateOf(const std::optional<quill::ProtocolEditorState>& state) {
  MobileFormatPanelState out;
  if (!state) return out;
  const quill::ProtocolEditorFormats& f = state->formats;
  out.bold = f.bold;
  out.italic = f.italic;
  out.underline = f.underline;
  out.blockquote = f.blockquote;
  if (f.header) {
    switch (*f.header) {
      case quill::ProtocolHeaderLevel::h1:
        out.header = MobileHeaderLevel::h1;
        break;
      case quill::ProtocolHeaderLevel::h2:
        out.header = MobileHeaderLevel::h2;
        break;
      case quill::ProtocolHeaderLevel::h3:
        out.header = MobileHeaderLevel::h3;
        break;
    }
  }
  if (f.list) out.list = *f.list == quill::ProtocolListType::ordered ? MobileListType::ordered : MobileListType::bullet;
  return out;
}

// Held by a shared pointer so that a coroutine still waiting when the panel goes away can find
// that out through its weak pointer. At most one of pendingHeader and bodyPending is set, since
// each choice clears the other.
struct WebFontStyleWrap::State {
  Callbacks callbacks;
  RichTextEditorController* controller = nullptr;
  quill::EventStream<quill::StateChangeEvent>::Subscription subscription;
  MobileFormatPanelState current;
  std::shared_ptr<CommandQueue> queue = std::make_shared<CommandQueue>();
  int inFlight = 0;
  // Goes up with each controller change and at destruction. The pointer alone would not do, as a
  // new controller can get the address of an old one.
  int generation = 0;
  std::optional<MobileHeaderLevel> pendingHeader;
  // Only the pointer's identity counts, not the number in it. After quick taps on h1, h2, h1 the
  // first h1 step finds a different token and leaves the last choice's highlight alone.
  std::shared_ptr<int> headerToken;
  bool bodyPending = false;
  std::shared_ptr<int> bodyToken;

  bool isCurrent(int gen, RichTextEditorController* c) const { return generation == gen && controller == c; }
  void changed() const {
    if (callbacks.changed) callbacks.changed();
  }
  void claimFocus() const {
    if (callbacks.claimFocus) callbacks.claimFocus();
  }
  // The editor's state as last reported, or what is shown while the page has reported none.
  MobileFormatPanelState editorState() const {
    return controller && controller->lastEditorState() ? panelStateOf(controller->lastEditorState()) : current;
  }
  MobileFormatPanelState display() const {
    MobileFormatPanelState shown = current;
    if (bodyPending || pendingHeader) {
      // With a list reported and h2 pending this shows h2 without list or quote; pending body text
      // shows none of the three. Bold, italic and underline still come from the last report.
      shown.header = bodyPending ? std::nullopt : pendingHeader;
      shown.list.reset();
      shown.blockquote = false;
    }
    return shown;
  }
  void refreshFromController() { current = panelStateOf(controller ? controller->lastEditorState() : std::nullopt); }
  void clearPending() {
    pendingHeader.reset();
    headerToken.reset();
    bodyPending = false;
    bodyToken.reset();
  }
};

namespace {

using State = WebFontStyleWrap::State;

// Runs `command` in its turn while the editor is still the one it was queued for; `after` runs once it ended,
// either way. Failures are not shown and do not stop later commands.
void enqueue(const std::shared_ptr<State>& s, std::function<QCoro::Task<>()> command, std::function<void()> after) {
  const int gen = s->generation;
  RichTextEditorController* controller = s->controller;
  // Counted before the step can run, because selectHeader reads it to learn that the reported
  // format may still change.
  ++s->inFlight;
  std::weak_ptr<State> weak = s;
  s->queue->steps.push_back(
      [weak, gen, controller, command = std::move(command), after = std::move(after)]() -> QCoro::Task<> {
        if (auto live = weak.lock(); live && live->isCurrent(gen, controller)) {
          try {
            co_await command();
          } catch (const std::exception&) {
          }
        }
        // setController has put the count back to 0, so a step of an older generation must not
        // lower it: that would give -1. The state is locked anew because the lock held during the
        // command has been released.
        if (auto live = weak.lock(); live && live->generation == gen) {
          --live->inFlight;
          if (after) after();
        }
      });
  // drain sets running before its first wait, and a QCoro task starts at once, so a later call
  // only appends to the chain.
  if (!s->queue->running) runDetached(drain(s->queue));
}

}  // namespace

WebFontStyleWrap::WebFontStyleWrap(Callbacks callbacks) : state_(std::make_shared<State>()) {
  state_->callbacks = std::move(callbacks);
}

WebFontStyleWrap::~WebFontStyleWrap() {
  // A running step may hold the state longer than this object lives; the new generation keeps it
  // from calling back once its command ends.
  ++state_->generation;
  state_->subscription.cancel();
}

void WebFontStyleWrap::setController(RichTextEditorController* controller) {
  State& s = *state_;
  if (controller == s.controller) return;
  s.subscription.cancel();
  ++s.generation;
  s.queue = std::make_shared<CommandQueue>();
  s.clearPending();
  s.inFlight = 0;
  s.controller = controller;
  s.refreshFromController();
  if (controller) {
    std::weak_ptr<State> weak = state_;
    const int gen = s.generation;
    s.subscription = controller->onState().listen(
        [weak, gen, controller](const std::shared_ptr<const quill::StateChangeEvent>& event) {
          auto live = weak.lock();
          if (!live || !live->isCurrent(gen, controller) || !event) return;
          // Only the reported part changes; a pending heading or body choice stays on display.
          live->current = panelStateOf(event->state());
          live->changed();
        });
  }
  s.changed();
}

MobileFormatPanelState WebFontStyleWrap::displayState() const { return state_->display(); }

int WebFontStyleWrap::inFlight() const { return state_->inFlight; }

QCoro::Task<> WebFontStyleWrap::toggleInline(MobileInlineFormat format) {
  std::weak_ptr<State> weak = state_;
  const int gen = state_->generation;
  RichTextEditorController* controller = state_->controller;
  if (!controller) co_return;
  // Past this wait the object may be gone, so the rest works from locals and asks the weak pointer
  // again.
  if (state_->callbacks.waitForBlur) co_await state_->callbacks.waitForBlur();
  auto live = weak.lock();
  if (!live || !live->isCurrent(gen, controller)) co_return;
  try {
    co_await controller->toggleInlineFormat(protocolInline(format));
  } catch (const std::exception&) {
    // The highlight follows the page's next report either way.
  }
}

void WebFontStyleWrap::selectHeader(MobileHeaderLevel level) {
  const std::shared_ptr<State>& s = state_;
  // A repeat of the pending level is dropped. While commands are in flight the report cannot
  // settle the question: with h1 reported and a body clear queued, a tap on h1 must still queue,
  // as the heading will be gone by its turn.
  if (s->controller && level != s->pendingHeader && (s->inFlight > 0 || s->editorState().header != level)) {
    auto token = std::make_shared<int>(0);
    s->pendingHeader = level;
    s->headerToken = token;
    s->bodyPending = false;
    s->bodyToken.reset();
    s->changed();
    std::weak_ptr<State> weak = s;
    RichTextEditorController* controller = s->controller;
    enqueue(
        s,
        [weak, controller, level]() -> QCoro::Task<> {
          auto live = weak.lock();
          // Read again in its turn: an earlier command may have made it this heading already.
          if (live && live->editorState().header != level)
            co_await controller->toggleBlockFormatHeader(protocolLevel(level));
        },
        [weak, token] {
          auto live = weak.lock();
          if (!live || live->headerToken != token) return;
          // The report is taken in before the choice is dropped, so the highlight does not fall
          // back to an older state in between.
          live->refreshFromController();
          live->pendingHeader.reset();
          live->headerToken.reset();
          live->changed();
        });
  }
  s->claimFocus();
}

void WebFontStyleWrap::selectBody() {
  const std::shared_ptr<State>& s = state_;
  if (s->controller && !s->bodyPending) {
    auto token = std::make_shared<int>(0);
    s->bodyPending = true;
    s->bodyToken = token;
    s->pendingHeader.reset();
    s->headerToken.reset();
    s->changed();
    std::weak_ptr<State> weak = s;
    RichTextEditorController* controller = s->controller;
    const int gen = s->generation;
    // Each format goes by toggling it again, header first, then list, then quote.
    enqueue(
        s,
        [weak, controller, gen]() -> QCoro::Task<> {
          auto live = weak.lock();
          if (!live) co_return;
          // Read once for all three toggles. With h2 and a quote it sends the heading toggle,
          // skips the list and then sends the quote toggle.
          const MobileFormatPanelState at = live->editorState();
          const auto stillCurrent = [&weak, controller, gen] {
            auto l = weak.lock();
            return l && l->isCurrent(gen, controller);
          };
          if (at.header) {
            co_await controller->toggleBlockFormatHeader(protocolLevel(*at.header));
            // The controller may have been replaced during the wait, and the next toggle would go
            // through the old pointer.
            if (!stillCurrent()) co_return;
          }
          if (at.list) {
            co_await controller->toggleBlockFormatList(protocolList(*at.list));
            if (!stillCurrent()) co_return;
          }
          if (at.blockquote) co_await controller->toggleBlockFormatBlockquote();
        },
        [weak, token] {
          auto live = weak.lock();
          if (!live || live->bodyToken != token) return;
          live->refreshFromController();
          live->bodyPending = false;
          live->bodyToken.reset();
          live->changed();
        });
  }
  s->claimFocus();
}

void WebFontStyleWrap::toggleList(MobileListType type) {
  const std::shared_ptr<State>& s = state_;
  if (s->controller) {
    // Drops the tokens too, so a heading or body step still in the queue runs but its ending
    // leaves the display alone. The list highlight itself waits for the editor's report.
    s->clearPending();
    s->changed();
    RichTextEditorController* controller = s->controller;
    enqueue(s, [controller, type]() { return controller->toggleBlockFormatList(protocolList(type)); }, {});
  }
  s->claimFocus();
}

void WebFontStyleWrap::toggleBlockquote() {
  const std::shared_ptr<State>& s = state_;
  if (s->controller) {
    s->clearPending();
    s->changed();
    RichTextEditorController* controller = s->controller;
    enqueue(s, [controller]() { return controller->toggleBlockFormatBlockquote(); }, {});
  }
  s->claimFocus();
}

WebFontStyleWrapState::WebFontStyleWrapState(QObject* parent)
    : QObject(parent),
      wrap_({[this] { emit focusClaimRequested(); },
             // The panel's buttons never take the keyboard from the page: nothing to wait for.
             []() -> QCoro::Task<> { co_return; }, [this] { emit shownChanged(); }}) {}

void WebFontStyleWrapState::setPage(RichTextEditorPage* page) {
  if (page == page_) return;
  disconnect(controllerConnection_);
  page_ = page;
  wrap_.setController(page ? page->controller() : nullptr);
  if (page)
    controllerConnection_ = connect(page, &RichTextEditorPage::controllerChanged, this,
                                    [this] { wrap_.setController(page_ ? page_->controller() : nullptr); });
  emit pageChanged();
}

int WebFontStyleWrapState::header() const {
  const auto level = wrap_.displayState().header;
  // Relies on the enum order: h1 is 0 and becomes 1, h3 becomes 3, and 0 is left for no heading.
  return level ? int(*level) + 1 : 0;
}

QString WebFontStyleWrapState::list() const {
  const auto type = wrap_.displayState().list;
  if (!type) return {};
  return *type == MobileListType::ordered ? QStringLiteral("ordered") : QStringLiteral("bullet");
}

void WebFontStyleWrapState::toggleInline(const QString& format) {
  // A name that matches neither test counts as bold.
  const MobileInlineFormat f = format == QLatin1String("italic")      ? MobileInlineFormat::italic
                               : format == QLatin1String("underline") ? MobileInlineFormat::underline
                                                                      : MobileInlineFormat::bold;
  runDetached(wrap_.toggleInline(f));
}

void WebFontStyleWrapState::selectHeader(int level) {
  // Keeps the cast within the enum: 1 to 3 become 0 to 2, the reverse of header().
  if (level < 1 || level > 3) return;
  wrap_.selectHeader(static_cast<MobileHeaderLevel>(level - 1));
}

void WebFontStyleWrapState::selectBody() { wrap_.selectBody(); }

void WebFontStyleWrapState::toggleList(const QString& type) {
  wrap_.toggleList(type == QLatin1String("ordered") ? MobileListType::ordered : MobileListType::bullet);
}

void WebFontStyleWrapState::toggleBlockquote() { wrap_.toggleBlockquote(); }

}  // namespace korvella::app::richtext
