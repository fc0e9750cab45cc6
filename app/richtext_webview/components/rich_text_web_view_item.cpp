/*
 * Hosts one editor state and connects it to QML: properties go in as a parameter set, and the
 * state's changes come back as stateChanged. The state does not exist until componentComplete,
 * which takes a preloaded one or builds and starts its own; setters called earlier only store
 * values that are read then. On destruction the state is disposed, and a replacement spare may be
 * scheduled on the window the item last belonged to.
 */
#include "app/richtext_webview/components/rich_text_web_view_item.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>

#include "app/inlines/emojis.h"
#include "app/richtext_webview/host/rich_text_browser_loader.h"
#include "extensions/src/logger.h"
#include "quill_editor/runtime/runtime_assets.h"
#include "quill_editor/view/rich_text_web_view_spare.h"

namespace korvella::app {

namespace {

// A QML string property has no unset value, so an empty string stands for "not given".
std::optional<QString> unlessEmpty(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The built-in set as the page's definitions; a picture the program does not carry is left out, since a missing one
// would make every load copy the editor's cache afresh.
std::vector<quill::RichTextEmojiDefinition> builtInEmojiDefinitions() {
  std::vector<quill::RichTextEmojiDefinition> out;
  for (const QString& name : inlines::Emojis::instance().allList()) {
    const QString key = QStringLiteral("korvella/") + inlines::Emojis::getAssetPath(name);
    // The existence test needs the ":/" resource prefix, but the page's definition gets the key
    // without it.
    if (QFile::exists(QStringLiteral(":/") + key)) out.push_back({name, key});
  }
  return out;
}

}  // namespace

RichTextWebViewItem::RichTextWebViewItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemIsFocusScope, true);
  // A rebuild with new values reaches the state as a parameter change.
  connect(this, &RichTextWebViewItem::paramsChanged, this, [this] {
    if (state_) state_->setParams(params());
  });
}

RichTextWebViewItem::~RichTextWebViewItem() {
  // The state is disposed but not released here, because leaveSpare still reads its engine.
  if (state_) state_->dispose();
  leaveSpare();
}

// Any override in the environment rules spares out, since leaveSpare prepares them with nothing
// but an engine and the shared browser.
bool RichTextWebViewItem::spareAllowed() const {
  const auto& e = environment;
  // Desktop layouts only: a mobile page takes the browser's phone identity at its load, which may change after.
  return keepSpare_ && useDesktopLayout_ && !e.engine && !e.browser && e.cacheFolder.isEmpty() && e.mediaFolder.isEmpty() && !e.assets &&
         !e.timers && !e.hostFactory && !e.gate;
}

QString RichTextWebViewItem::spareKey(const QQmlEngine* engine, bool desktopLayout, bool builtInEmoji) {
  // The flags print as 1 or 0, so a desktop view without built-in emoji ends in "/1/0".
  return QStringLiteral("%1/%2/%3").arg(quintptr(engine)).arg(desktopLayout).arg(builtInEmoji);
}

void RichTextWebViewItem::leaveSpare() {
  // Without a state the item was never completed; a null window_ means it never had a window or
  // that window is gone.
  if (!state_ || !spareAllowed() || !window_) return;
  QQmlEngine* engine = state_->engine();
  if (!engine) return;
  quill::RichTextWebViewParams p = params();
  quill::RichTextWebViewEnvironment env;
  env.engine = engine;
  env.browser = loadRichTextBrowser();
  // After this view's teardown, which the loader may be in the middle of.
  QTimer::singleShot(0, window_.data(),
                     [window = window_, key = spareKey(engine, useDesktopLayout_, builtInEmoji_), env = std::move(env),
                      p = std::move(p), dark = darkTheme_, engine = QPointer<QQmlEngine>(engine)] {
                       // The window is the timer's context, so its destruction cancels the call;
                       // the engine has no such tie and is checked through a QPointer.
                       if (window && engine) quill::RichTextWebViewSpare::instance().prepare(window, key, env, p, dark);
                     });
}

void RichTextWebViewItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  // Leaving a scene reports a null window. Skipping it keeps the last real one, which the
  // destructor needs.
  if (change == ItemSceneChange && value.window) window_ = value.window;
}

void RichTextWebViewItem::setShellBackgroundColor(const QColor& color) {
  if (color == shellBackgroundColor_) return;
  shellBackgroundColor_ = color;
  emit paramsChanged();
}

// The theme is not part of the parameters: it has its own signal and goes to the state directly.
void RichTextWebViewItem::setDarkTheme(bool dark) {
  if (dark == darkTheme_) return;
  darkTheme_ = dark;
  emit darkThemeChanged();
  if (state_) state_->setDarkTheme(dark);
}

quill::RichTextWebViewParams RichTextWebViewItem::params() {
  quill::RichTextWebViewParams p;
  p.onControllerReady = [this](quill::RichTextEditorController& controller) {
    if (onControllerReady) onControllerReady(controller);
  };
  p.onMediaRegistryReady = [this](quill::MediaResourceRegistry& registry) {
    if (onMediaRegistryReady) onMediaRegistryReady(registry);
  };
  p.onReady = [this] { emit ready(); };
  p.onError = [this](const QString& message) {
    log::debug("RichTextWebView: " + message.toStdString());
    emit error(message);
  };
  p.onFailure = [this](const quill::RichTextWebViewFailure& f) { emit failure(quill::stageName(f.stage)); };
  p.shellBackgroundColor = shellBackgroundColor_.rgba();
  p.titlePlaceholder = unlessEmpty(titlePlaceholder_);
  p.placeholder = unlessEmpty(placeholder_);
  p.useDesktopLayout = useDesktopLayout_;
  p.visibleInsertActions = visibleInsertActions_;
  p.showCloseButton = showCloseButton_;
  if (builtInEmoji_) {
    // Built on the first call that wants built-in emoji, then reused for the life of the program,
    // so the resource checks run once.
    static const std::vector<quill::RichTextEmojiDefinition> definitions = builtInEmojiDefinitions();
    p.emojiDefinitions = definitions;
  }
  return p;
}

void RichTextWebViewItem::componentComplete() {
  QQuickItem::componentComplete();
  quill::ensureRuntimeAssets();
  // A copy is filled in and the member stays as given: spareAllowed reads the member, and an
  // engine or browser set there would refuse every spare.
  quill::RichTextWebViewEnvironment env = environment;
  if (!env.engine) env.engine = qmlEngine(this);
  // The browser engine comes with the first editor view.
  if (!env.browser) env.browser = loadRichTextBrowser();
  if (spareAllowed()) {
    state_ =
        quill::RichTextWebViewSpare::instance().take(window(), spareKey(env.engine, useDesktopLayout_, builtInEmoji_));
    openedOnSpare_ = state_ != nullptr;
  }
  // Covers both a view that may not use spares and a take that found none for this key.
  if (!state_) state_ = std::make_unique<quill::RichTextWebViewState>(std::move(env));
  // Connected before start, so changes made while starting already reach QML.
  connect(state_.get(), &quill::RichTextWebViewState::changed, this, &RichTextWebViewItem::stateChanged);
  state_->setSurfaceHolder(this);
  if (openedOnSpare_) {
    // Loaded and ready already: only what may differ from the spare's values is told.
    state_->setParams(params());
    state_->setDarkTheme(darkTheme_);
  } else {
    state_->start(params(), darkTheme_);
  }
  // The getters returned their defaults until state_ was set, and a spare that was ready
  // beforehand may have nothing new to report.
  emit stateChanged();
}

void RichTextWebViewItem::retry() {
  if (state_) state_->retry();
}

}  // namespace korvella::app
