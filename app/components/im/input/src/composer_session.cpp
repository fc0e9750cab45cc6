/*
 * Joins one editor item to one channel and keeps its draft, reply, edit, slash command and sending
 * in step with the store. Work begins once both a channel and an editor are set: start()
 * subscribes, then the draft is restored, and until ready_ is true the field is read-only and its
 * text is not saved. The editor shows names while field_ holds the same text with its mention
 * tokens, so followField() has to run before field_ is relied on. Store changes arrive through
 * syncStore() and updateGate(); stop() flushes the draft and ends the subscriptions.
 */
#include "app/components/im/input/src/composer_session.h"

#include "app/pages/web_pc/components/settings/src/settings_dialog_route.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "extensions/src/detached_task.h"
#include "router/src/router.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include "app/components/im/input/components/command_actions.h"
#include "app/components/im/input/components/command_sheet.h"
#include "app/components/im/input/components/command_list.h"
#include "app/components/im/input/components/slash_command_panel.h"
#include "app/components/im/input/src/composer_rules.h"
#include "app/components/im/input/src/mention_highlighter.h"

#include <QtQuick/QQuickTextDocument>
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "business_layer/src/providers/im/send/rich_text_send.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/mapper/message_mapper.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/identifiers.h"
#include "kvl_design/src/theme/theme.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/reference_message.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/send/slow_mode.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/models/message_enums.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/async.h"

namespace korvella::im {

namespace {

// The timer starts again with each change, so a draft is written once typing has paused for this
// long, not every 300 ms while it goes on.
constexpr int kDraftCoalesceMs = 300;

QString text(const std::string& s) { return QString::fromStdString(s); }

// Starts the write and returns without waiting for it; a failure that is a std::exception is
// logged and goes no further. Container and channel are parameters so that a write can still reach
// a channel the composer has since left.
void writeDraftOf(provider::Container* container, const std::string& channelId, const QString& content,
                  const std::optional<QString>& extra) {
  auto& draft = container->notifier(bl::draftProvider(channelId));
  // The task is a parameter, not a capture: parameters are moved into the coroutine's frame, while
  // the lambda object and its captures are gone once this statement ends. The other coroutine
  // lambdas below follow the same rule.
  [](QCoro::Task<> write) -> QCoro::Task<> {
    try {
      co_await std::move(write);
    } catch (const std::exception& e) {
      log::warning(std::string("composer: draft not written: ") + e.what());
    }
  }(draft.upsert(content.toStdString(), extra ? std::optional<std::string>(extra->toStdString()) : std::nullopt));
}

// The process-wide send throttle: one key, one window.
QElapsedTimer& lastSend() {
  static QElapsedTimer timer;
  return timer;
}

// A true result has already started the next window, even if the caller then sends nothing. The
// first call passes because the timer is not valid yet; a second one 200 ms later returns false
// and leaves the running window as it is.
bool enterThrottle() {
  auto& t = lastSend();
  if (t.isValid() && t.elapsed() < composer::kSendThrottleMs) return false;
  t.start();
  return true;
}

bool isOneToOne(const std::string& channelId) {
  const auto dm = bl::dmChannelOf(channelId);
  return dm && (dm->type == models::ChannelType::directMessage || dm->type == models::ChannelType::crypto);
}

// A message the edit can no longer change.
bool goneForEdit(const models::MessagePtr& m) {
  // A null pointer counts as gone, so syncStore() can pass a list entry without testing it first.
  return !m || bl::message_x::isDeleted(*m) || (m->retractId && !m->retractId->empty());
}

}  // namespace

ComposerSession::ComposerSession(QObject* parent) : QObject(parent) {
  draftTimer_.setSingleShot(true);
  draftTimer_.setInterval(kDraftCoalesceMs);
  connect(&draftTimer_, &QTimer::timeout, this, &ComposerSession::flushDraft);
  // Holds until updateGate() has read the channel's own state.
  hint_ = l10n::tr().composerDmHint();
}

// stop() flushes, so a draft still waiting for the timer is written when the composer goes away.
ComposerSession::~ComposerSession() { stop(); }

// Looks at the shared window without claiming it, so asking does not put off the next send.
bool ComposerSession::throttled() const {
  const auto& t = lastSend();
  return t.isValid() && t.elapsed() < composer::kSendThrottleMs;
}

QString ComposerSession::communityId() const {
  const auto channel = bl::channelOf(channelId_.toStdString());
  return channel ? QString::fromStdString(channel->communityId) : QString();
}

// A reply outranks an edit, as in flushDraft() and send(), where an edit counts only while no
// reply is up.
QString ComposerSession::barMessageId() const {
  if (reply_) return QString::number(reply_->second);
  if (editingId_) return QString::number(*editingId_);
  return {};
}

void ComposerSession::setChannelId(const QString& id) {
  if (id == channelId_) return;
  if (started_) {
    // Another channel in the same field: this one's text is its draft, not the next one's.
    stop();
    // Cleared only after stop(), whose flush still needs the old channel's reply, edit and
    // set-aside text. channelId_ changes later still for the same reason: the flush writes under
    // it.
    reply_.reset();
    editingId_.reset();
    setAside_.clear();
    ready_ = false;
    if (std::exchange(richTextDraft_, false)) emit richTextDraftChanged();
    suppress_ = true;
    setField(QString());
    suppress_ = false;
    // Locked again until applyDraft() has the next channel's draft.
    if (editor_) editor_->setProperty("readOnly", true);
    emit readyChanged();
    emit barChanged();
  }
  channelId_ = id;
  emit channelIdChanged();
  scheduleStart();
}

void ComposerSession::setEditor(QQuickItem* editor) {
  if (editor == editor_) return;
  if (editor_) {
    disconnect(textConnection_);
    disconnect(caretConnection_);
  }
  editor_ = editor;
  if (editor_) {
    // The editor is known only as a QQuickItem, which declares neither signal in C++, so both
    // connections go by name. The two members must stay slots under these names, since a mismatch
    // shows up at run time and not when building.
    textConnection_ = connect(editor_, SIGNAL(textChanged()), this, SLOT(onTextChanged()));
    caretConnection_ = connect(editor_, SIGNAL(cursorPositionChanged()), this, SLOT(updateMatch()));
    if (auto* doc = editor_->property("textDocument").value<QQuickTextDocument*>(); doc && doc->textDocument())
      highlighter_ = new MentionHighlighter(doc->textDocument());
    // Typing waits for the draft: what is typed before it would be lost under it.
    editor_->setProperty("readOnly", !ready_);
  }
  emit editorChanged();
  scheduleStart();
}

// After the turn that created the field: its own first text would land over the draft.
void ComposerSession::scheduleStart() {
  // Channel and editor set in the same turn lead to a single start().
  if (startQueued_) return;
  startQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        startQueued_ = false;
        start();
      },
      Qt::QueuedConnection);
}

