// What one composer holds beyond its text field: the reply target and the
// edit of an own message (with the field's text set aside meanwhile), the
// channel's draft (restored before input is taken, written coalesced), the
// slow-mode gate and the send through the channel's message store.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/components/im/input/components/slash_command_editing_controller.h"
#include "app/components/im/input/src/mention_text.h"
#include "business_layer/src/global_events/global_events.h"
#include "provider/src/provider.h"

namespace korvella::im {

// The name a mention's sign shows for a member ("!"), role ("&") or channel as the client knows them; empty when
// unknown. Members are read through `container`.
QString knownMentionName(provider::Container* container, QChar kind, const QString& id);

class ComposerSession : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  Q_PROPERTY(QQuickItem* editor READ editor WRITE setEditor NOTIFY editorChanged)
  // The draft has been put into the field; input is taken from then on.
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  // The channel's community ("" for direct messages and group chats).
  Q_PROPERTY(QString communityId READ communityId NOTIFY readyChanged)
  // The channel keeps an unsent rich-text draft (the bottom panel's).
  Q_PROPERTY(bool richTextDraft READ richTextDraft NOTIFY richTextDraftChanged)
  Q_PROPERTY(bool replying READ replying NOTIFY barChanged)
  Q_PROPERTY(bool editing READ editing NOTIFY barChanged)
  Q_PROPERTY(QString barMessageId READ barMessageId NOTIFY barChanged)
  Q_PROPERTY(QString replyAuthorId READ replyAuthorId NOTIFY barChanged)
  Q_PROPERTY(QString replyAuthorName READ replyAuthorName NOTIFY barChanged)
  // "Community #channel" for a message that came from another community's channel.
  Q_PROPERTY(QString replyOrigin READ replyOrigin NOTIFY barChanged)
  Q_PROPERTY(QString replyExcerpt READ replyExcerpt NOTIFY barChanged)
  Q_PROPERTY(bool maySend READ maySend NOTIFY gateChanged)
  Q_PROPERTY(bool slowMode READ slowMode NOTIFY gateChanged)
  Q_PROPERTY(QString hint READ hint NOTIFY gateChanged)
  // The trigger being typed before the caret ("@", "#" or "") and the text after it.
  Q_PROPERTY(QString trigger READ trigger NOTIFY matchChanged)
  Q_PROPERTY(QString query READ query NOTIFY matchChanged)
  // The shown position of the trigger character (-1 without a match).
  Q_PROPERTY(int triggerPosition READ triggerPosition NOTIFY matchChanged)
  // A bot command is being filled in (its chips are in the field).
  Q_PROPERTY(bool slashDrafting READ slashDrafting NOTIFY slashChanged)
  Q_PROPERTY(int slashSelectedOption READ slashSelectedOption NOTIFY slashChanged)
  // The option panel: "/name", each option ({name, required, description, choices (names), look}),
  // the open choice list (-1: none), the last failed check's message.
  Q_PROPERTY(QString slashCommandName READ slashCommandName NOTIFY slashChanged)
  Q_PROPERTY(QVariantList slashOptions READ slashOptions NOTIFY slashChanged)
  Q_PROPERTY(int slashChoiceIndex READ slashChoiceIndex NOTIFY slashChanged)
  Q_PROPERTY(double slashChoiceListHeight READ slashChoiceListHeight NOTIFY slashChanged)
  Q_PROPERTY(QString slashError READ slashError NOTIFY slashChanged)

 public:
  explicit ComposerSession(QObject* parent = nullptr);
  ~ComposerSession() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QQuickItem* editor() const { return editor_; }
  void setEditor(QQuickItem* editor);

  bool ready() const { return ready_; }
  QString communityId() const;
  bool richTextDraft() const { return richTextDraft_; }
  bool replying() const { return reply_.has_value(); }
  bool editing() const { return !reply_ && editingId_.has_value(); }
  QString barMessageId() const;
  QString replyAuthorId() const { return reply_ ? reply_->first : QString(); }
  QString replyAuthorName() const { return replyAuthorName_; }
  QString replyOrigin() const { return replyOrigin_; }
  QString replyExcerpt() const { return replyExcerpt_; }
  bool maySend() const { return maySend_; }
  bool slowMode() const { return slowMode_; }
  QString hint() const { return hint_; }

  QString trigger() const { return match_ && !dismissed_ ? QString(match_->trigger) : QString(); }
  QString query() const { return match_ && !dismissed_ ? match_->query : QString(); }
  int triggerPosition() const { return match_ && !dismissed_ ? match_->start : -1; }

