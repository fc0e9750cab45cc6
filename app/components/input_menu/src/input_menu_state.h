// The comment composer of posts, questions and answers: one text with "@"
// mentions, at most one image and an optional reply, handed to the host.
// Each composer has its own send throttle.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQuick/QQuickItem>

#include <optional>

#include "business_layer/src/global_events/global_events.h"

#include "app/components/im/input/src/mention_candidates.h"
#include "app/components/im/input/src/mention_text.h"

namespace korvella::im {

namespace comment {
inline constexpr int kMaxLength = 500;
inline constexpr int kThrottleMs = 500;
// The length the limit counts: each mention or emoji is one place.
int countedLength(const mention::Field& field);
// The emoji "[name]" over the selection [from, to) as one piece, the caret behind it.
mention::Inserted insertEmoji(const mention::Field& field, int from, int to, const QString& name);
}  // namespace comment

class InputMenuState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  Q_PROPERTY(QQuickItem* editor READ editor WRITE setEditor NOTIFY editorChanged)
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)
  // The host's draft, loaded once.
  Q_PROPERTY(QString initialText READ initialText WRITE setInitialText NOTIFY initialTextChanged)
  // {content, userId} of the comment answered, or empty.
  Q_PROPERTY(QVariantMap reply READ reply WRITE setReply NOTIFY replyChanged)
  Q_PROPERTY(QVariantList attachments READ attachments NOTIFY attachmentsChanged)
  Q_PROPERTY(bool sendable READ sendable NOTIFY sendableChanged)
  Q_PROPERTY(QString trigger READ trigger NOTIFY matchChanged)
  Q_PROPERTY(QString query READ query NOTIFY matchChanged)
  Q_PROPERTY(int triggerPosition READ triggerPosition NOTIFY matchChanged)
  Q_PROPERTY(korvella::im::MentionCandidates* candidates READ candidates WRITE setCandidates NOTIFY candidatesChanged)
  // The community of the channel; empty when the channel is not known.
  Q_PROPERTY(QString communityId READ communityId NOTIFY channelIdChanged)
  // The landscape layout: Enter sends; elsewhere it breaks the line.
  Q_PROPERTY(bool enterSends READ enterSends WRITE setEnterSends NOTIFY enterSendsChanged)
  // The mention signs the field follows: "@" for comments, "@#" where channels may be named too.
  Q_PROPERTY(QString triggers MEMBER triggers_ NOTIFY matchChanged)
  // The portrait layout: a focus request for the channel focuses the field.
  Q_PROPERTY(bool followsFocusRequests READ followsFocusRequests WRITE setFollowsFocusRequests NOTIFY
                 followsFocusRequestsChanged)

 public:
  explicit InputMenuState(QObject* parent = nullptr) : QObject(parent) {}

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id) {
    if (id == channelId_) return;
    channelId_ = id;
    emit channelIdChanged();
  }
  QString communityId() const;
  bool enterSends() const { return enterSends_; }
  void setEnterSends(bool on) {
    if (on == enterSends_) return;
    enterSends_ = on;
    emit enterSendsChanged();
  }
  bool followsFocusRequests() const { return focusRequests_.has_value(); }
  void setFollowsFocusRequests(bool on);
  QQuickItem* editor() const { return editor_; }
  void setEditor(QQuickItem* editor);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n) {
    if (n == maxLength_) return;
    maxLength_ = n;
    emit maxLengthChanged();
  }
  QString initialText() const { return initialText_; }
  void setInitialText(const QString& text);
  QVariantMap reply() const { return reply_; }
  void setReply(const QVariantMap& reply) {
    if (reply == reply_) return;
    reply_ = reply;
    emit replyChanged();
  }
  QVariantList attachments() const { return attachments_; }
  bool sendable() const { return sendable_; }
  QString trigger() const { return match_ && !dismissed_ ? QString(match_->trigger) : QString(); }
  QString query() const { return match_ && !dismissed_ ? match_->query : QString(); }
  int triggerPosition() const { return match_ && !dismissed_ ? match_->start : -1; }
  MentionCandidates* candidates() const { return candidates_; }
  void setCandidates(MentionCandidates* c) {
    if (c == candidates_) return;
    candidates_ = c;
    emit candidatesChanged();
  }

  Q_INVOKABLE QString markupText();
  // Within the throttle window of this composer a second call does nothing.
  Q_INVOKABLE void throttledSubmit();
  Q_INVOKABLE void cancelReply();
  Q_INVOKABLE void setAttachments(const QVariantList& list);
  Q_INVOKABLE void removeAttachment(int index);
  // A picked image replaces the one attached.
  Q_INVOKABLE void attachImage(const QString& localFile, const QString& contentType);
  // The picker's file; its type from its contents and name.
  Q_INVOKABLE void attachPicked(const QUrl& file);
  Q_INVOKABLE void insertMention(const QString& shown, const QString& markup);
  Q_INVOKABLE void insertEmoji(const QString& name);
  Q_INVOKABLE void clear();

 signals:
  void channelIdChanged();
  void editorChanged();
  void maxLengthChanged();
  void initialTextChanged();
  void replyChanged();
  void attachmentsChanged();
  void sendableChanged();
  void matchChanged();
  void candidatesChanged();
  void enterSendsChanged();
  void followsFocusRequestsChanged();
  void send(const QString& markup, const QVariantList& attachments);
  void changed(const QString& plain, const QString& markup);
  void replyCancelled();
  void refused(const QString& reason);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onTextChanged();
  void updateMatch();

 private:
  QString triggers_ = QStringLiteral("@");
  void submit();
  void follow();
  void updateSendable();
  void setText(const QString& shown, int caret);

  QString channelId_, initialText_;
  QPointer<QQuickItem> editor_;
  int maxLength_ = comment::kMaxLength;
  bool initialLoaded_ = false;
  QVariantMap reply_;
  QVariantList attachments_;
  bool sendable_ = false;
  mention::Field field_;
  std::optional<mention::Match> match_;
  bool dismissed_ = false;
  bool enterSends_ = true;
  std::optional<GlobalEventSubscription> focusRequests_;
  QElapsedTimer lastSubmit_;
  QPointer<MentionCandidates> candidates_;
};

}  // namespace korvella::im