void ComposerSession::start() {
  // Whichever of channel and editor is set second gets past this line; a second start() without a
  // stop() between them does nothing.
  if (started_ || channelId_.isEmpty() || !editor_) return;
  container_ = provider::Container::root();
  if (!container_) return;
  started_ = true;
  const std::string ch = channelId_.toStdString();
  auto& bus = GlobalEvents::instance();
  events_.push_back(bus.subscribe<GlobalEventIMReplyMessage>(this, [this](const GlobalEventIMReplyMessage& e) {
    if (text(e.channelId) == channelId_) onReply(e);
  }));
  events_.push_back(bus.subscribe<GlobalEventIMEditMessage>(this, [this](const GlobalEventIMEditMessage& e) {
    if (text(e.channelId) == channelId_) onEdit(e);
  }));
  events_.push_back(bus.subscribe<GlobalEventIMFocus>(this, [this](const GlobalEventIMFocus& e) {
    if (text(e.channelId) == channelId_) requestFocus();
  }));
  // Unlike the events around it, this one is not matched against the channel: a started composer
  // gives up focus whichever channel it shows.
  events_.push_back(bus.subscribe<GlobalEventIMUnfocus>(this, [this](const GlobalEventIMUnfocus&) {
    if (editor_) editor_->setFocus(false);
  }));
  events_.push_back(bus.subscribe<GlobalEventIMMentionRequest>(this, [this](const GlobalEventIMMentionRequest& e) {
    if (text(e.channelId) == channelId_) onMention(e);
  }));
  // Leaving the account: what was typed is written while the database is still open.
  events_.push_back(bus.subscribe<GlobalEventHangUp>(this, [this](const GlobalEventHangUp&) { flushDraft(); }));
  // This listener belongs to neither events_ nor subscriptions_, so its id is kept for stop() to
  // remove it by hand; 0 means there is none.
  userListener_ = bl::loggedInUser().addListener([this] { flushDraft(); });
  quitConnection_ =
      connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ComposerSession::flushDraft);
  // The app list, a bot's commands and the send sheet reach this channel's composer here; a send from
  // there was checked where its values were entered.
  commandSend_ = connect(&CommandBus::instance(), &CommandBus::sendRequested, this,
                         [this](const QString& channelId, const models::BotCommand& command,
                                const CommandBus::Options& options) {
                           if (channelId == channelId_) sendCommand(command, options);
                         });
  commandInsert_ = connect(&CommandBus::instance(), &CommandBus::insertRequested, this,
                           [this](const QString& channelId, const models::BotCommand& command) {
                             if (channelId == channelId_) insertCommand(command);
                           });

  subscriptions_.push_back(
      container_->listen(bl::messagesProvider(ch), [this](const auto*, const auto&) { syncStore(); }));
  subscriptions_.push_back(container_->listen(
      bl::channelRichTextDraftProvider(ch),
      [this](const auto*, const bool& kept) {
        if (kept == richTextDraft_) return;
        richTextDraft_ = kept;
        emit richTextDraftChanged();
      },
      true));
  subscriptions_.push_back(container_->listen(
      bl::channelSlowModeProvider(ch), [this](const auto*, const auto&) { updateGate(); }, false));
  // There is nothing to do on a change: the entry in subscriptions_ keeps the draft provider
  // listened to while this channel is open.
  subscriptions_.push_back(container_->listen(bl::draftProvider(ch), [](const auto*, const auto&) {}));
  // These take in what the store holds already. restoreDraft() comes last because it can finish
  // within the call and open the field, and by then reply_ and the gate should be set.
  syncStore();
  updateGate();
  restoreDraft();
}

void ComposerSession::stop() {
  if (!started_) return;
  // Has to come before started_ falls, because flushDraft() writes nothing once it is false.
  flushDraft();
  started_ = false;
  for (auto& e : events_) e.cancel();
  events_.clear();
  subscriptions_.clear();
  if (userListener_) bl::loggedInUser().removeListener(userListener_);
  userListener_ = 0;
  disconnect(quitConnection_);
  disconnect(commandSend_);
  disconnect(commandInsert_);
  *alive_ = false;
  // Coroutines of the ended run hold a weak pointer to the old flag and find it false or gone; the
  // new flag serves the next start(). The session itself may live on, so a QPointer alone would
  // not tell the two runs apart.
  alive_ = std::make_shared<bool>(true);
}

// ---- the draft ----

void ComposerSession::restoreDraft() {
  const std::string ch = channelId_.toStdString();
  const auto& now = container_->read(bl::draftProvider(ch));
  // A missing row and a failed read both end in applyDraft() with empty text. Only that call
  // raises ready_ and lifts the read-only state, so leaving it out would keep the field locked.
  auto finish = [this](const std::optional<bl::DraftRow>& row) {
    if (row)
      applyDraft(text(row->content), row->extra ? std::optional<QString>(text(*row->extra)) : std::nullopt);
    else
      applyDraft(QString(), std::nullopt);
  };
  // A provider that has settled already fills the field within this call; otherwise the coroutine
  // below waits for it.
  if (!now.isLoading()) {
    finish(now.hasValue() ? now.value() : std::nullopt);
    return;
  }
  [](QPointer<ComposerSession> self, std::weak_ptr<bool> alive, provider::Container* c, std::string ch,
     decltype(finish) done) -> QCoro::Task<> {
    std::optional<bl::DraftRow> row;
    try {
      row = co_await provider::futureOf(*c, bl::draftProvider(ch));
    } catch (const std::exception& e) {
      log::warning(std::string("composer: draft unreadable: ") + e.what());
    }
    // done holds a plain pointer to the session, so it may run only while the session exists and
    // the run that asked is still the current one. After a channel switch the session is there but
    // the flag is not true, and the old channel's draft is dropped.
    if (self && !alive.expired() && *alive.lock()) done(row);
  }(this, alive_, container_, ch, finish);
}

void ComposerSession::applyDraft(const QString& content, const std::optional<QString>& extra) {
  if (!content.isEmpty()) setMarkupText(content);
  // Raised after the text is in place: onTextChanged() schedules nothing before that, so loading a
  // draft does not write it straight back.
  ready_ = true;
  if (editor_) editor_->setProperty("readOnly", false);
  emit readyChanged();
  // The field is open by now; the reply bar follows once its message is loaded. If that fails, the
  // text stays without a reply.
  const auto replyId = composer::replyIdFromExtra(extra);
  if (!replyId) return;
  [](QPointer<ComposerSession> self, std::weak_ptr<bool> alive, provider::Container* c, std::string ch,
     int64_t id) -> QCoro::Task<> {
    models::MessagePtr message;
    try {
      message = co_await provider::futureOf(*c, bl::referenceMessageProvider(bl::ChannelMessageKey{ch, id}));
    } catch (const std::exception& e) {
      log::info(std::string("composer: replied message not restored: ") + e.what());
    }
    if (!self || alive.expired() || !*alive.lock() || !message) co_return;
    if (self->reply_ || self->editingId_) co_return;  // the user moved on meanwhile
    // Set in the store and not in reply_, which syncStore() copies from there and would otherwise
    // overwrite.
    c->notifier(bl::messagesProvider(ch)).setReplyingMessage({message->author, id});
  }(this, alive_, container_, channelId_.toStdString(), *replyId);
}