  // The field as the message carries it: mentions in their markup.
  Q_INVOKABLE QString fieldMarkup();
  // Stored markup (a draft, a message being edited) as the whole field, the caret at its end; a slash
  // command being filled in ends. Mentions of roles and channels no longer known are dropped.
  Q_INVOKABLE void setMarkupText(const QString& markup);
  // A picked mention in place of the active trigger, else at the caret.
  Q_INVOKABLE void insertMention(const QString& shown, const QString& markup);
  // The tool bar: "@" or "#" at the caret (the picker opens on it), an emoji as "[name]".
  Q_INVOKABLE void insertTriggerChar(const QString& trigger);
  Q_INVOKABLE void insertEmoji(const QString& name);
  // The "/" list's pick of a slash command: the typed "/..." becomes its chips.
  Q_INVOKABLE void insertSlashCommand(QObject* commandList);
  // A pick of another kind opens the command; the field empties.
  Q_INVOKABLE void openPickedCommand(QObject* commandList);
  bool slashDrafting() const { return slash_.drafting(); }
  int slashSelectedOption() const { return slash_.selectedIndex().value_or(-1); }
  SlashCommandEditingController& slashController() { return slash_; }
  QString slashCommandName() const;
  QVariantList slashOptions() const;
  int slashChoiceIndex() const { return choiceIndex_.value_or(-1); }
  double slashChoiceListHeight() const;
  QString slashError() const { return slashError_; }
  // A chip tapped: the caret to the end of its value; its choices open, if it has any.
  Q_INVOKABLE void slashMoveToOption(int index);
  Q_INVOKABLE void slashPickChoice(int index);
  // The panel's close: the command and its text go.
  Q_INVOKABLE void slashClose();
  // Runs a bot command in this channel: the interaction goes to the bot's
  // service, the user sees a local-only notice of it at once.
  void sendCommand(const models::BotCommand& command, std::optional<std::vector<models::InteractionDataOption>> options);
  // Escape: the trigger's list closes until the match changes.
  Q_INVOKABLE void dismissTrigger();
  // Backspace right behind a mention removes it whole; false when there is none.
  Q_INVOKABLE bool deleteMentionBefore(int caret);
  // Where Left (-1) or Right (+1) takes the caret over a mention; -1: no mention there.
  Q_INVOKABLE int stepOverMention(int caret, int direction);

  // Sends the field's text: a new message, or the new text of the edited one.
  Q_INVOKABLE void send(const QString& text);
  // A community emoji goes alone as a sticker message; the field, the draft and an edit stay as they are.
  Q_INVOKABLE void sendCustomEmoji(const QString& image);
  // The emoji panel's manage tab: the community's settings dialog on its emoji management page.
  Q_INVOKABLE void openStickerManagement() const;
  // The bar's close: a reply is dropped with the field and the draft; an
  // edit gives the field its earlier text back.
  Q_INVOKABLE void closeBar();
  Q_INVOKABLE void requestFocus();
  // Writes a pending draft now.
  Q_INVOKABLE void flushDraft();
  // A send ran less than the throttle's window ago (any composer).
  Q_INVOKABLE bool throttled() const;

 signals:
  void channelIdChanged();
  void editorChanged();
  void readyChanged();
  void barChanged();
  void gateChanged();
  void finished(const QString& messageId, const QString& status);
  void refused(const QString& reason);
  void matchChanged();
  void slashChanged();
  // A rich-text message to edit: the rich-text panel takes it.
  void richTextEditRequested(const QString& messageId);
  void richTextDraftChanged();

 private slots:
  void onTextChanged();
  void updateMatch();

 private:
  void scheduleStart();
  void start();
  void stop();
  void restoreDraft();
  void applyDraft(const QString& content, const std::optional<QString>& extra);
  void scheduleDraft();
  void writeDraft(const QString& text, const std::optional<QString>& extra);
  void syncStore();
  void updateReplyLook();
  void updateGate();
  void onReply(const GlobalEventIMReplyMessage& e);
  void onEdit(const GlobalEventIMEditMessage& e);
  void onMention(const GlobalEventIMMentionRequest& e);
  void endEdit();
  void dropReplyKeepingDraft();
  QString fieldText() const;
  void setField(const QString& text, int caret = -1);
  void insertAt(int at, const QString& text);
  int caret() const;
  void reenterEdit(int64_t messageId, const QString& text);

  void showSlash();
  void showSlashField();
  void insertCommand(const models::BotCommand& command);
  void followSelectedOption();
  std::optional<int> choiceIndex_;
  bool showingSlash_ = false;  // the field is being set to the controller's text and caret
  std::optional<int> panelSelected_;
  QString slashError_;
  void endCommandDraft();
  SlashCommandEditingController slash_;
  QString channelId_;
  QPointer<QQuickItem> editor_;
  bool started_ = false;
  bool startQueued_ = false;
  bool ready_ = false;
  bool suppress_ = false;  // the field is being set by the composer itself
  std::optional<std::pair<QString, int64_t>> reply_;
  std::optional<int64_t> editingId_;
  mention::Field field_;  // the shown text and its mentions
  QPointer<class MentionHighlighter> highlighter_;
  std::optional<mention::Match> match_;
  bool dismissed_ = false;
  QMetaObject::Connection caretConnection_;
  QMetaObject::Connection commandSend_, commandInsert_;  // commands opened outside the field
  void followField();
  QString nameOf(QChar kind, const QString& id) const;
  std::optional<QString> knownNameOf(QChar kind, const QString& id) const;
  void endSlashDraft();
  QString setAside_;  // the field's text while an edit borrows the field
  QString replyAuthorName_, replyOrigin_, replyExcerpt_;
  bool maySend_ = true;
  bool richTextDraft_ = false;
  bool slowMode_ = false;
  QString hint_;
  QTimer draftTimer_;
  bool draftPending_ = false;
  provider::Container* container_ = nullptr;
  std::vector<provider::Subscription> subscriptions_;
  std::vector<GlobalEventSubscription> events_;
  std::uint64_t userListener_ = 0;
  QMetaObject::Connection quitConnection_;
  QMetaObject::Connection textConnection_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::im
