/*
 * Turns key presses in the composer's field into moves in an open list, a copy or cut, steps over
 * a mention, a line break or a send. The event filter tries these in that order and swallows a key
 * by returning true; a key that none of them takes reaches the field as usual. A send goes to the
 * session when there is one, otherwise to the message store after checks made here. Either way a
 * gate is held during the call when the window is visible, so the requests wait for the next frame
 * or a short timeout.
 */
#include "app/components/im/input/src/im_input_controller.h"

#include "app/components/im/input/src/composer_session.h"
#include "app/components/im/input/src/im_copy_action.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <optional>

#include "business_layer/src/providers/im/send/message_send.h"
#include "data_access_layer/src/models/message_enums.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

// The composer's lists open in the window's popup: every program that has the composer has its module.
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)

namespace korvella::im {

namespace {

// Starts a send's held requests once the window has put out its next frame, the one that shows the pending row,
// or after a short wait should no frame come.
class AfterNextFrame : public QObject {
 public:
  static constexpr int kLongestWaitMs = 50;
  AfterNextFrame(QQuickWindow* window, std::function<void()> start) : start_(std::move(start)) {
    // Queued: the start runs at the next turn after the frame is out, whichever thread emits it, never inside the
    // frame's own emission.
    connect(window, &QQuickWindow::frameSwapped, this, &AfterNextFrame::run, Qt::QueuedConnection);
    // Frame and timer both lead to run; the first one starts the requests and the second finds
    // nothing to do.
    QTimer::singleShot(kLongestWaitMs, this, &AfterNextFrame::run);
  }

 private:
  void run() {
    if (!start_) return;
    // Taken out and nulled before the call, because a moved-from std::function has no guaranteed
    // state and the guard above depends on it being empty.
    const auto start = std::move(start_);
    start_ = nullptr;
    deleteLater();
    start();
  }
  std::function<void()> start_;
};

// Held while a key or click sends from a shown window.
std::optional<bl::SendRequestGate> gateFor(QQuickItem* editor) {
  // Watched by QPointer: if the window is gone when the gate hands over its start, a zero timer
  // runs it, so the requests are not lost.
  QPointer<QQuickWindow> window = editor ? editor->window() : nullptr;
  if (!window || !window->isVisible()) return std::nullopt;
  return std::optional<bl::SendRequestGate>(std::in_place, [window](std::function<void()> start) {
    if (window)
      new AfterNextFrame(window, std::move(start));
    else
      QTimer::singleShot(0, std::move(start));
  });
}

}  // namespace

ImInputController::KeyAction ImInputController::keyAction(int key, Qt::KeyboardModifiers modifiers, bool composing) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return KeyAction::none;
  if (composing) return KeyAction::none;
  // Keypad Enter carries the keypad modifier and still counts as plain; Ctrl+Enter leaves Ctrl
  // here and gives none, Shift+Enter passes on to the line break.
  const auto others = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (others != Qt::NoModifier) return KeyAction::none;
  return modifiers & Qt::ShiftModifier ? KeyAction::newLine : KeyAction::send;
}

bool ImInputController::canSend(const QString& text) { return !text.trimmed().isEmpty(); }

void ImInputController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
}

void ImInputController::setEditor(QQuickItem* editor) {
  if (editor == editor_) return;
  if (editor_) editor_->removeEventFilter(this);
  editor_ = editor;
  if (editor_) editor_->installEventFilter(this);
  emit editorChanged();
}