void ComposerSession::onTextChanged() {
  if (slash_.drafting() && editor_) {
    slash_.setText(editor_->property("text").toString(), editor_->property("cursorPosition").toInt());
    // setText() can end the command by itself, so the state is asked again: still drafting means a
    // change within the command, otherwise its chip was removed. showSlash() writes text back to
    // the editor and can re-enter this slot; that ends once both texts are equal.
    if (slash_.drafting()) {
      showSlash();
    } else {
      if (highlighter_) highlighter_->setSlashChips({});
      emit slashChanged();
      // Setting the empty text calls this slot again, this time on the ordinary path, since the
      // controller is no longer drafting.
      if (!editor_->property("text").toString().isEmpty())
        editor_->setProperty("text", QString());  // the command chip went: the whole command goes
    }
  }
  followField();
  updateMatch();
  // Changes made under suppress_, and those before the draft is loaded, are not the user's typing
  // and start no draft write.
  if (suppress_ || !ready_) return;
  // While an edit borrows the field the set-aside text stays the draft.
  if (editingId_ && !reply_) return;
  scheduleDraft();
}

void ComposerSession::scheduleDraft() {
  draftPending_ = true;
  draftTimer_.start();
}

void ComposerSession::flushDraft() {
  draftTimer_.stop();
  if (!draftPending_ || !started_ || !ready_) return;
  // Lowered before the write, so that a hang-up, a change of user, quitting and stop() coming one
  // after another write the same change once.
  draftPending_ = false;
  // With "hi" set aside and another message being edited, "hi" is written as the draft and not the
  // edited text.
  const bool borrowed = editingId_ && !reply_;
  // A command being filled in is kept as the command: "/name" and its values, without the option labels.
  writeDraft(borrowed ? setAside_ : slash_.drafting() ? slash_.markupText() : fieldText(),
             composer::draftExtra(reply_ ? std::optional<int64_t>(reply_->second) : std::nullopt));
}

void ComposerSession::writeDraft(const QString& content, const std::optional<QString>& extra) {
  if (container_) writeDraftOf(container_, channelId_.toStdString(), content, extra);
}

// ---- the store: reply target and the edited message ----

void ComposerSession::syncStore() {
  if (!container_) return;
  const auto& state = container_->read(bl::messagesProvider(channelId_.toStdString()));
  std::optional<std::pair<QString, int64_t>> reply;
  if (state.replyingMessage) reply = std::pair{text(state.replyingMessage->first), state.replyingMessage->second};
  // The listener fires for other changes of the store's state as well, so the bar is redrawn only
  // when the reply differs or the edit has ended.
  bool changed = reply != reply_;
  reply_ = reply;
  if (editingId_) {
    const auto it = state.list.find(*editingId_);
    // An edited message that has left the list, or was deleted or withdrawn, ends the edit and
    // brings the set-aside text back.
    if (it == state.list.end() || goneForEdit(it->second)) {
      endEdit();
      changed = true;
    }
  }
  if (changed) {
    updateReplyLook();
    emit barChanged();
  }
}

void ComposerSession::updateReplyLook() {
  // Cleared first, so that the early returns below leave nothing of an earlier reply behind. The
  // message is then looked for in the channel's loaded list, next in the reference provider, and
  // if neither has it a coroutine loads it and calls this method again.
  replyAuthorName_.clear();
  replyOrigin_.clear();
  replyExcerpt_.clear();
  if (!reply_ || !container_) return;
  const std::string ch = channelId_.toStdString();
  const bl::UserState& user = container_->read(bl::userProvider(reply_->first.toStdString()));
  // Until the user is loaded the author's id stands in for the name.
  replyAuthorName_ = user ? bl::displayName(*user) : reply_->first;
  models::MessagePtr message;
  const auto& state = container_->read(bl::messagesProvider(ch));
  if (const auto it = state.list.find(reply_->second); it != state.list.end()) message = it->second;
  if (!message) {
    const auto& ref = container_->read(bl::referenceMessageProvider(bl::ChannelMessageKey{ch, reply_->second}));
    if (ref.hasValue()) message = ref.value();
  }
  if (!message) {
    // Still loading: the author now, the excerpt when it arrives.
    const int64_t id = reply_->second;
    [](QPointer<ComposerSession> self, provider::Container* c, std::string ch, int64_t id) -> QCoro::Task<> {
      try {
        (void)co_await provider::futureOf(*c, bl::referenceMessageProvider(bl::ChannelMessageKey{ch, id}));
      } catch (...) {
        co_return;
      }
      // Another reply may have been chosen, or this one closed, during the load; the result is
      // used only if the same message is still the target.
      if (self && self->reply_ && self->reply_->second == id) {
        self->updateReplyLook();
        emit self->barChanged();
      }
    }(this, container_, ch, id);
    return;
  }
  if (message->cross && message->cross->channelName && !message->cross->channelName->empty())
    replyOrigin_ = text(message->cross->communityName.value_or(std::string())) + QStringLiteral(" #") +
                   text(*message->cross->channelName);
  // simplified() turns line breaks and runs of blanks into single spaces, so a message of several
  // lines gives an excerpt of one.
  replyExcerpt_ = bl::message2text(*container_, message.get()).simplified();
}

void ComposerSession::onReply(const GlobalEventIMReplyMessage& e) {
  auto& store = container_->notifier(bl::messagesProvider(channelId_.toStdString()));
  // Ended first, so that the set-aside text is back in the field before the mention is put in
  // front of it.
  if (editingId_) endEdit();
  // Set before the store is told: syncStore() then finds no difference, and the look is brought up
  // to date once, below.
  reply_ = std::pair{text(e.authorId), e.messageId};
  store.setReplyingMessage({e.authorId, e.messageId});
  updateReplyLook();
  emit barChanged();
  composer::ReplyContext context;
  context.authorId = text(e.authorId);
  context.myId = text(bl::loggedInUserId());
  context.oneToOne = isOneToOne(channelId_.toStdString());
  context.crossPosted =
      e.message && e.message->cross && e.message->cross->channelName && !e.message->cross->channelName->empty();
  // Follows updateReplyLook(), because nameOf() shows the new mention with the author name found
  // there.
  if (const auto next = composer::withReplyMention(fieldText(), context)) setField(next->text, next->caret);
  requestFocus();
  // Marks the draft as changed even when no mention was added, so that the flush writes the new
  // reply reference at once and does not wait for the timer.
  scheduleDraft();
  flushDraft();
}

