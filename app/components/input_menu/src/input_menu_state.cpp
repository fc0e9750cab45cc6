/*
 * Keeps the state behind a message input: the text with its mention and emoji tokens, the
 * attachments, and whether there is something to send. The visible text lives in a QML editor
 * item, and `field_` mirrors it with the tokens added. User edits come in through the editor's
 * signals and are merged by follow(); edits made here set `field_` first and then write the text
 * out. Key presses pass through an event filter that serves the candidate list before sending.
 */
#include "app/components/input_menu/src/input_menu_state.h"

#include <algorithm>

#include <QtCore/QMimeDatabase>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>

#include "app/components/im/input/src/composer_session.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/provider.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::im {

// Each token counts as one place whatever its length: "hi [smile]" has 10 characters with a token
// of 7, so it counts as 10 - 6 = 4.
int comment::countedLength(const mention::Field& f) {
  int n = int(f.text.size());
  for (const auto& t : f.tokens) n -= t.length - 1;
  return n;
}

mention::Inserted comment::insertEmoji(const mention::Field& f, int from, int to, const QString& name) {
  const QString piece = QLatin1Char('[') + name + QLatin1Char(']');
  auto out = mention::replaceRange(f, from, to, piece);
  // The emoji's markup is its text; as a token it counts as one place and goes whole.
  const mention::Token token{out.caret - int(piece.size()), int(piece.size()), piece};
  auto& tokens = out.field.tokens;
  // Inserted by start position, so a list sorted by start stays sorted.
  tokens.insert(std::upper_bound(tokens.begin(), tokens.end(), token,
                                 [](const mention::Token& a, const mention::Token& b) { return a.start < b.start; }),
                token);
  return out;
}

QString InputMenuState::communityId() const {
  if (channelId_.isEmpty()) return {};
  const auto channel = bl::channelOf(channelId_.toStdString());
  return channel ? QString::fromStdString(channel->communityId) : QString();
}

void InputMenuState::setFollowsFocusRequests(bool on) {
  if (on == followsFocusRequests()) return;
  if (on) {
    focusRequests_ = GlobalEvents::instance().subscribe<GlobalEventIMFocus>(this, [this](const GlobalEventIMFocus& e) {
      // Requests reach every subscriber, so those for other channels are dropped here.
      if (editor_ && !channelId_.isEmpty() && QString::fromStdString(e.channelId) == channelId_)
        editor_->forceActiveFocus();
    });
  } else {
    focusRequests_->cancel();
    focusRequests_.reset();
  }
  emit followsFocusRequestsChanged();
}

void InputMenuState::setEditor(QQuickItem* editor) {
  if (editor == editor_) return;
  if (editor_) {
    // The old editor may live on, and its keys and signals must no longer reach this object.
    editor_->removeEventFilter(this);
    disconnect(editor_, nullptr, this, nullptr);
  }
  editor_ = editor;
  if (editor_) {
    editor_->installEventFilter(this);
    // Connected by name because QQuickItem itself has no such signals: the item must offer
    // textChanged and cursorPositionChanged.
    connect(editor_, SIGNAL(textChanged()), this, SLOT(onTextChanged()));
    connect(editor_, SIGNAL(cursorPositionChanged()), this, SLOT(updateMatch()));
    // A text given before there was an editor has waited for this moment.
    if (!initialText_.isEmpty() && !initialLoaded_) setInitialText(initialText_);
  }
  emit editorChanged();
}

namespace {
// The name a restored mention shows: the member, role or channel as the client knows it, else its id.
QString knownName(QChar kind, const QString& id) {
  return im::knownMentionName(provider::Container::root(), kind, id);
}
}  // namespace

void InputMenuState::setInitialText(const QString& text) {
  if (initialLoaded_) return;  // later drafts are the host's business
  initialText_ = text;
  emit initialTextChanged();
  if (!editor_ || text.isEmpty()) return;
  // Set before the timer fires, so a second call in between cannot queue another load.
  initialLoaded_ = true;
  // After the frame that made the field.
  QTimer::singleShot(0, this, [this] {
    if (!editor_) return;
    field_ = mention::fromMarkup(initialText_, knownName);
    // `field_` already holds this text, so the change signal finds nothing to merge and the tokens
    // stay as parsed. Writing the editor first would treat the text as typed by the user.
    setText(field_.text, int(field_.text.size()));
  });
}

void InputMenuState::follow() {
  if (!editor_) return;
  const QString shown = editor_->property("text").toString();
  // After a write from this class both texts are equal and the tokens are left alone; only a
  // user's edit differs.
  if (shown != field_.text) mention::follow(field_, shown);
}

// Callers must make sure there is an editor. The text goes first, because the caret position
// refers to the new text.
void InputMenuState::setText(const QString& shown, int caret) {
  editor_->setProperty("text", shown);
  editor_->setProperty("cursorPosition", caret);
}

QString InputMenuState::markupText() {
  follow();
  return mention::toMarkup(field_);
}

