// The content logic of the desktop "@" and "#" caret menus: it follows the
// active trigger match of the field it serves (the composer's own scan, or
// the rich-text editor's finder through a web trigger source), hands a pick
// to that field and asks the menu to close when the match ends.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QCoro/QCoroTask>

#include <optional>

#include "quill_editor/mapping/trigger_match.h"

namespace korvella::im {

class ComposerSession;

using quill::ActiveTriggerMatch;

// The rich-text editor's side of a caret menu: its finder, a signal for
// every change of text or selection, the insertions and a restore step run
// after every pick (also after a failed one).
class DesktopWebTriggerSource : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the editor page provides it")
 public:
  using QObject::QObject;
  virtual std::optional<ActiveTriggerMatch> findMatch(const QString& trigger) const = 0;
  virtual bool insertsMentions() const { return true; }
  virtual bool insertsChannels() const { return true; }
  // sign: "!" for a user, "&" for a role.
  virtual QCoro::Task<> insertMention(QString id, QString sign, QString display, ActiveTriggerMatch match) = 0;
  virtual QCoro::Task<> insertChannel(QString id, QString display, ActiveTriggerMatch match) = 0;
  virtual void restore() {}

 signals:
  void changed();
};

// What a picked row's markup names: kind '!' (user), '&' (role) or '#' (channel), and the id.
struct PickedTarget {
  QChar kind;
  QString id;
};
std::optional<PickedTarget> pickedTarget(const QString& markup);

class DesktopTriggerSelector : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString trigger READ trigger WRITE setTrigger NOTIFY triggerChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY targetChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY targetChanged FINAL)
  // The composer's session, used when no web source is given.
  Q_PROPERTY(korvella::im::ComposerSession* session READ session WRITE setSession NOTIFY sourceChanged FINAL)
  // The editor's source; it wins over the session.
  Q_PROPERTY(
      korvella::im::DesktopWebTriggerSource* webSource READ webSource WRITE setWebSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(bool hasMatch READ hasMatch NOTIFY matchChanged FINAL)
  Q_PROPERTY(QString query READ query NOTIFY matchChanged FINAL)

 public:
  explicit DesktopTriggerSelector(QObject* parent = nullptr);

  QString trigger() const { return trigger_; }
  void setTrigger(const QString& trigger);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  ComposerSession* session() const { return session_; }
  void setSession(ComposerSession* session);
  DesktopWebTriggerSource* webSource() const { return web_; }
  void setWebSource(DesktopWebTriggerSource* source);
  bool hasMatch() const { return match_.has_value(); }
  QString query() const { return match_ ? match_->query : QString(); }
  std::optional<ActiveTriggerMatch> match() const { return match_; }

  // A row of the menu's list was picked: shown "@Name" / "#name", markup "@{!id}", "@{&id}" or "${#id}".
  Q_INVOKABLE void pick(const QString& shown, const QString& markup);
  // Escape: the menu closes and the key goes no further.
  Q_INVOKABLE bool handleEscape();
  // Re-reads the match (on every change of the field).
  Q_INVOKABLE void sync();

 signals:
  void triggerChanged();
  void targetChanged();
  void sourceChanged();
  void matchChanged();
  // picked: true when a row was chosen.
  void closeRequested(bool picked);
  // A web insertion failed (after the editor was restored).
  void insertionFailed(const QString& message);

 private:
  std::optional<ActiveTriggerMatch> findMatch() const;
  bool isEveryone(const QString& roleId) const;
  QCoro::Task<> replaceOnWeb(ActiveTriggerMatch match, PickedTarget target, QString shown);

  QString trigger_ = QStringLiteral("@");
  QString communityId_, channelId_;
  QPointer<ComposerSession> session_;
  QPointer<DesktopWebTriggerSource> web_;
  QMetaObject::Connection sourceLink_;
  std::optional<ActiveTriggerMatch> match_;
  int closeSequence_ = 0;
};

}  // namespace korvella::im