void ComposerSession::onEdit(const GlobalEventIMEditMessage& e) {
  const std::string ch = channelId_.toStdString();
  const models::MessagePtr message = container_->read(bl::messageProvider(bl::ChannelMessageKey{ch, e.messageId}));
  if (!message) return;
  // Rich text is not loaded into this field: it goes to its own route or is handed on through
  // richTextEditRequested, and the field, the draft and the reply stay as they are.
  if (message->richTextContent) {
    // "Edit again" under a withdrawn message starts a new message from its content in the composer's route.
    if (!e.editInPlace) {
      if (router::Router* router = utils::rootRouter()) {
        routes::RichTextInputRoute route;
        route.channelId = channelId_;
        if (const QString community = communityId(); !community.isEmpty()) route.communityId = community;
        route.extra = routes::RichTextInputParams{*message->richTextContent, std::nullopt};
        runDetached([](QCoro::Task<std::optional<QVariant>> pushing) -> QCoro::Task<> {
          co_await std::move(pushing);
        }(route.push(*router)));
      }
      return;
    }
    emit richTextEditRequested(QString::number(e.messageId));
    return;
  }
  const QString content = text(message->content);
  if (e.editInPlace) {
    // Only the first edit sets the field aside. When the user goes from editing one message to
    // another, the field holds the first message's content, which must not take the place of the
    // real draft.
    if (!editingId_) setAside_ = fieldText();
    // Set before the two calls below: the flush inside dropReplyKeepingDraft() then writes
    // setAside_ as the draft, and onTextChanged() does not schedule the edited message's text as
    // one.
    editingId_ = e.messageId;
    dropReplyKeepingDraft();
    setMarkupText(content);
  } else {
    dropReplyKeepingDraft();
    // Field text, caret and content are all markup here, so the caret is a position in the markup
    // and not in the shown text.
    const auto next = composer::takeBack(fieldText(), caret(), content);
    setField(next.text, next.caret);
    scheduleDraft();
  }
  updateReplyLook();
  emit barChanged();
  requestFocus();
}

void ComposerSession::onMention(const GlobalEventIMMentionRequest& e) {
  const QString mention = composer::userMentionMarkup(text(e.userId)) + QLatin1Char(' ');
  insertAt(caret(), mention);
  requestFocus();
}

// The reply goes, the text stays the draft (without the reply reference).
void ComposerSession::dropReplyKeepingDraft() {
  auto& store = container_->notifier(bl::messagesProvider(channelId_.toStdString()));
  if (!store.current().replyingMessage) return;
  // Changed without telling anyone yet; notify() comes last, so listeners run when reply_ and the
  // draft already agree with the store.
  store.mutableCurrent().replyingMessage.reset();
  reply_.reset();
  // Raised by hand because the text has not changed, while the stored draft may still name the
  // reply.
  draftPending_ = true;
  flushDraft();
  store.notify();
}

void ComposerSession::endEdit() {
  if (!editingId_) return;
  // Cleared before setField(), so that onTextChanged() treats the returning text as the draft
  // again. With the id still set it would take the change for part of the edit and save nothing.
  editingId_.reset();
  const QString back = std::exchange(setAside_, QString());
  setField(back);
  emit barChanged();
}

void ComposerSession::closeBar() {
  if (reply_) {
    // A write still waiting would bring back the text that is being thrown away.
    draftTimer_.stop();
    draftPending_ = false;
    editingId_.reset();
    setAside_.clear();
    // The user's choice: the reply, its text and the draft go together.
    suppress_ = true;
    setField(QString());
    suppress_ = false;
    // reply_ is left alone here: syncStore() drops it and signals the bar when the store reports
    // the change.
    container_->notifier(bl::messagesProvider(channelId_.toStdString())).clearReplyingMessage();
    return;
  }
  endEdit();
}

void ComposerSession::reenterEdit(int64_t messageId, const QString& content) {
  // Puts a refused edit back only into an idle, empty field. If the user has typed, replied or
  // begun another edit since the send, that stays and the refused text is not restored.
  if (!started_ || editingId_ || reply_ || !fieldText().isEmpty()) return;
  setAside_.clear();
  editingId_ = messageId;
  setMarkupText(content);
  emit barChanged();
}

// ---- sending ----

void ComposerSession::send(const QString& raw) {
  if (!started_ || !ready_) return;
  if (slash_.drafting()) {
    // A command goes out as an interaction, never as a message with its chips' text.
    if (const auto failed = slash_.validateDraftOptions()) {
      slash_.moveCursorToOption(failed->optionIndex);
      slash_.validateDraftOptions();  // the move may have inserted the option: flag it again
      followSelectedOption();
      // Set after followSelectedOption(), which clears the message whenever the selected option
      // changes.
      slashError_ = failed->message;  // shown by the panel until the caret moves to another option
      showSlash();
      requestFocus();
      return;
    }
    // Command and options are taken out of the controller first, because endCommandDraft() clears
    // it.
    const models::BotCommand command = *slash_.command();
    auto options = slash_.interactionDataOptions();
    endCommandDraft();
    sendCommand(command, std::move(options));
    return;
  }
  const auto check = composer::checkSend(raw);
  // Blank text and a closed gate are turned away before the throttle, so Enter on an empty field
  // does not use up the window. An over-long text does use it, which keeps its notice from
  // appearing more than once in 500 ms.
  if (check == composer::SendCheck::nothing || !maySend_) return;
  if (!enterThrottle()) return;
  const QString trimmed = raw.trimmed();
  if (check == composer::SendCheck::tooLong) {
    // Kept in the field so it can be shortened.
    if (auto* toast = design::Toast::instance()) toast->info(l10n::tr().composerOverLimit());
    emit refused(l10n::tr().composerOverLimit());
    return;
  }
  const std::string ch = channelId_.toStdString();
  const std::string content = trimmed.toStdString();
  provider::Container* c = container_;
  // Otherwise the timer could still write the text being sent as a draft.
  draftTimer_.stop();
  draftPending_ = false;
  if (editingId_ && !reply_) {
    // Copied because endEdit() clears editingId_; content was likewise taken from the argument
    // before the field changes.
    const int64_t id = *editingId_;
    endEdit();  // the set-aside text comes back; it was the draft all along
    requestFocus();
    [](QPointer<ComposerSession> self, provider::Container* c, std::string ch, std::string content,
       int64_t id) -> QCoro::Task<> {
      try {
        co_await bl::userEditMessage(*c, ch, content, id);
      } catch (const std::exception& e) {
        // The store has put the message back and shown why; the text is not lost.
        log::info(std::string("composer: edit refused: ") + e.what());
        if (self) {
          self->reenterEdit(id, QString::fromStdString(content));
          emit self->refused(QString::fromUtf8(e.what()));
        }
      }
    }(this, c, ch, content, id);
  } else {
    // Also reached with an edit set while a reply is up: the text goes out as a new message, so
    // the edit and its set-aside text are dropped.
    editingId_.reset();
    setAside_.clear();
    // The draft is emptied further down, held back for the send; without suppress_ the emptied
    // field would schedule a write of its own.
    suppress_ = true;
    setField(QString());
    suppress_ = false;
    requestFocus();
    [](QPointer<ComposerSession> self, provider::Container* c, std::string ch, std::string content) -> QCoro::Task<> {
      try {
        const auto message = co_await bl::sendMessage(*c, ch, content);
        // A null message raises neither signal; refused is kept for a thrown error.
        if (self && message) {
          const auto status = models::sendStatusName(message->sendStatus);
          emit self->finished(QString::number(message->messageId),
                              QString::fromUtf8(status.data(), qsizetype(status.size())));
        }
      } catch (const std::exception& e) {
        log::error(std::string("Composer send failed: ") + e.what());
        if (self) emit self->refused(QString::fromUtf8(e.what()));
      }
    }(this, c, ch, content);
    // After the send has taken its local id: that asks the database for the channel's last stored id and
    // would otherwise wait behind the draft's delete. Held with the send's request, the delete waits for the frame
    // that shows the pending row, written to this channel's draft even if the composer has moved on meanwhile.
    if (c) bl::whenSendsStart([c, ch] { writeDraftOf(c, ch, QString(), std::nullopt); });
    GlobalEvents::instance().fire(GlobalEventRequestJumpToMessageId{.channelId = ch});
  }
  // Reached by both branches, so an edit records the time just as a new message does.
  bl::saveLastSendMessageTime(ch);
  emit barChanged();
}

