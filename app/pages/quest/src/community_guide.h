// The community owner's guide as its screens see it: a watcher of one guide node (the group or one task quest of a
// community) and the guide's decisions: when the panel shows, what the sheet says, where a task leads, what a
// confirmation reports, and which badge icon may be fetched.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtGui/QFont>
#include <QtQml/QQmlParserStatus>

#include <memory>

namespace korvella::quest {
class QuestWatch;
}

namespace korvella::quest_page {

// Follows the guide node of `communityId`: `node` is "group" or a task ("understandChannelManage", "roleManage",
// "inviteFriend"). Until the node exists it waits for it; every announcement of the node emits `changed`.
class QuestBuilder : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString node READ node WRITE setNode NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool exists READ exists NOTIFY changed FINAL)
  // "inactive", "activated" or "completed"; empty while the node is missing.
  Q_PROPERTY(QString status READ status NOTIFY changed FINAL)
  Q_PROPERTY(bool completed READ completed NOTIFY changed FINAL)
  // A group's completed quests, its quest count and their fraction (1 once the group is completed).
  Q_PROPERTY(int progress READ progress NOTIFY changed FINAL)
  Q_PROPERTY(int total READ total NOTIFY changed FINAL)
  Q_PROPERTY(double progressInPercent READ progressInPercent NOTIFY changed FINAL)
 public:
  explicit QuestBuilder(QObject* parent = nullptr);
  ~QuestBuilder() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString node() const { return node_; }
  void setNode(const QString& node);
  bool exists() const;
  QString status() const;
  bool completed() const;
  int progress() const;
  int total() const;
  double progressInPercent() const;

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void keyChanged();
  void changed();

 private:
  void rewatch();

  QString communityId_;
  QString node_ = QStringLiteral("group");
  bool complete_ = false;
  std::unique_ptr<quest::QuestWatch> watch_;
};

class CommunityGuide : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  explicit CommunityGuide(QObject* parent = nullptr);

  // The panel shows for a member (not a visitor) outside a mobile browser while the guide exists, unfinished.
  Q_INVOKABLE static bool panelVisible(bool visitor, bool mobileBrowser, bool exists, bool completed);
  // The sheet's state at a progress fraction: complete, illustration (an address), title, subtitle.
  Q_INVOKABLE static QVariantMap sheetState(double progressInPercent, int progress);
  // The tasks in order: node, title, icon (a code point), invite (the task opens "Invite a friend").
  Q_INVOKABLE static QVariantList tasks();
  // Opens the route of a task for the community: the channel manager or the role settings.
  Q_INVOKABLE static void openTask(int index, const QString& communityId);
  // Reports the confirmation through the custom trigger, which completes a finished guide.
  Q_INVOKABLE static void confirm(const QString& communityId);
  // The badge icon when it lies on the file service's hosts (or is a key under it), else empty: a link may name
  // any address, and the dialog must not fetch one of its choosing.
  Q_INVOKABLE static QString badgeIcon(const QString& icon);
  // The text wrapped at word boundaries into at most `lines` lines of `width`, the last cut with an ellipsis when
  // more would follow; the lines are joined by line breaks. (The text item leaves the ellipsis off with our font.)
  Q_INVOKABLE static QString elideToLines(const QString& text, const QFont& font, double width, int lines);
  // The route a task opens (for the tests and openTask).
  static QString taskLocation(int index, const QString& communityId);

 signals:
  // A badge event: the home screen shows the badge dialog.
  void badgeAcquired(const QString& name, const QString& icon);
};

}  // namespace korvella::quest_page