void InputMenuState::onTextChanged() {
  follow();
  updateMatch();
  updateSendable();
  emit changed(field_.text, mention::toMarkup(field_));
}

void InputMenuState::updateMatch() {
  if (!editor_) return;
  follow();
  auto next = mention::activeMatch(field_, editor_->property("cursorPosition").toInt(), triggers_);
  if (next == match_) return;
  // Closing the list with Escape lasts while the same match is being typed on; a match that ends
  // or starts elsewhere opens it again.
  if (!next || !match_ || next->start != match_->start) dismissed_ = false;
  match_ = next;
  emit matchChanged();
}

void InputMenuState::updateSendable() {
  follow();
  // Spaces alone are not enough to send, but an attachment without text is.
  const bool next = !field_.text.trimmed().isEmpty() || !attachments_.isEmpty();
  if (next == sendable_) return;
  sendable_ = next;
  emit sendableChanged();
}

void InputMenuState::throttledSubmit() {
  // A call that comes too soon is dropped, not postponed. The timer is invalid before the first
  // call, which therefore passes.
  if (lastSubmit_.isValid() && lastSubmit_.elapsed() < comment::kThrottleMs) return;
  // Started before submit(), so an attempt refused for its length also counts.
  lastSubmit_.start();
  submit();
}

void InputMenuState::submit() {
  updateSendable();
  if (!sendable_) return;
  if (comment::countedLength(field_) > maxLength_) {
    const QString reason = l10n::tr().commentTooLong();
    if (auto* toast = design::Toast::instance()) toast->info(reason);
    emit refused(reason);
    return;  // the text stays to be shortened
  }
  emit send(mention::toMarkup(field_).trimmed(), attachments_);
  // Emptied before clear(), which works out the sendable state from both text and attachments.
  attachments_.clear();
  emit attachmentsChanged();
  clear();
}

void InputMenuState::clear() {
  field_ = {};
  if (editor_) setText(QString(), 0);
  // Needed when there is no editor, since then no change signal updates the state.
  updateSendable();
}

void InputMenuState::cancelReply() {
  setReply({});
  clear();
  emit replyCancelled();
}

void InputMenuState::setAttachments(const QVariantList& list) {
  attachments_ = list;
  emit attachmentsChanged();
  updateSendable();
}

void InputMenuState::removeAttachment(int index) {
  if (index < 0 || index >= attachments_.size()) return;
  // Works on a copy and hands it to setAttachments(), so the signals and the sendable state
  // follow.
  QVariantList next = attachments_;
  next.removeAt(index);
  setAttachments(next);
}

void InputMenuState::attachImage(const QString& localFile, const QString& contentType) {
  if (localFile.isEmpty()) return;
  const QString name = localFile.section(QLatin1Char('/'), -1);
  // Replaces the whole list, so a new image takes the place of earlier attachments.
  setAttachments({QVariantMap{{QStringLiteral("localFile"), localFile},
                              {QStringLiteral("contentType"), contentType},
                              {QStringLiteral("filename"), name}}});
}

void InputMenuState::attachPicked(const QUrl& file) {
  const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
  if (path.isEmpty()) return;
  attachImage(path, QMimeDatabase().mimeTypeForFile(path).name());
}

void InputMenuState::insertEmoji(const QString& name) {
  if (!editor_ || name.isEmpty()) return;
  follow();
  const int a = editor_->property("selectionStart").toInt(), b = editor_->property("selectionEnd").toInt();
  // A selection made backwards may give the ends in either order. With nothing selected both are
  // the caret, and the emoji is inserted there.
  const auto next = comment::insertEmoji(field_, std::min(a, b), std::max(a, b), name);
  field_ = next.field;
  setText(field_.text, next.caret);
}

void InputMenuState::insertMention(const QString& shown, const QString& markup) {
  if (!editor_) return;
  follow();
  const auto next = mention::insertToken(field_, editor_->property("cursorPosition").toInt(), shown, markup);
  field_ = next.field;
  setText(field_.text, next.caret);
}

bool InputMenuState::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // While an input method is composing, keys such as Enter belong to it and must not send the
  // message.
  if (key->isAutoRepeat() || editor_->property("inputMethodComposing").toBool())
    return QObject::eventFilter(watched, event);
  // The keypad modifier is ignored, so Enter on the number pad counts as plain, while Shift+Enter
  // goes on to the editor.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && candidates_ && !candidates_->trigger().isEmpty()) {
    if (key->key() == Qt::Key_Escape) {
      dismissed_ = true;
      emit matchChanged();
      return true;
    }
    // Asked before the sending branch, so that a key the open list uses, such as Enter on a
    // candidate, does not send the message.
    if (candidates_->handleKey(key->key())) return true;
  }
  if (enterSends_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
    if (sendable_) throttledSubmit();
    // Swallowed even when there is nothing to send, so no line break gets into the text.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace korvella::im