void ComposerSession::openStickerManagement() const {
  using webpc::settings::Settings;
  if (auto* router = utils::rootRouter(); router && !communityId().isEmpty()) {
    const routes::DialogRoute route = webpc::settings::settingsDialogRoute(
        Settings::communityStickerManagement, Settings::communitySettings, {}, communityId());
    router->pushLocation(route.location(), route.extraValue());
  }
}

// Sends one attachment with empty text. The field, the draft and an edit in progress stay as they
// are, so a sticker can go out while a text is half written.
void ComposerSession::sendCustomEmoji(const QString& image) {
  if (image.isEmpty() || !container_) return;
  const std::string ch = channelId_.toStdString();
  auto sticker = std::make_shared<models::AttachmentStruct>();
  sticker->contentType = "image/sticker";
  sticker->uploadedFilename = image.toStdString();  // already on the service: nothing to upload
  bl::SendMessageArgs args;
  args.attachments = std::vector<models::AttachmentPtr>{sticker};
  [](QPointer<ComposerSession> self, provider::Container* c, std::string ch, bl::SendMessageArgs args) -> QCoro::Task<> {
    try {
      std::string content;  // named: temporaries inside a co_await are not safe with this compiler
      const auto message = co_await bl::sendMessage(*c, ch, std::move(content), std::move(args));
      if (self && message) {
        const auto status = models::sendStatusName(message->sendStatus);
        emit self->finished(QString::number(message->messageId), QString::fromUtf8(status.data(), qsizetype(status.size())));
      }
    } catch (const std::exception& e) {
      log::error(std::string("Composer sticker send failed: ") + e.what());
      if (self) emit self->refused(QString::fromUtf8(e.what()));
    }
  }(this, container_, ch, std::move(args));
  GlobalEvents::instance().fire(GlobalEventRequestJumpToMessageId{.channelId = ch});
}

// ---- the slow-mode gate and the hint ----

void ComposerSession::updateGate() {
  if (!container_) return;
  const std::string ch = channelId_.toStdString();
  const bl::SlowModeData& slow = container_->read(bl::channelSlowModeProvider(ch));
  composer::HintInput in;
  in.slowMode = slow.isSlowMode;
  in.exempt = slow.isAdministrator;
  in.slowModeText = slow.text;
  // A channel that is not held, or held as null, leaves community false, and outside slow mode the
  // hint is then the one for direct messages.
  if (const auto* held = container_->read(bl::channelsProvider).find(ch); held && *held) {
    in.community = !(*held)->communityId.empty();
    in.channelName = text((*held)->name);
  }
  // The two flags answer different questions: slowMode_ says whether slow mode is on, maySend_
  // whether this user may send at the moment, which is what send() tests. For an administrator in
  // slow mode both are true.
  maySend_ = slow.isAdministrator || slow.noLimit;
  slowMode_ = slow.isSlowMode;
  hint_ = composer::hintText(in);
  emit gateChanged();
}

// ---- the field ----

void ComposerSession::followField() {
  if (!editor_) return;
  const QString shown = editor_->property("text").toString();
  // Does nothing while field_ already matches the editor, so it costs little to call before each
  // use. Skipping it after typing would leave the tokens at positions of the previous text.
  if (shown != field_.text) mention::follow(field_, shown);
}

// The kind '!' is a user, '&' a role, and anything else is looked up as a channel. An empty result
// means that no name is known; what to show instead is left to the caller.
QString knownMentionName(provider::Container* container, QChar kind, const QString& id) {
  const std::string key = id.toStdString();
  if (kind == QLatin1Char('!')) {
    if (!container) return {};
    const bl::UserState& user = container->read(bl::userProvider(key));
    return user ? bl::displayName(*user) : QString();
  }
  if (kind == QLatin1Char('&')) {
    const auto role = bl::getRole(key);
    if (!role) return {};
    // A role whose id equals its community's id counts as the everyone role too, whatever its type
    // says, and is shown by the translated word and not by its stored name.
    if (role->type == models::CommunityRoleType::everyone || role->roleId == role->communityId)
      return l10n::tr().everyone();
    return text(role->name);
  }
  const auto channel = bl::channelOf(key);
  return channel ? text(channel->name) : QString();
}

QString ComposerSession::nameOf(QChar kind, const QString& id) const {
  if (kind == QLatin1Char('!') && reply_ && reply_->first == id && !replyAuthorName_.isEmpty()) return replyAuthorName_;
  return knownMentionName(container_, kind, id);
}

QString ComposerSession::fieldText() const {
  // Const for the callers, although it may bring field_ up to date first; without this the markup
  // could miss the latest typing.
  const_cast<ComposerSession*>(this)->followField();
  return mention::toMarkup(field_);
}

