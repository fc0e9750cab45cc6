// The composer's behaviour: which key sends, when sending is possible, and
// the send itself through the channel's message store.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include "app/components/im/input/src/composer_session.h"
#include "app/components/im/input/components/command_list.h"
#include "app/components/im/input/src/mention_candidates.h"

namespace korvella::im {

class ImInputController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // The text editor whose Enter sends (Shift+Enter: a new line).
  Q_PROPERTY(QQuickItem* editor READ editor WRITE setEditor NOTIFY editorChanged)
  // When set, sends go through it (reply, edit, draft, slow mode, throttle).
  Q_PROPERTY(korvella::im::ComposerSession* session READ session WRITE setSession NOTIFY sessionChanged)
  // The open "@" or "#" list: it sees Up, Down, Enter and Escape before the field.
  Q_PROPERTY(korvella::im::MentionCandidates* candidates READ candidates WRITE setCandidates NOTIFY candidatesChanged)
  // The open "/" list: Up, Down and Enter go to it first.
  Q_PROPERTY(korvella::im::CommandListModel* commandList READ commandList WRITE setCommandList NOTIFY commandListChanged)

 public:
  enum class KeyAction { none, send, newLine };

  // Enter or Return alone sends; with Shift it breaks the line; while an
  // input method is composing, the key belongs to it.
  static KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool composing);
  // Something other than blanks.
  static bool canSend(const QString& text);

  explicit ImInputController(QObject* parent = nullptr) : QObject(parent) {}

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QQuickItem* editor() const { return editor_; }
  ComposerSession* session() const { return session_; }
  void setSession(ComposerSession* session) {
    if (session == session_) return;
    session_ = session;
    emit sessionChanged();
  }
  void setEditor(QQuickItem* editor);
  MentionCandidates* candidates() const { return candidates_; }
  void setCandidates(MentionCandidates* candidates) {
    if (candidates == candidates_) return;
    candidates_ = candidates;
    emit candidatesChanged();
  }

  CommandListModel* commandList() const { return commandList_; }
  void setCommandList(CommandListModel* list) {
    if (list == commandList_) return;
    commandList_ = list;
    emit commandListChanged();
  }

  Q_INVOKABLE bool sendable(const QString& text) const { return canSend(text); }
  // Sends the text (trimmed) and empties the editor; nothing for blanks.
  Q_INVOKABLE void send(const QString& text);

 signals:
  void channelIdChanged();
  void editorChanged();
  void sessionChanged();
  void candidatesChanged();
  void commandListChanged();
  // Escape closed the open "@" or "#" list.
  void menuDismissed();
  // The send ended: the message's id and status name ("sent", "failed").
  void finished(const QString& messageId, const QString& status);
  // The send was refused before anything was shown (too long).
  void refused(const QString& reason);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString channelId_;
  QPointer<QQuickItem> editor_;
  QPointer<ComposerSession> session_;
  QPointer<MentionCandidates> candidates_;
  QPointer<CommandListModel> commandList_;
};

}  // namespace korvella::im
