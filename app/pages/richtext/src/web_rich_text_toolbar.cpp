#include <QtCore/QPointer>

#include <qcoro/qcorosignal.h>

#include "app/components/design/src/form_rules.h"
#include "app/components/im/input/src/composer_session.h"
#include "app/components/im/input/src/desktop_trigger_selector.h"
#include "app/components/im/input/src/mobile_input_bar.h"
#include "app/components/im/input/src/web_trigger_source_adapter.h"
#include "app/pages/richtext/src/rich_text_input_page.h"
#include "app/pages/richtext/src/rich_text_send.h"
#include "app/utils/post/file_picking.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/send/rich_text_send.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "kvl_design/src/host/ui_host.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"

namespace korvella::app::richtext {
namespace {

// The loading overlay of one send, hidden on every way out.
struct SendingOverlay {
  SendingOverlay() {
    if (auto* host = design::UiHost::instance()) host->showLoading(l10n::tr().richTextSending());
  }
  ~SendingOverlay() { hide(); }
  void hide() {
    if (std::exchange(shown, false))
      if (auto* host = design::UiHost::instance()) host->hideLoading();
  }
  bool shown = true;
};

}  // namespace

// The desktop row on a desktop platform outside a mobile browser; every other case has the mobile row.
WebRichTextToolbarState::WebRichTextToolbarState(QObject* parent)
    : QObject(parent), desktop_(router::platform().desktop && !components::FormRules::mobileBrowser()) {}

WebRichTextToolbarState::~WebRichTextToolbarState() {
  *alive_ = false;
  editorEventSubscription_.cancel();
  if (host_) host_->dispose();
}

void WebRichTextToolbarState::setPage(RichTextEditorPage* page) {
  if (page == page_) return;
  if (page_) disconnect(page_, nullptr, this, nullptr);
  page_ = page;
  if (page_) {
    connect(page_, &RichTextEditorPage::controllerChanged, this, &WebRichTextToolbarState::bindController);
    connect(page_, &RichTextEditorPage::bodyFocused, this, &WebRichTextToolbarState::syncWebContentFocusFromHost);
    connect(page_, &RichTextEditorPage::titleFocusedChanged, this,
            &WebRichTextToolbarState::applyTitleFocusSideEffects);
    connect(page_, &RichTextEditorPage::inputsChanged, this, &WebRichTextToolbarState::controlsChanged);
    connect(page_, &RichTextEditorPage::documentReplaced, this, &WebRichTextToolbarState::setDocumentEmpty);
  }
  emit pageChanged();
  bindController();
}

void WebRichTextToolbarState::setDisabled(bool disabled) {
  if (disabled == disabled_) return;
  disabled_ = disabled;
  emit controlsChanged();
}

void WebRichTextToolbarState::setDocumentEmpty(bool empty) {
  if (empty == documentEmpty_) return;
  documentEmpty_ = empty;
  emit controlsChanged();
}

void WebRichTextToolbarState::bindController() {
  quill::RichTextEditorController* controller = page_ ? page_->controller() : nullptr;
  // A page with a host of its own has bound it already; the toolbar only goes through it.
  const bool pageHost = page_ && page_->insertHost();
  if (host_) host_->setMediaRegistry(page_ ? page_->mediaRegistry() : nullptr);
  if (controller == bound_) return;
  // The old editor is unbound: until the host reports otherwise the document counts as empty.
  editorEventSubscription_.cancel();
  bound_ = controller;
  setDocumentEmpty(true);
  if (!controller || pageHost) {
    if (host_) host_->dispose();
    host_.reset();
  }
  if (!controller) return;
  if (pageHost) {
    // Nothing to make: the page's host already answers this controller.
  } else if (!host_) {
    quill::WebRichTextInsertHost::Options options;
    options.channelId = page_->channelId();
    options.communityId = page_->communityId();
    options.desktop = desktop_;
    options.mounted = [alive = alive_] { return *alive; };
    options.pickers = this;
    options.webView = page_->view();
    options.mediaFolder = page_->mediaFolder();
    options.onDocumentEmptyChanged = [this, alive = alive_](bool empty) {
      if (*alive) setDocumentEmpty(empty);
    };
    host_ = std::make_unique<quill::WebRichTextInsertHost>(std::move(options));
    host_->setMediaRegistry(page_->mediaRegistry());
    host_->attach(*controller);
  } else {
    host_->setMediaRegistry(page_->mediaRegistry());
    host_->rebind(*controller);
  }
  editorEventSubscription_ = controller->onEvent().listen([this](const std::shared_ptr<const quill::ProtocolEvent>& e) {
    if (dynamic_cast<const quill::FocusEvent*>(e.get())) syncWebContentFocusFromHost();
  });
}

quill::WebRichTextInsertHost* WebRichTextToolbarState::insertHost() const {
  if (page_ && page_->insertHost()) return page_->insertHost();
  return host_.get();
}

QVariantList WebRichTextToolbarState::controls() const {
  ToolbarInputs in;
  in.desktop = desktop_;
  in.hasCommunity = page_ && page_->communityId().has_value();
  in.editMode = page_ && page_->editMode();
  in.disabled = disabled_;
  in.webContentFocused = webContentFocused_;
  in.documentEmpty = documentEmpty_;
  QVariantList out;
  for (const ToolbarControl& c : richTextToolbarControls(in))
    out << QVariantMap{{QStringLiteral("name"), c.name}, {QStringLiteral("enabled"), c.enabled}};
  return out;
}

void WebRichTextToolbarState::syncWebContentFocusFromHost() {
  // The body took the keyboard: whatever panel stood in its place gives way (not to the focus the toolbar itself
  // is bringing back, which may still report after a panel was opened).
  if (restoringFocus_ == 0) keyboardBack();
  if (webContentFocused_) return;
  webContentFocused_ = true;
  emit controlsChanged();
}

void WebRichTextToolbarState::keyboardBack() {
  if (desktop_ || current_ == ToolbarItem::keyboard) return;
  current_ = ToolbarItem::keyboard;
  emit currentItemChanged();
}

void WebRichTextToolbarState::applyTitleFocusSideEffects() {
  const bool content = !(page_ && page_->titleFocused());
  if (content == webContentFocused_) return;
  webContentFocused_ = content;
  emit controlsChanged();
}

double WebRichTextToolbarState::panelHeight() const {
  return im::mobileEmojiPanelHeight(keyboardVisible_ ? std::optional<double>() : lastKeyboardHeight_, keyboardInset_);
}

void WebRichTextToolbarState::setKeyboardVisible(bool visible) {
  if (visible == keyboardVisible_) return;
  keyboardVisible_ = visible;
  // The keyboard came up by itself: it is what the area holds; gone while it was the item, the area empties.
  if (visible && current_ == ToolbarItem::unknown) current_ = ToolbarItem::keyboard;
  if (!visible && current_ == ToolbarItem::keyboard) current_ = ToolbarItem::unknown;
  emit currentItemChanged();
}

void WebRichTextToolbarState::setKeyboardInset(double inset) {
  if (inset == keyboardInset_) return;
  keyboardInset_ = inset;
  if (inset > 0) lastKeyboardHeight_ = inset;
  emit currentItemChanged();
}

void WebRichTextToolbarState::setCurrent(ToolbarItem item) {
  const ToolbarItem before = std::exchange(current_, item);
  if (before != item) emit currentItemChanged();
  if (!page_ || !page_->controller() || desktop_) return;
  if (item == ToolbarItem::keyboard) {
    if (!insertHost()) return;
    runDetached([](QPointer<WebRichTextToolbarState> self) -> QCoro::Task<> {
      ++self->restoringFocus_;
      try {
        co_await self->insertHost()->restoreEditorFocus();
      } catch (const std::exception& e) {
        log::info(std::string("RichTextToolbar: the editor did not take the focus: ") + e.what());
      }
      if (!self) co_return;
      --self->restoringFocus_;
      // A panel opened while the focus was coming back: the page lets go of the keyboard again.
      if (self->current_ != ToolbarItem::keyboard && self->current_ != ToolbarItem::unknown) self->blurPage();
    }(this));
    return;
  }
  if (item == ToolbarItem::unknown && before == ToolbarItem::unknown) return;
  // A panel or a picker: the page lets go of the keyboard, so the panel stands in its place.
  blurPage();
}

void WebRichTextToolbarState::blurPage() {
  auto* controller = page_ ? page_->controller() : nullptr;
  if (!controller) return;
  runDetached([](quill::RichTextEditorController* c) -> QCoro::Task<> {
    try {
      co_await c->blur();
    } catch (const std::exception& e) {
      log::info(std::string("RichTextToolbar: the page kept the keyboard: ") + e.what());
    }
  }(controller));
}

void WebRichTextToolbarState::togglePanel(const QString& item) {
  if (!enabled() || desktop_) return;
  const ToolbarItem tapped = toolbarItemNamed(item);
  if (tapped == ToolbarItem::unknown || tapped == ToolbarItem::keyboard) return;
  // The media panel only for a channel that takes attachments (the check explains a refusal).
  if (tapped == ToolbarItem::image && current_ != ToolbarItem::image && page_ &&
      !post::checkCanAttachFiles(page_->channelId().toStdString()))
    return;
  setCurrent(toggledToolbarItem(current_, tapped));
}

void WebRichTextToolbarState::claimWebContentFocus() {
  syncWebContentFocusFromHost();
  if (!desktop_) setCurrent(ToolbarItem::keyboard);
}

void WebRichTextToolbarState::mention() {
  if (insertHost() && enabled()) runPicker(ToolbarItem::mention, [](quill::WebRichTextInsertHost& h) { return h.requestMention(); });
}

void WebRichTextToolbarState::channel() {
  if (insertHost() && enabled() && page_ && page_->communityId())
    runPicker(ToolbarItem::channel, [](quill::WebRichTextInsertHost& h) { return h.requestChannel(); });
}

void WebRichTextToolbarState::runPicker(ToolbarItem item,
                                        std::function<QCoro::Task<>(quill::WebRichTextInsertHost&)> request) {
  // On mobile layouts the picker's sheet stands in the keyboard's place until it is done.
  if (!desktop_) setCurrent(item);
  runDetached([](QPointer<WebRichTextToolbarState> self, ToolbarItem picker,
                 std::function<QCoro::Task<>(quill::WebRichTextInsertHost&)> run) -> QCoro::Task<> {
    co_await run(*self->insertHost());
    if (self && !self->desktop_ && self->current_ == picker) self->setCurrent(ToolbarItem::keyboard);
  }(this, item, std::move(request)));
}

void WebRichTextToolbarState::image() {
  if (!insertHost() || !enabled() || !page_) return;
  if (!desktop_) {
    togglePanel(QStringLiteral("image"));
    return;
  }
  runDetached([](QPointer<WebRichTextToolbarState> self, std::string channel) -> QCoro::Task<> {
    // The dialog's own failures as much as a picked file that cannot be read end in the toast.
    try {
      const std::vector<bl::PickedFile> files = co_await post::pickFiles(channel, post::PickFileType::media, true);
      if (!self || !self->insertHost() || files.empty()) co_return;
      QStringList paths;
      for (const auto& f : files) paths << f.path;
      // Picked on the desktop: sent as chosen, without the phone's size limit.
      co_await self->insertHost()->insertMedias(paths, true);
    } catch (...) {
      log::warning("WebRichTextInsertHost: desktop media insert failed: " + log::errorText(std::current_exception()) +
                   "\n");
      if (auto* toast = design::Toast::instance()) toast->error(l10n::tr().failedToOpenFile());
    }
  }(this, page_->channelId().toStdString()));
}

void WebRichTextToolbarState::insertPicked(const QStringList& paths, bool original) {
  if (!insertHost() || paths.isEmpty()) return;
  runDetached([](QPointer<WebRichTextToolbarState> self, QStringList files, bool keep) -> QCoro::Task<> {
    try {
      co_await self->insertHost()->insertMedias(files, keep);
      // Back to typing where the media went in.
      if (self && !self->desktop_) self->setCurrent(ToolbarItem::keyboard);
    } catch (...) {
      log::warning("WebRichTextInsertHost: picked media insert failed: " + log::errorText(std::current_exception()) +
                   "\n");
      if (auto* toast = design::Toast::instance()) toast->error(l10n::tr().failedToOpenFile());
    }
  }(this, paths, original));
}

void WebRichTextToolbarState::insertEmoji(const QString& name) {
  if (insertHost() && enabled()) runDetached(insertHost()->insertEmoji(name));
}

void WebRichTextToolbarState::runCommand(std::function<QCoro::Task<>(quill::RichTextEditorController&)> command) {
  auto* controller = page_ ? page_->controller() : nullptr;
  if (!controller) return;
  runDetached([](QPointer<WebRichTextToolbarState> self, quill::RichTextEditorController* c,
                 std::function<QCoro::Task<>(quill::RichTextEditorController&)> run) -> QCoro::Task<> {
    try {
      co_await run(*c);
      co_await c->focus();
      // The page's own report of this focus is set aside while a focus hand-back of the toolbar's is still running,
      // so the command gives the keyboard back itself.
      if (self) self->keyboardBack();
    } catch (const std::exception& e) {
      log::info(std::string("RichTextToolbar: a command failed: ") + e.what());
    }
  }(QPointer<WebRichTextToolbarState>(this), controller, std::move(command)));
}

void WebRichTextToolbarState::indent(bool in) {
  if (!enabled() || !page_) return;
  runCommand([in](quill::RichTextEditorController& c) { return in ? c.indent() : c.outdent(); });
}

void WebRichTextToolbarState::divider() {
  if (!enabled() || !page_) return;
  runCommand([](quill::RichTextEditorController& c) { return c.insertDivider(); });
}

void WebRichTextToolbarState::link() {
  if (!enabled() || !page_) return;
  runCommand([](quill::RichTextEditorController& c) { return c.openLinkForm(); });
}

void WebRichTextToolbarState::unFocus() { blurPage(); }

void WebRichTextToolbarState::cancelEdit() { emit closeRequested(); }

void WebRichTextToolbarState::send() {
  if (!canSend() || sending_) return;
  runDetached([](QPointer<WebRichTextToolbarState> self) -> QCoro::Task<> {
    try {
      co_await self->btnTap();
    } catch (...) {
      // Upload, network and service failures: the composer keeps its document and its draft.
      log::warning("WebRichTextToolbar: send failed: " + log::errorText(std::current_exception()) + "\n");
    }
    if (self) {
      self->sending_ = false;
      emit self->sendingChanged();
    }
  }(this));
  sending_ = true;
  emit sendingChanged();
}

QCoro::Task<> WebRichTextToolbarState::btnTap() {
  // Only the chat composer sends; the article editor's row ends in "Complete".
  QPointer<RichTextInputPageState> page = qobject_cast<RichTextInputPageState*>(page_.data());
  if (!page || !page->controller()) co_return;
  const auto alive = alive_;
  quill::RichTextEditorController* controller = page->controller();
  quill::MediaResourceRegistry* registry = page->mediaRegistry();
  const QString channelId = page->channelId();
  const QString draftKey = page->draftKey();
  const std::optional<int64_t> messageId =
      page->editMode() ? std::optional(page->messageId().toLongLong()) : std::nullopt;
  // The media check and the resolver share one view of where local media may come from.
  auto media = std::make_shared<RichTextSendMedia>(registry, page->mediaFolder());
  SendingOverlay overlay;
  try {
    const quill::RichTextSnapshot snapshot = co_await controller->getSnapshot();
    if (!*alive || !page) co_return;
    quill::TokenToPathResolver lookup;
    if (registry) lookup = [registry](const QString& token) { return registry->pathForToken(token); };
    const models::RichTextDelta delta = quill::snapshotToDelta(snapshot, lookup);
    if (!media->localMediaFilesExist(delta)) {
      if (auto* toast = design::Toast::instance()) toast->error(l10n::tr().failedToOpenFile());
      co_return;
    }
    bl::RichTextSendArgs args;
    if (const auto title = snapshot.title()) args.title = QString::fromStdString(*title).trimmed().toStdString();
    args.editMessageId = messageId;
    args.base64Key = page->base64Key();
    args.resolveLocalFile = [media](QString address) -> QCoro::Task<std::optional<bl::PickedFile>> {
      co_return media->fileForUpload(address);
    };
    auto* root = provider::Container::root();
    if (!root) co_return;
    co_await bl::sendRichTextMessage(*root, channelId.toStdString(), delta, std::move(args));
    GlobalEventRequestJumpToMessageId jump;
    jump.channelId = channelId.toStdString();
    GlobalEvents::instance().fire(std::move(jump));
    quill::RichTextDraftWriters::cancelPending(draftKey);
    const QStringList tokens = localMediaTokensInDelta(delta);
    // An edit leaves the conversation's unsent draft alone: it is another text.
    if (!messageId) runDetached(root->notifier(bl::draftProvider(draftKey.toStdString())).remove());
    if (!tokens.isEmpty() && registry) runDetached(registry->deleteTokens(draftKey, tokens));
    if (!*alive || !page) co_return;
    emit closeRequested();
    // Empty when it is shown again. The panel is gone already, and a page closed meanwhile may never answer:
    // the overlay does not wait for it.
    overlay.hide();
    if (*alive && page && page->controller() == controller)
      co_await controller->setSnapshot(quill::deltaToSnapshot(quill::emptyRichTextDelta(), QString()));
  } catch (const bl::MessageContentOverLimitException& e) {
    log::info("WebRichTextToolbar: the content is " + std::to_string(e.length) + " characters, over " +
              std::to_string(e.limit) + "\n");
    if (auto* toast = design::Toast::instance()) toast->info(l10n::tr().composerOverLimit());
  } catch (const quill::RichTextMediaMappingException&) {
    if (auto* toast = design::Toast::instance()) toast->error(l10n::tr().failedToOpenFile());
  }
}

QCoro::Task<> WebRichTextToolbarState::openMenu(QString trigger, quill::WebDesktopMenuPlacement placement,
                                                quill::WebTriggerSource source) {
  const auto alive = alive_;
  QPointer<im::WebTriggerSourceAdapter> adapter = new im::WebTriggerSourceAdapter(std::move(source), this);
  const qreal width = placement.editorSize ? placement.editorSize->width() : -1;
  emit triggerMenuRequested(trigger, adapter.data(), placement.offset.x(), placement.offset.y(), width);
  co_await qCoro(this, &WebRichTextToolbarState::triggerMenuDone);
  if (*alive && adapter) adapter->deleteLater();
}

QCoro::Task<> WebRichTextToolbarState::openDesktopMemberMenu(quill::WebDesktopMenuPlacement placement,
                                                             quill::WebTriggerSource source) {
  co_await openMenu(QStringLiteral("@"), placement, std::move(source));
}

QCoro::Task<> WebRichTextToolbarState::openDesktopChannelMenu(quill::WebDesktopMenuPlacement placement,
                                                              quill::WebTriggerSource source) {
  co_await openMenu(QStringLiteral("#"), placement, std::move(source));
}

// The desktop row's emoji button is the input's emoji popover, which inserts through `insertEmoji`.
QCoro::Task<> WebRichTextToolbarState::openDesktopEmojiMenu(quill::WebDesktopMenuPlacement,
                                                            std::function<QCoro::Task<>(QString)>) {
  co_return;
}

QCoro::Task<QVariantList> WebRichTextToolbarState::openSheet(QString trigger) {
  emit sheetRequested(trigger);
  co_return co_await qCoro(this, &WebRichTextToolbarState::sheetDone);
}

// The sheets hand over what the message input would insert: "@Name" with "@{!id}" or "@{&id}", "#name" with
// "${#id}".
QCoro::Task<std::vector<quill::PickedMention>> WebRichTextToolbarState::pickMentions() {
  std::vector<quill::PickedMention> out;
  for (const QVariant& pick : co_await openSheet(QStringLiteral("@"))) {
    const QVariantMap m = pick.toMap();
    const auto target = im::pickedTarget(m.value(QStringLiteral("markup")).toString());
    if (!target || (target->kind != QLatin1Char('!') && target->kind != QLatin1Char('&'))) continue;
    QString shown = m.value(QStringLiteral("shown")).toString();
    if (shown.startsWith(QLatin1Char('@'))) shown.remove(0, 1);
    out.push_back({target->id, shown, QString(target->kind)});
  }
  co_return out;
}

QCoro::Task<std::vector<quill::PickedChannel>> WebRichTextToolbarState::pickChannels() {
  std::vector<quill::PickedChannel> out;
  for (const QVariant& pick : co_await openSheet(QStringLiteral("#"))) {
    const QVariantMap m = pick.toMap();
    const auto target = im::pickedTarget(m.value(QStringLiteral("markup")).toString());
    if (!target || target->kind != QLatin1Char('#')) continue;
    QString name = m.value(QStringLiteral("shown")).toString();
    if (name.startsWith(QLatin1Char('#'))) name.remove(0, 1);
    out.push_back({target->id, name});
  }
  co_return out;
}

void WebRichTextToolbarState::sheetClosed(const QVariantList& picks) { emit sheetDone(picks); }

std::optional<QString> WebRichTextToolbarState::roleDisplayText(const QString& roleId) {
  if (page_ && page_->communityId() == roleId) return l10n::tr().everyone();
  // A stored role or a group chat's own everyone role, by the name members see.
  if (const models::RolePtr role = bl::getRole(roleId.toStdString())) {
    QString shown = bl::showName(*role);
    if (!shown.isEmpty()) return shown;
  }
  return std::nullopt;
}

void WebRichTextToolbarState::menuClosed() { emit triggerMenuDone(); }

}  // namespace korvella::app::richtext