QString ComposerSession::fieldMarkup() { return fieldText(); }

// A position in the markup, which can lie further along than the one in the editor, since a
// mention's markup and its shown name differ in length. The mapping holds only while field_
// matches the shown text. Without an editor the start of the text is used.
int ComposerSession::caret() const {
  const int shown = editor_ ? editor_->property("cursorPosition").toInt() : 0;
  return mention::markupPosition(field_, shown);
}

// Unlike endCommandDraft(), leaves the field's text and the stored draft alone.
void ComposerSession::endSlashDraft() {
  if (!slash_.drafting()) return;
  // The composer replaces the whole text (another channel, a draft, an edit): the command
  // ends with it, and the new text stays.
  slash_.clear();
  if (highlighter_) highlighter_->setSlashChips({});
  emit slashChanged();
}

// Used for stored markup, where a role or channel that cannot be found yields no value. One that
// is found but has no name is shown by its id. nameOf(), used by setField(), returns an empty
// string in both cases.
std::optional<QString> ComposerSession::knownNameOf(QChar kind, const QString& id) const {
  if (kind == QLatin1Char('!')) {
    // A user is always shown; one not loaded yet by the id.
    const QString name = nameOf(kind, id);
    return name.isEmpty() ? id : name;
  }
  const std::string key = id.toStdString();
  if (kind == QLatin1Char('&')) {
    if (!bl::getRole(key)) return std::nullopt;
    const QString name = nameOf(kind, id);
    return name.isEmpty() ? id : name;
  }
  // Only a channel the user can see is linked.
  if (!container_) return std::nullopt;
  const auto* held = container_->read(bl::channelsProvider).find(key);
  if (!held || !*held) return std::nullopt;
  return (*held)->name.empty() ? id : text((*held)->name);
}

void ComposerSession::setMarkupText(const QString& markup) {
  if (!editor_) return;
  // Has to come before the new text: with the controller still drafting, onTextChanged() would
  // take that text for a change within the command.
  endSlashDraft();
  // Assigned before the editor's text is set. The change signal runs followField(), which then
  // finds both texts equal and leaves the freshly loaded tokens alone.
  field_ = mention::loadMarkup(markup, [this](QChar kind, const QString& id) { return knownNameOf(kind, id); });
  editor_->setProperty("text", field_.text);
  editor_->setProperty("cursorPosition", int(field_.text.size()));
}

// caretAt counts in the markup and is converted for the editor; a negative value puts the caret at
// the end.
void ComposerSession::setField(const QString& value, int caretAt) {
  if (!editor_) return;
  endSlashDraft();
  field_ = mention::fromMarkup(value, [this](QChar kind, const QString& id) { return nameOf(kind, id); });
  editor_->setProperty("text", field_.text);
  editor_->setProperty("cursorPosition",
                       caretAt < 0 ? int(field_.text.size()) : mention::shownPosition(field_, caretAt));
}

void ComposerSession::insertAt(int at, const QString& value) {
  if (!editor_) return;
  const QString markup = fieldText();
  // A position outside the text moves to its nearest end. Inserting 5 characters at 3 leaves the
  // caret at 8, again counted in markup.
  at = std::clamp(at, 0, int(markup.size()));
  setField(markup.left(at) + value + markup.mid(at), at + int(value.size()));
}

void ComposerSession::insertMention(const QString& shown, const QString& markup) {
  if (!editor_ || editor_->property("readOnly").toBool()) return;
  followField();
  // Works on the shown text and the editor's own caret, so no conversion to markup positions is
  // needed, unlike in insertAt(); the tokens already in the field are kept and not parsed again.
  const auto next = mention::insertToken(field_, editor_->property("cursorPosition").toInt(), shown, markup);
  field_ = next.field;
  editor_->setProperty("text", field_.text);
  editor_->setProperty("cursorPosition", next.caret);
}

void ComposerSession::insertTriggerChar(const QString& trigger) {
  if (!editor_ || trigger.size() != 1 || editor_->property("readOnly").toBool()) return;
  followField();
  // Without a selection both properties equal the caret, so the range is empty and the character
  // goes in there.
  const int a = editor_->property("selectionStart").toInt(), b = editor_->property("selectionEnd").toInt();
  const auto next = mention::insertTrigger(field_, std::min(a, b), std::max(a, b), trigger.at(0));
  field_ = next.field;
  editor_->setProperty("text", field_.text);
  editor_->setProperty("cursorPosition", next.caret);
}

void ComposerSession::insertSlashCommand(QObject* commandList) {
  auto* list = qobject_cast<CommandListModel*>(commandList);
  if (!editor_ || !list || !list->pickedCommand() || editor_->property("readOnly").toBool()) return;
  followField();
  // The controller works on its own copy of the text, so it is cleared, given the field's present
  // text and caret, and only then handed the command. showSlash() brings the result back to the
  // editor.
  slash_.clear();
  slash_.setText(field_.text, editor_->property("cursorPosition").toInt());
  slash_.insertSlashCommand(*list->pickedCommand());
  showSlash();
}

void ComposerSession::openPickedCommand(QObject* commandList) {
  auto* list = qobject_cast<CommandListModel*>(commandList);
  if (!list || !list->pickedCommand()) return;
  // A copy, so that nothing below depends on the list keeping its pick.
  const models::BotCommand command = *list->pickedCommand();
  const std::string ch = channelId_.toStdString();
  std::optional<std::string> communityId;
  if (const auto channel = bl::channelOf(ch); channel && !channel->communityId.empty())
    communityId = channel->communityId;
  openCommand(command, communityId, ch);
  // The field and its stored draft are emptied as soon as openCommand() returns, whatever comes of
  // it.
  endCommandDraft();
}

// A command picked outside the field (the app list): whatever the field held goes.
void ComposerSession::insertCommand(const models::BotCommand& command) {
  if (!editor_ || editor_->property("readOnly").toBool()) return;
  endCommandDraft();
  // Starts the controller from empty text, so that the command does not join onto anything typed
  // earlier.
  slash_.setText(QString(), 0);
  slash_.insertSlashCommand(command);
  showSlash();
  requestFocus();
}

void ComposerSession::endCommandDraft() {
  // Cleared before the editor's text, because a controller that is still drafting would receive
  // the empty text through onTextChanged() as a change to the command.
  slash_.clear();
  choiceIndex_.reset();
  panelSelected_.reset();
  slashError_.clear();
  if (highlighter_) highlighter_->setSlashChips({});
  suppress_ = true;
  if (editor_) editor_->setProperty("text", QString());
  field_ = mention::Field{};
  suppress_ = false;
  draftTimer_.stop();
  draftPending_ = false;
  // Called directly, since flushDraft() writes nothing while draftPending_ is down. The empty
  // draft carries no reply reference either.
  writeDraft(QString(), std::nullopt);
  emit slashChanged();
}

