// The long article editor's state behind its screen: a required cover and title, a body in the web-page editor
// and an optional topic. A page started from scratch keeps its draft while the user types; "Publish" checks the
// input, keeps the post as its draft and hands it to the circle's publish notifier; leaving asks whether to keep a
// changed edit.
#pragma once

#include <QtQml/qqml.h>
#include <QtQml/QQmlParserStatus>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/circle/src/circle_focus_recovery.h"
#include "app/pages/circle/src/circle_publish_media.h"
#include "app/pages/circle/src/circle_publish_rules.h"
#include "app/pages/richtext/src/rich_text_editor_page.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/drafts/draft_writer.h"
#include "quill_editor/insert/web_rich_text_insert_host.h"
#include "quill_editor/media/media_resource_registry.h"

namespace korvella::circle {

struct RichTextDraftSource;

// As the rich-text toolbar's page, the circle is the channel and the editor's own insert host answers the
// toolbar's buttons.
class CirclePublishRichTextEditor : public app::richtext::RichTextEditorPage,
                                    public QQmlParserStatus,
                                    public quill::InsertHostPickers {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString circleId READ circleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityIdText NOTIFY keyChanged FINAL)
  // The circle, as the toolbar's pickers name the channel.
  Q_PROPERTY(QString channelId READ channelId NOTIFY keyChanged FINAL)
  // Opened with a post: a published one being edited, or the circle's kept draft.
  Q_PROPERTY(bool continuing READ continuing NOTIFY keyChanged FINAL)
  // The editor view's surface (RichTextWebViewSurface) of the current load.
  Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged FINAL)
  // [{id, url, file, thumbnail, localThumbnail, contentType}]; the first is the cover.
  Q_PROPERTY(QVariantList coverList READ coverList NOTIFY editChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY editChanged FINAL)
  Q_PROPERTY(QString topicId READ topicId NOTIFY editChanged FINAL)
  // "#name#" of the chosen topic, empty for none.
  Q_PROPERTY(QString topicLabel READ topicLabel NOTIFY editChanged FINAL)
  Q_PROPERTY(bool isChanged READ isChanged NOTIFY editChanged FINAL)
  Q_PROPERTY(bool canPublish READ canPublish NOTIFY editChanged FINAL)
  Q_PROPERTY(bool webReady READ webReady NOTIFY webChanged FINAL)
  Q_PROPERTY(bool webFailed READ webFailed NOTIFY webChanged FINAL)
  Q_PROPERTY(QVariantList topics READ topics NOTIFY topicsChanged FINAL)
  // A phone's browser: the page switches to its editing layout while the user works in the editor.
  Q_PROPERTY(bool mobile READ mobile WRITE setMobile NOTIFY editingChanged FINAL)
  Q_PROPERTY(bool editing READ editing NOTIFY editingChanged FINAL)
 public:
  explicit CirclePublishRichTextEditor(QObject* parent = nullptr);
  ~CirclePublishRichTextEditor() override;

  void classBegin() override {}
  void componentComplete() override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  // The route's record; tests and the page's route give it.
  void setParam(models::CircleParamBean bean);
  QString circleId() const { return QString::fromStdString(circleId_); }
  QString communityIdText() const { return QString::fromStdString(communityId_); }

  // RichTextEditorPage
  quill::RichTextEditorController* controller() const override { return controller_; }
  QString channelId() const override { return circleId(); }
  std::optional<QString> communityId() const override;
  bool editMode() const override { return false; }
  quill::MediaResourceRegistry* mediaRegistry() const override;
  QString mediaFolder() const override;
  bool titleFocused() const override { return titleFocused_; }
  bool continuing() const { return bool(edited_); }
  QQuickItem* view() const override { return view_; }
  void setView(QQuickItem* view);
  QVariantList coverList() const;
  QString title() const;
  QString topicId() const;
  QString topicLabel() const;
  bool isChanged() const { return steps_.changed; }
  bool canPublish() const { return !covers().empty() && !title().trimmed().isEmpty(); }
  bool webReady() const { return webReady_; }
  bool webFailed() const { return webFailed_; }
  QVariantList topics() const { return choices_.topics(); }
  bool mobile() const { return mobile_; }
  void setMobile(bool on);
  bool editing() const { return editing_; }
  std::string draftKey() const { return mediaDraftKey(circleId_, edited_); }

  // The add tile: one picture becomes the cover.
  Q_INVOKABLE void pickCover();
  Q_INVOKABLE void removeCover();
  // An id among `topics`, or empty for none.
  Q_INVOKABLE void selectTopic(const QString& topicId);
  // The first failing check's warning is shown; true when all pass.
  Q_INVOKABLE bool checkAll(bool isPublish = true);
  // "Publish": presses within 500 ms of one another are one press.
  Q_INVOKABLE void publish();
  // The close button, back or the editor's own close: asks whether to keep a changed edit, else closes.
  Q_INVOKABLE void leave();
  // "retain": keeps the draft and closes when the lengths pass; otherwise the page stays with its warning.
  Q_INVOKABLE void retain();
  // "not retain": removes this edit's draft and closes.
  Q_INVOKABLE void discard();
  // A press in the editor box: body focus is the user's from now on.
  Q_INVOKABLE void touchEditor() { touched_ = true; }
  // Ends editing (the phone's end-editing action): the editor gives up the keyboard until touched again.
  Q_INVOKABLE void unFocus();
  // What the editor page reported; the controller's event stream hands it over.
  void onEvent(const quill::ProtocolEvent& event);
  Q_INVOKABLE void onWebReady();
  Q_INVOKABLE void onWebFailure();
  // While a menu or the keep prompt is open the web view takes no clicks; given back at the latest with the page.
  Q_INVOKABLE void holdPointerGate(bool hold);

  // What the editor reported last; the page's change events and tests hand it over.
  void takeSnapshot(quill::RichTextSnapshot snapshot);
  void setCovers(std::vector<models::AttachmentPtr> list, bool original);
  // The window came back: the focus goes back into the editor the user was working in.
  void recoverWebEditorAfterHostInterrupt();
  FocusRecovery::Actions recoveryActions();
  QCoro::Task<> wakeEditingSession(std::function<void()> done);
  // Gives the publisher the bytes of a picture or video the user put into the body; none for anything else.
  static bl::SourceResolver uploadResolver(std::weak_ptr<RichTextDraftSource> source);
  quill::DraftWriter* draftWriter() const { return writer_.get(); }
  // The timers of the draft writers made from now on; tests hold them to see what only a flush writes.
  static std::function<std::shared_ptr<quill::EditorTimers>()>& draftTimers();
  bool recovering() const { return recovery_.running(); }
  quill::WebRichTextInsertHost* insertHost() const override { return host_.get(); }
  // The caret menu opened for "@" or "#" has closed.
  Q_INVOKABLE void menuClosed() { emit triggerMenuDone(); }

  // InsertHostPickers: the desktop's caret menus.
  QCoro::Task<> openDesktopMemberMenu(quill::WebDesktopMenuPlacement placement,
                                      quill::WebTriggerSource source) override;
  QCoro::Task<> openDesktopChannelMenu(quill::WebDesktopMenuPlacement placement,
                                       quill::WebTriggerSource source) override;
  // The emoji panel at the caret (emojiMenuRequested); the chosen emoji goes in at the caret.
  QCoro::Task<> openDesktopEmojiMenu(quill::WebDesktopMenuPlacement placement,
                                     std::function<QCoro::Task<>(QString)> insert) override;
  // The emoji panel closed: the chosen emoji's name, empty when dismissed.
  Q_INVOKABLE void emojiMenuClosed(const QString& name) { emit emojiMenuDone(name); }
  // The phone's sheets: the page opens its member or channel sheet (mentionSheetRequested) and hands the picks
  // back through finishMentionSheet.
  QCoro::Task<std::vector<quill::PickedMention>> pickMentions() override;
  QCoro::Task<std::vector<quill::PickedChannel>> pickChannels() override;
  // The sheet closed: its picks [{shown, markup}] in order, none when dismissed.
  Q_INVOKABLE void finishMentionSheet(const QVariantList& picks) { emit mentionSheetDone(picks); }
  std::optional<QString> roleDisplayText(const QString& roleId) override;

 signals:
  void keyChanged();
  void viewChanged();
  void editChanged();
  void editingChanged();
  void webChanged();
  void topicsChanged();
  void warned(const QString& text);
  void draftDialogRequested();
  // The page pops itself; `published` after a hand-over.
  void closeRequested(bool published);
  // A caret menu for "@" (members and roles) or "#" (channels): the trigger source, the menu's top-left in window
  // coordinates, the editor's width; answered by `menuClosed`.
  void triggerMenuRequested(const QString& trigger, QObject* source, qreal x, qreal y, qreal editorWidth);
  void triggerMenuDone();
  // "@" (members and roles) or "#" (channels) typed in a phone's body.
  void mentionSheetRequested(const QString& trigger);
  void mentionSheetDone(const QVariantList& picks);
  // The body's emoji action on the desktop: the panel's top-left in window coordinates.
  void emojiMenuRequested(qreal x, qreal y);
  void emojiMenuDone(const QString& name);

 private:
  const std::vector<models::AttachmentPtr>& covers() const;
  void start();
  void warn(const QString& text);
  void markChanged();
  void writeDraft();
  // The body as stored: tokens back to file paths. Nothing when a source cannot be mapped (the user is told).
  std::optional<models::RichTextDelta> currentBody(bool toast);
  QCoro::Task<> restore();
  void applyBody(models::RichTextDelta delta, std::optional<QString> title);
  void pushPending();
  std::optional<quill::RichTextSnapshot> toWebSnapshot(const models::RichTextDelta& delta,
                                                       const std::optional<QString>& title);
  void onControllerReady(quill::RichTextEditorController& controller);
  void setEditing(bool on);
  void setTitleFocused(bool focused);
  QCoro::Task<bool> saveDraft();
  QCoro::Task<> pick();
  QCoro::Task<> publishing();
  QCoro::Task<> retaining();
  QCoro::Task<> insertPickedMedia();
  QCoro::Task<QVariantList> askMentionSheet(QString trigger);
  QCoro::Task<> openMenu(QString trigger, quill::WebDesktopMenuPlacement placement, quill::WebTriggerSource source);

  QString pageKey_;
  std::string circleId_, communityId_;
  models::CircleParamBean param_;
  models::PostPtr edited_;
  std::shared_ptr<RichTextDraftSource> source_;
  CircleTopicChoices choices_;
  std::optional<models::RichTextDelta> pendingBody_;
  std::optional<QString> pendingTitle_;
  bool complete_ = false;
  bool firstRun_ = true;
  bool webReady_ = false;
  bool webFailed_ = false;
  bool touched_ = false;
  bool mobile_ = false;
  bool editing_ = false;
  bool titleFocused_ = false;
  int gateHolds_ = 0;
  // One emoji request answers the panel's pick: presses while it is open would insert the pick again.
  bool emojiMenuWaiting_ = false;
  PostEditorSteps steps_;
  QPointer<QQuickItem> view_;
  quill::RichTextEditorController* controller_ = nullptr;
  std::unique_ptr<quill::WebRichTextInsertHost> host_;
  std::shared_ptr<quill::DraftWriter> writer_;
  quill::EventStream<quill::ChangeEvent>::Subscription changeSubscription_;
  quill::EventStream<quill::ProtocolEvent>::Subscription eventSubscription_;
  quill::EventStream<quill::RequestCloseEvent>::Subscription requestCloseSubscription_;
  // The body's own emoji, member, channel and image actions.
  quill::EventStream<quill::RequestEmojiEvent>::Subscription emojiSubscription_;
  quill::EventStream<quill::RequestMentionEvent>::Subscription mentionSubscription_;
  quill::EventStream<quill::RequestChannelEvent>::Subscription channelSubscription_;
  quill::EventStream<quill::RequestImageEvent>::Subscription imageSubscription_;
  std::vector<QMetaObject::Connection> viewConnections_;
  // Last, so that it goes first: its pending steps call into the members above.
  FocusRecovery recovery_;
};

}  // namespace korvella::circle