bool ImInputController::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool composing = editor_->property("inputMethodComposing").toBool();
  // Shift, Ctrl or Alt with a key skips the lists and the mention steps, so Shift+Left still
  // extends the selection.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // An active list with no rows is passed over, so Enter can still send.
  if (plain && !composing && commandList_ && commandList_->active() && commandList_->count() > 0) {
    if (key->key() == Qt::Key_Escape) {
      if (session_) session_->dismissTrigger();
      return true;
    }
    if (commandList_->handleKey(key->key(), key->isAutoRepeat())) return true;
  }
  // Judged by the trigger, not by rows: Escape closes a list that found nothing as well.
  if (plain && !composing && candidates_ && !candidates_->trigger().isEmpty()) {
    if (key->key() == Qt::Key_Escape) {
      if (session_) session_->dismissTrigger();
      emit menuDismissed();
      return true;
    }
    if (candidates_->handleKey(key->key())) return true;
  }
  // Return and Enter are never a copy or a cut: the key-map lookups stay off the send's key.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // invoke returns false without a selection, and the key then goes on to the field.
  if (!enter && !composing && (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) &&
      ImCopyAction::invoke(editor_, key->matches(QKeySequence::Cut)))
    return true;
  if (plain && !composing && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && session_ &&
      editor_->property("selectionStart").toInt() == editor_->property("selectionEnd").toInt()) {
    // A negative answer means no mention to step over, and the field moves its own cursor.
    const int to = session_->stepOverMention(editor_->property("cursorPosition").toInt(),
                                             key->key() == Qt::Key_Left ? -1 : 1);
    if (to >= 0) {
      editor_->setProperty("cursorPosition", to);
      return true;
    }
  }
  if (plain && !composing && key->key() == Qt::Key_Backspace && session_ &&
      editor_->property("selectionStart").toInt() == editor_->property("selectionEnd").toInt() &&
      session_->deleteMentionBefore(editor_->property("cursorPosition").toInt()))
    return true;
  switch (keyAction(key->key(), key->modifiers(), composing)) {
    case KeyAction::send: {
      // Kept as a named local so that it lasts through the send below.
      const auto gate = gateFor(editor_);
      if (session_)
        session_->send(session_->fieldMarkup());
      else
        send(editor_->property("text").toString());
      return true;
    }
    case KeyAction::newLine: {
      const int at = editor_->property("cursorPosition").toInt();
      QMetaObject::invokeMethod(editor_, "insert", Q_ARG(int, at), Q_ARG(QString, QStringLiteral("\n")));
      return true;
    }
    case KeyAction::none:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void ImInputController::send(const QString& text) {
  const auto gate = gateFor(editor_);
  if (session_) {
    // The field's own text goes with its mentions' markup.
    session_->send(editor_ && text == editor_->property("text").toString() ? session_->fieldMarkup() : text);
    return;
  }
  if (!canSend(text) || channelId_.isEmpty()) return;
  auto* container = provider::Container::root();
  if (!container) return;
  const QString trimmed = text.trimmed();
  // Counted after trimming, in UTF-16 units; text of exactly the limit passes. The exception is
  // built for its wording and not thrown.
  if (trimmed.size() > bl::kMessageContentLimit) {
    // Kept in the editor so the user can shorten it.
    emit refused(QString::fromUtf8(
        bl::MessageContentOverLimitException(models::MessageType::text, int(trimmed.size()), bl::kMessageContentLimit)
            .what()));
    return;
  }
  // Everything the coroutine needs is passed as a parameter and so copied into its frame; captures
  // would die with the temporary lambda at the first suspension.
  const std::string content = trimmed.toStdString();
  const std::string channelId = channelId_.toStdString();
  try {
    // The pending entry is in the window once this returns; the rest follows.
    [](QPointer<ImInputController> self, provider::Container* container, std::string channelId,
       std::string content) -> QCoro::Task<> {
      try {
        const auto message = co_await bl::sendMessage(*container, channelId, content);
        // The controller may have been destroyed during the await, hence the check before each
        // emit.
        if (self && message) {
          const auto status = models::sendStatusName(message->sendStatus);
          emit self->finished(QString::number(message->messageId),
                              QString::fromUtf8(status.data(), qsizetype(status.size())));
        }
      } catch (const bl::MessageContentOverLimitException& e) {
        if (self) emit self->refused(QString::fromUtf8(e.what()));
      } catch (const std::exception& e) {
        log::error(std::string("Composer send failed: ") + e.what());
        if (self) emit self->refused(QString::fromUtf8(e.what()));
      }
    }(this, container, channelId, content);
  } catch (const std::exception& e) {
    log::error(std::string("Composer send failed: ") + e.what());
  }
  // Reached when the coroutine first suspends or ends, so the field empties before the outcome is
  // known.
  if (editor_) editor_->setProperty("text", QString());
}

}  // namespace korvella::im