// Shows a local notice in the message list, then posts the interaction, and on failure adds a line
// to that notice. Each stage catches its own exceptions, so trouble with the recent commands or
// with the notice does not keep the request from going out.
void ComposerSession::sendCommand(const models::BotCommand& command,
                                  std::optional<std::vector<models::InteractionDataOption>> options) {
  if (!started_ || !container_) return;
  const std::string ch = channelId_.toStdString();
  GlobalEvents::instance().fire(GlobalEventRequestJumpToMessageId{.channelId = ch});
  std::optional<std::string> communityId;
  if (const auto channel = bl::channelOf(ch); channel && !channel->communityId.empty())
    communityId = channel->communityId;
  const bl::UserState& me = container_->read(bl::userProvider(bl::loggedInUserId()));
  const QString nick = me ? text(me->nickname) : QString();
  // The echo's id is the request's nonce, so the bot's answer can be matched to it.
  const int64_t nonce = models::Snowflake::generateId();
  nlohmann::ordered_json ops = nlohmann::ordered_json::array(
      {nlohmann::ordered_json{{"insert", (l10n::tr().slashUseCommand(nick, text(command.name)) + QLatin1Char('\n')).toStdString()}}});
  // The fixed red serves when no ThemeSwitcher exists.
  const QColor red = design::ThemeSwitcher::instance() ? design::ThemeSwitcher::instance()->tokens().colors().redPrimary()
                                                       : QColor(0xF2, 0x49, 0x49);
  // Eight hex digits with alpha first: the opaque fallback red gives "#FFF24949".
  const std::string failedColor =
      QStringLiteral("#%1").arg(red.rgba(), 8, 16, QLatin1Char('0')).toUpper().toStdString();
  // Takes copies and the container but no pointer to the session, so the request and its failure
  // line go on when the composer closes or moves to another channel.
  [](provider::Container* c, std::string ch, std::optional<std::string> communityId, models::BotCommand command,
     std::optional<std::vector<models::InteractionDataOption>> options, int64_t nonce, nlohmann::ordered_json ops,
     std::string failedColor) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::recentCommandsProvider(communityId.value_or(ch))).add(command.commandId, command.appId);
    } catch (const std::exception& e) {
      log::warning(std::string("composer: recent command not kept: ") + e.what());
    }
    try {
      bl::RichTextSendArgs args;
      // The notice is listed under the command's app and not under the user who ran it.
      args.author = command.appId;
      args.messageFlag = bl::kFlagEphemeral;
      args.nonce = nonce;
      co_await bl::sendRichTextMessage(*c, ch, models::RichTextDelta::fromJson(ops), args);
      // Never posted, so it is as sent as it will be.
      auto& store = c->notifier(bl::messagesProvider(ch));
      // The nonce is the notice's key in the list. It is looked up after the await, as the list
      // may have changed in the meantime.
      if (const auto it = store.current().list.find(nonce); it != store.current().list.end() && it->second) {
        it->second->sendStatus = models::SendStatus::sent;
        store.notify();
        // The list decides what is shown now and the database what is read later, so the status is
        // changed in both.
        db::MessagesCompanion patch;
        patch.sendStatus = models::SendStatus::sent;
        co_await db::currentDatabase().messageDao().patchMessage(nonce, patch);
      }
    } catch (const std::exception& e) {
      log::error(std::string("composer: command notice not shown: ") + e.what());
    }
    // C++ allows no co_await inside a catch handler, so the handler only notes the failure and the
    // notice is edited after it.
    bool failed = false;
    try {
      auto body = models::CommandInteractionsBody::forInvocation(command, ch, communityId, std::move(options));
      body.nonce = std::to_string(nonce);
      co_await api::BotApi(dal::openApiDio()).commandInteractions(body);
    } catch (const std::exception& e) {
      log::error(std::string("doSlashCommand fail: ") + e.what());
      failed = true;
    }
    if (!failed) co_return;
    // ops still holds the notice's first line, so the edit below replaces the content with that
    // line followed by the coloured failure text.
    ops.push_back(nlohmann::ordered_json{{"insert", ("\n" + l10n::tr().slashCommandSendFailed() + "\n").toStdString()},
                                         {"attributes", nlohmann::ordered_json{{"color", failedColor}}}});
    const nlohmann::ordered_json content{{"title", nullptr}, {"content", ops}};
    try {
      co_await bl::editMessage(*c, ch, content.dump(), std::to_string(nonce));
    } catch (const std::exception& e) {
      log::error(std::string("composer: command failure not shown: ") + e.what());
    }
  }(container_, ch, communityId, command, std::move(options), nonce, std::move(ops), failedColor);
}

// Moving into another option opens its choices and drops an earlier failure's message.
void ComposerSession::followSelectedOption() {
  if (showingSlash_) return;  // the caret passes through other options on its way back
  const auto selected = slash_.drafting() ? slash_.selectedIndex() : std::nullopt;
  // Moving the caret within one option changes nothing here, so an open list and a shown error
  // stay until another option, or none, is selected.
  if (selected == panelSelected_) return;
  panelSelected_ = selected;
  slashError_.clear();
  // A command without options counts as 0, and choiceIndexFor() then opens no list.
  const int count = slash_.command() && slash_.command()->options ? int(slash_.command()->options->size()) : 0;
  choiceIndex_ = slash_panel::choiceIndexFor(selected, count);
}

QString ComposerSession::slashCommandName() const {
  return slash_.command() ? QStringLiteral("/") + text(slash_.command()->name) : QString();
}

namespace {
QString choiceValueText(const nlohmann::ordered_json& v) {
  // A string is taken as it is because dump() would add quotes: the string red gives red, and the
  // number 5 gives 5.
  return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}
}  // namespace

QVariantList ComposerSession::slashOptions() const {
  QVariantList out;
  const auto* command = slash_.command();
  if (!command || !command->options) return out;
  // Indexed by the value of ChipLook, so the order here must match the enum: normal, selected,
  // error.
  static const char* const kLooks[] = {"normal", "selected", "error"};
  for (size_t i = 0; i < command->options->size(); ++i) {
    const auto& o = (*command->options)[i];
    if (!o) continue;
    QStringList choices;
    if (o->choices)
      for (const auto& c : *o->choices)
        if (c) choices << text(c->name);  // the panel lists the names; a pick sets the value
    const auto look = slash_panel::chipLook(int(i), slash_.selectedIndex(), !slashError_.isEmpty());
    out << QVariantMap{{QStringLiteral("name"), text(o->name)},
                       {QStringLiteral("required"), o->required},
                       {QStringLiteral("description"), text(o->description.value_or(std::string()))},
                       {QStringLiteral("choices"), choices},
                       {QStringLiteral("look"), QString::fromLatin1(kLooks[int(look)])}};
  }
  return out;
}

