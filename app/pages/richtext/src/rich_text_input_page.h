// The rich-text composer of one conversation: the page state owns what lives as long as the composer (the draft
// and its coalescing writer, the wiring of each load of the editor page, the title-focus flag), and the toolbar
// state under it owns the insert host (unless the page brings its own), the focus bookkeeping of its controls and
// the send. QML lays them out.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickItem>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/drafts/composer_draft.h"
#include "quill_editor/drafts/draft_writer.h"
#include "quill_editor/host/web_view_failure.h"
#include "quill_editor/insert/web_rich_text_insert_host.h"
#include "quill_editor/media/media_resource_registry.h"
#include "app/pages/richtext/src/rich_text_editor_page.h"
#include "app/pages/richtext/src/rich_text_send.h"

namespace korvella::app::richtext {

struct DraftSource;

class RichTextInputPageState : public RichTextEditorPage, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  // Each input is the route's while a route page key is set.
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString communityId READ communityIdText WRITE setCommunityId NOTIFY inputsChanged FINAL)
  // The message being edited ("" for a new one) and the document to start from (JSON text, "" for the draft).
  Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString content READ content WRITE setContent NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool landscape MEMBER landscape_ NOTIFY inputsChanged FINAL)
  // Shown as the "/rich-text-input" route: the route page's key, whose location and extra give the inputs.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY inputsChanged FINAL)
  // The editor view's surface (RichTextWebViewSurface) of the current load.
  Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged FINAL)
  Q_PROPERTY(bool editMode READ editMode NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool webReady READ webReady NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool webFailed READ webFailed NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool retryOffered READ retryOffered NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool runtimeMissing READ runtimeMissing NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool controllerKnown READ controllerKnown NOTIFY controllerChanged FINAL)
  Q_PROPERTY(bool titleFocused READ titleFocused NOTIFY titleFocusedChanged FINAL)
  // The stored draft or the given document has been read (and put into the page once it is ready).
  Q_PROPERTY(bool draftLoaded READ draftLoaded NOTIFY stateChanged FINAL)

 public:
  explicit RichTextInputPageState(QObject* parent = nullptr);
  ~RichTextInputPageState() override;

  void classBegin() override {}
  void componentComplete() override;

  void setChannelId(const QString& id);
  QString communityIdText() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString messageId() const { return messageId_; }
  void setMessageId(const QString& id);
  QString content() const { return content_; }
  void setContent(const QString& content);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QQuickItem* view() const override { return view_; }
  void setView(QQuickItem* view);
  bool editMode() const override { return !messageId_.isEmpty(); }
  bool shouldSaveDraft() const { return messageId_.isEmpty(); }
  bool webReady() const { return webReady_; }
  bool webFailed() const { return webFailed_ && failure_.has_value(); }
  QString failureText() const;
  bool retryOffered() const;
  bool runtimeMissing() const;
  bool controllerKnown() const { return controller_ != nullptr; }
  bool titleFocused() const override { return titleFocused_; }
  bool draftLoaded() const { return draftLoaded_; }

  QString channelId() const override { return channelId_; }
  std::optional<QString> communityId() const override;
  QString draftKey() const { return QStringLiteral("rt-") + channelId_; }
  quill::RichTextEditorController* controller() const override { return controller_; }
  quill::MediaResourceRegistry* mediaRegistry() const override { return registry_; }
  QString mediaFolder() const override;
  // The conversation secret of an encrypted direct message; none elsewhere. Never logged.
  std::optional<QString> base64Key() const;
  const std::optional<quill::RichTextSnapshot>& latestSnapshot() const;
  quill::DraftWriter* draftWriter() const { return writer_.get(); }

  // "Retry" of the failure view: the view is made again, which starts a new load.
  Q_INVOKABLE void retry();
  // The page's own close: the draft is stored first, then `closeRequested`.
  Q_INVOKABLE void requestClose();
  // Called by the page's QML for the view's reports.
  Q_INVOKABLE void onWebReady();
  Q_INVOKABLE void onWebFailure(const QString& stage);
  Q_INVOKABLE void onWebError(const QString& message);

 signals:
  void viewChanged();
  void stateChanged();
  // Hide the bottom panel, or pop the route.
  void closeRequested();

 private:
  void onControllerReady(quill::RichTextEditorController& controller);
  void onMediaRegistryReady(quill::MediaResourceRegistry& registry);
  void bindDraftMedia();
  void onEvent(const quill::ProtocolEvent& event);
  void setTitleFocused(bool focused);
  void writeDraft();
  QCoro::Task<> flushDraftThen(std::function<void()> action);
  QCoro::Task<> loadDraft();
  void markDraftLoaded();
  QCoro::Task<> guardedRestore(QCoro::Task<> restore, const char* what);
  std::optional<models::RichTextContent> givenContent() const;

  QString channelId_, communityId_, messageId_, content_, pageKey_;
  bool landscape_ = true;
  bool complete_ = false;
  QPointer<QQuickItem> view_;
  quill::RichTextEditorController* controller_ = nullptr;
  quill::MediaResourceRegistry* registry_ = nullptr;
  bool webReady_ = false;
  bool webFailed_ = false;
  std::optional<quill::RichTextWebViewFailure> failure_;
  bool titleFocused_ = false;
  bool draftLoaded_ = false;
  std::shared_ptr<DraftSource> source_;
  std::shared_ptr<quill::DraftWriter> writer_;
  std::unique_ptr<quill::ComposerDraftStore> store_;
  std::unique_ptr<quill::RichTextComposerDraft> draft_;
  quill::EventStream<quill::ChangeEvent>::Subscription changeSubscription_;
  quill::EventStream<quill::ProtocolEvent>::Subscription eventSubscription_;
  quill::EventStream<quill::RequestCloseEvent>::Subscription requestCloseSubscription_;
  GlobalEventSubscription exitChannelSubscription_;
  std::vector<QMetaObject::Connection> viewConnections_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class WebRichTextToolbarState : public QObject, public quill::InsertHostPickers {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::app::richtext::RichTextEditorPage* page READ page WRITE setPage NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY controlsChanged FINAL)
  Q_PROPERTY(bool desktop MEMBER desktop_ NOTIFY controlsChanged FINAL)
  // [{name, enabled}] in row order.
  Q_PROPERTY(QVariantList controls READ controls NOTIFY controlsChanged FINAL)
  Q_PROPERTY(bool enabled READ enabled NOTIFY controlsChanged FINAL)
  Q_PROPERTY(bool canSend READ canSend NOTIFY controlsChanged FINAL)
  Q_PROPERTY(bool documentEmpty READ documentEmpty NOTIFY controlsChanged FINAL)
  Q_PROPERTY(bool webContentFocused READ webContentFocused NOTIFY controlsChanged FINAL)
  Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged FINAL)
  // Mobile layouts: what the area under the row holds ("unknown", "keyboard", "fontStyle", "emoji", "image",
  // "more", "mention", "channel"), whether it is shown and how tall it is: the keyboard's height, the last one
  // seen while it is hidden, else a default.
  Q_PROPERTY(QString currentItem READ currentItem NOTIFY currentItemChanged FINAL)
  Q_PROPERTY(bool panelAreaShown READ panelAreaShown NOTIFY currentItemChanged FINAL)
  Q_PROPERTY(double panelHeight READ panelHeight NOTIFY currentItemChanged FINAL)
  // The platform's software keyboard, from the page.
  Q_PROPERTY(bool keyboardVisible READ keyboardVisible WRITE setKeyboardVisible NOTIFY currentItemChanged FINAL)
  Q_PROPERTY(double keyboardInset READ keyboardInset WRITE setKeyboardInset NOTIFY currentItemChanged FINAL)

 public:
  explicit WebRichTextToolbarState(QObject* parent = nullptr);
  ~WebRichTextToolbarState() override;

  RichTextEditorPage* page() const { return page_; }
  void setPage(RichTextEditorPage* page);
  bool disabled() const { return disabled_; }
  void setDisabled(bool disabled);
  QVariantList controls() const;
  bool enabled() const { return webContentFocused_ && !disabled_; }
  bool canSend() const { return !disabled_ && !documentEmpty_; }
  bool documentEmpty() const { return documentEmpty_; }
  bool webContentFocused() const { return webContentFocused_; }
  bool sending() const { return sending_; }
  // The page's own host, else the toolbar's.
  quill::WebRichTextInsertHost* insertHost() const;
  QString currentItem() const { return toolbarItemName(current_); }
  bool panelAreaShown() const { return !desktop_ && toolbarPanelAreaShown(current_, keyboardVisible_); }
  double panelHeight() const;
  bool keyboardVisible() const { return keyboardVisible_; }
  void setKeyboardVisible(bool visible);
  double keyboardInset() const { return keyboardInset_; }
  void setKeyboardInset(double inset);

  // A panel's button of the mobile row: that panel in the keyboard's place, or back to the keyboard.
  Q_INVOKABLE void togglePanel(const QString& item);
  // The format panel's heading, body, list or quote choice: the keyboard comes back, the panel goes.
  Q_INVOKABLE void claimWebContentFocus();

  Q_INVOKABLE void mention();
  Q_INVOKABLE void channel();
  // The desktop's file dialog; on mobile layouts the media panel under the row.
  Q_INVOKABLE void image();
  // What the phone layout's media picker handed over goes in at the caret; `original`: sent without shrinking.
  Q_INVOKABLE void insertPicked(const QStringList& paths, bool original);
  Q_INVOKABLE void insertEmoji(const QString& name);
  // The phone layout's paragraph and "more" actions: indent (or outdent) the caret's line, a divider, the link form.
  Q_INVOKABLE void indent(bool in);
  Q_INVOKABLE void divider();
  Q_INVOKABLE void link();
  // Takes the keyboard from the page (the circle post editor's "Complete").
  Q_INVOKABLE void unFocus();
  Q_INVOKABLE void send();
  // Edit mode's cancel: the panel hides, nothing else changes.
  Q_INVOKABLE void cancelEdit();
  // The caret menu opened for the insert host has closed.
  Q_INVOKABLE void menuClosed();
  // A phone sheet closed: [{shown, markup}] as ticked, empty when it was dismissed.
  Q_INVOKABLE void sheetClosed(const QVariantList& picks);
  Q_INVOKABLE void syncWebContentFocusFromHost();
  Q_INVOKABLE void applyTitleFocusSideEffects();

  // The send of the toolbar: document, media check, the message store, then the tidying up.
  QCoro::Task<> btnTap();

  // InsertHostPickers
  QCoro::Task<> openDesktopMemberMenu(quill::WebDesktopMenuPlacement placement,
                                      quill::WebTriggerSource source) override;
  QCoro::Task<> openDesktopChannelMenu(quill::WebDesktopMenuPlacement placement,
                                       quill::WebTriggerSource source) override;
  QCoro::Task<> openDesktopEmojiMenu(quill::WebDesktopMenuPlacement placement,
                                     std::function<QCoro::Task<>(QString emojiId)> insert) override;
  QCoro::Task<std::vector<quill::PickedMention>> pickMentions() override;
  QCoro::Task<std::vector<quill::PickedChannel>> pickChannels() override;
  std::optional<QString> roleDisplayText(const QString& roleId) override;

 signals:
  void pageChanged();
  void controlsChanged();
  void sendingChanged();
  void currentItemChanged();
  // A caret menu for "@" or "#": the trigger source, the menu's top-left in window coordinates, the editor width.
  void triggerMenuRequested(const QString& trigger, QObject* source, qreal x, qreal y, qreal editorWidth);
  void triggerMenuDone();
  // The phone layout's picker for "@" (members and roles) or "#" (channels); answered by `sheetClosed`.
  void sheetRequested(const QString& trigger);
  void sheetDone(const QVariantList& picks);
  void closeRequested();

 private:
  void bindController();
  QCoro::Task<> openMenu(QString trigger, quill::WebDesktopMenuPlacement placement, quill::WebTriggerSource source);
  QCoro::Task<QVariantList> openSheet(QString trigger);
  void setDocumentEmpty(bool empty);
  // The item under the row; the keyboard focuses the page, a panel or a picker takes the keyboard from it.
  void setCurrent(ToolbarItem item);
  void blurPage();
  // The page holds the keyboard: on a phone, the panel standing in its place gives way.
  void keyboardBack();
  // One editor command, then the keyboard back in the page; a failure leaves the document as it was, with nothing to
  // tell the user.
  void runCommand(std::function<QCoro::Task<>(quill::RichTextEditorController&)> command);
  void runPicker(ToolbarItem item, std::function<QCoro::Task<>(quill::WebRichTextInsertHost&)> request);

  QPointer<RichTextEditorPage> page_;
  // Made only for a page without a host of its own.
  std::unique_ptr<quill::WebRichTextInsertHost> host_;
  quill::RichTextEditorController* bound_ = nullptr;
  quill::EventStream<quill::ProtocolEvent>::Subscription editorEventSubscription_;
  bool disabled_ = true;
  bool desktop_ = true;
  bool documentEmpty_ = true;
  bool webContentFocused_ = true;
  bool sending_ = false;
  ToolbarItem current_ = ToolbarItem::unknown;
  bool keyboardVisible_ = false;
  double keyboardInset_ = 0;
  std::optional<double> lastKeyboardHeight_;
  int restoringFocus_ = 0;  // focus restores of the toolbar's own still running
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::richtext
