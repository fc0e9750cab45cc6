#include "quill_editor/view/rich_text_web_view_spare.h"

#include <utility>

namespace korvella::quill {

RichTextWebViewSpare& RichTextWebViewSpare::instance() {
  // Never destroyed: it only points at objects the window owns.
  static auto* spare = new RichTextWebViewSpare;
  return *spare;
}

void RichTextWebViewSpare::prepare(QQuickWindow* window, const QString& key, RichTextWebViewEnvironment environment,
                                   RichTextWebViewParams params, bool darkTheme) {
  if (!window || !window->contentItem()) return;
  if (state_ && holder_ && window_ == window && key_ == key) return;
  drop();
  window_ = window;
  key_ = key;
  ready_ = false;
  // Drawn at no opacity and taking no input, under everything, but part of the window so the page loads and runs
  // as a shown one does (a hidden page's timers are slowed).
  auto* holder = new QQuickItem(window->contentItem());
  holder->setObjectName(QStringLiteral("richTextSpareHolder"));
  holder->setOpacity(0);
  holder->setEnabled(false);
  holder->setZ(-1e6);
  holder->setSize(window->contentItem()->size());
  holder_ = holder;
  auto* state = new RichTextWebViewState(std::move(environment), holder);
  state_ = state;
  params.onControllerReady = {};
  params.onMediaRegistryReady = {};
  params.onError = {};
  params.onReady = [this, state] {
    if (state_ == state) ready_ = true;
  };
  // A spare that failed is no use: the next opening loads its own view and shows that one's failure.
  params.onFailure = [this, state](const RichTextWebViewFailure&) {
    if (state_ == state) drop();
  };
  state->setSurfaceHolder(holder);
  state->start(std::move(params), darkTheme);
}

bool RichTextWebViewSpare::ready(QQuickWindow* window, const QString& key) const {
  return ready_ && state_ && holder_ && window && window_ == window && key_ == key &&
         state_->lifecycle() == RichTextWebViewLifecycle::ready && state_->controller();
}

std::unique_ptr<RichTextWebViewState> RichTextWebViewSpare::take(QQuickWindow* window, const QString& key) {
  if (!ready(window, key)) return nullptr;
  std::unique_ptr<RichTextWebViewState> state(state_.data());
  state->setParent(nullptr);
  state_ = nullptr;
  ready_ = false;
  if (holder_) holder_->deleteLater();
  holder_ = nullptr;
  return state;
}

void RichTextWebViewSpare::drop() {
  ready_ = false;
  state_ = nullptr;
  // The state goes with its holder; later so that a callback of the state may ask for this.
  if (QQuickItem* holder = std::exchange(holder_, nullptr)) {
    holder->setParentItem(nullptr);
    holder->deleteLater();
  }
}

}  // namespace korvella::quill