double ComposerSession::slashChoiceListHeight() const {
  const auto* command = slash_.command();
  if (!choiceIndex_ || !command || !command->options) return 0;
  const auto& o = (*command->options)[size_t(*choiceIndex_)];
  // A null option or one without choices counts as none and gives the height 0.
  return slash_panel::choiceListHeight(o && o->choices ? int(o->choices->size()) : 0);
}

void ComposerSession::slashMoveToOption(int index) {
  if (!slash_.drafting()) return;
  slash_.moveCursorToOption(index);
  // Run for the error and the remembered option it updates; the list it opens is decided again
  // below.
  followSelectedOption();
  const auto* command = slash_.command();
  const bool hasChoices = command && command->options && index >= 0 && index < int(command->options->size()) &&
                          (*command->options)[size_t(index)]->choices &&
                          !(*command->options)[size_t(index)]->choices->empty();
  // Set even when the selection has not changed, a case in which followSelectedOption() returns
  // early. Choosing the same option again thus reopens a list that a pick had closed. An index out
  // of range, or an option without choices, closes the list.
  choiceIndex_ = hasChoices ? std::optional<int>(index) : std::nullopt;
  showSlash();
  requestFocus();
}

void ComposerSession::slashPickChoice(int choice) {
  const auto* command = slash_.command();
  if (!choiceIndex_ || !command || !command->options) return;
  const auto& o = (*command->options)[size_t(*choiceIndex_)];
  if (!o || !o->choices || choice < 0 || choice >= int(o->choices->size())) return;
  slash_.replaceOptionValue(*choiceIndex_, choiceValueText((*o->choices)[size_t(choice)]->value));
  choiceIndex_.reset();
  slashError_.clear();
  // Recorded by hand, so that followSelectedOption() inside showSlash() sees no change of option
  // and does not open the list that was just closed.
  panelSelected_ = slash_.selectedIndex();
  showSlash();
  requestFocus();
}

void ComposerSession::slashClose() {
  endCommandDraft();
  requestFocus();
}

// The field shows the slash controller's text and caret, and its chips.
void ComposerSession::showSlash() {
  if (!editor_) return;
  // Has to run before the flag goes up, since it returns at once while the flag is set. In a
  // nested call that is what keeps passing caret positions from changing the panel.
  followSelectedOption();
  // Setting the editor's text can bring control back here through onTextChanged(). Only the
  // outermost call lowers the flag, so it stays up until the whole update is done.
  const bool outer = !showingSlash_;
  showingSlash_ = true;
  showSlashField();
  if (outer) showingSlash_ = false;
}

void ComposerSession::showSlashField() {
  // Setting the text moves the editor's caret, which the controller would follow.
  const int caret = slash_.caret();
  // An equal text is not set again, which ends the round through onTextChanged().
  if (editor_->property("text").toString() != slash_.text()) editor_->setProperty("text", slash_.text());
  // The nested change can end the command, and then there is no caret or chip left to show.
  if (!slash_.drafting()) return;
  // Puts back the caret saved above before the editor is moved to it, so that both agree again.
  slash_.setCaret(caret);
  if (editor_->property("cursorPosition").toInt() != caret) editor_->setProperty("cursorPosition", caret);
  if (highlighter_) {
    std::vector<MentionHighlighter::SlashChip> chips;
    for (const auto& c : slash_.chips()) chips.push_back({c.range.start, c.range.length, c.option < 0, c.invalid});
    highlighter_->setSlashChips(chips);
  }
  emit slashChanged();
}

void ComposerSession::insertEmoji(const QString& name) {
  if (!editor_ || name.isEmpty() || editor_->property("readOnly").toBool()) return;
  followField();
  const int a = editor_->property("selectionStart").toInt(), b = editor_->property("selectionEnd").toInt();
  // The name smile goes in as "[smile]" and takes the place of a selection if there is one.
  const auto next = mention::replaceRange(field_, std::min(a, b), std::max(a, b),
                                          QLatin1Char('[') + name + QLatin1Char(']'));
  field_ = next.field;
  editor_->setProperty("text", field_.text);
  editor_->setProperty("cursorPosition", next.caret);
}

// Positions are those of the shown text, not of the markup; without an editor the result is -1.
int ComposerSession::stepOverMention(int at, int direction) {
  if (!editor_) return -1;
  followField();
  return mention::stepOver(field_, at, direction);
}

// Removes a mention as a whole when one ends exactly at the given position. In "hi @Ann!" with a
// token from 3 to 7, position 7 leaves "hi !" with the caret at 3. False means that the text was
// not touched.
bool ComposerSession::deleteMentionBefore(int at) {
  if (!editor_) return false;
  followField();
  for (const auto& t : field_.tokens) {
    if (t.end() != at) continue;
    // Copied before the text is set, since the change signal runs followField(), which may rewrite
    // the tokens that t refers to.
    const int start = t.start;
    editor_->setProperty("text", field_.text.left(start) + field_.text.mid(at));
    editor_->setProperty("cursorPosition", start);
    return true;
  }
  return false;
}

void ComposerSession::dismissTrigger() {
  if (dismissed_ || !match_) return;
  // match_ itself is kept, so that updateMatch() can tell typing on after the same trigger, which
  // stays dismissed, from a trigger at another place, which does not.
  dismissed_ = true;
  emit matchChanged();
}

void ComposerSession::updateMatch() {
  if (!editor_) return;
  followField();
  // Runs on each call, ahead of the early return below, because the tokens can move while the
  // match stays the same.
  if (highlighter_) highlighter_->setTokens(field_.tokens);
  std::optional<mention::Match> next;
  // A read-only field has no match. While a command is being filled in, '/' is left out of the
  // triggers, so a slash inside a value does not open the command list.
  if (!editor_->property("readOnly").toBool())
    next = mention::activeMatch(field_, editor_->property("cursorPosition").toInt(),
                                slash_.drafting() ? QStringLiteral("@#") : QStringLiteral("@#/"));
  // Caret moves reach the controller here; followSelectedOption() then opens or closes the choice
  // list for the option the caret is in.
  if (slash_.drafting()) {
    slash_.setCaret(editor_->property("cursorPosition").toInt());
    followSelectedOption();
    emit slashChanged();
  }
  if (next == match_) return;
  // A new trigger (or none) lifts an earlier Escape.
  if (!next || !match_ || next->start != match_->start || next->trigger != match_->trigger) dismissed_ = false;
  match_ = next;
  emit matchChanged();
}

void ComposerSession::requestFocus() {
  if (editor_) editor_->forceActiveFocus();
}

}  // namespace korvella::im
