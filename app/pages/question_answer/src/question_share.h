// What the share cards of a question or answer watch: the question's community (its icon and name, fetched
// when absent) and the answer author's display name in it. And an answer's "Share Answer" sheet entries.
#pragma once

#include <functional>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <vector>

#include "provider/src/provider.h"

namespace korvella::qa {

class ShareCardState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY changed FINAL)
  // The community is known; its name may still be missing.
  Q_PROPERTY(bool known READ known NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY changed FINAL)
  Q_PROPERTY(QString displayName READ displayName NOTIFY changed FINAL)
 public:
  using QObject::QObject;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  bool known() const { return known_; }
  QString name() const { return name_; }
  QString icon() const { return icon_; }
  QString displayName() const { return displayName_; }

  Q_INVOKABLE QString formatNum(double n) const;
  Q_INVOKABLE QString answerLine(const QString& content) const;

 signals:
  void changed();

 private:
  void rewatch();
  void read();

  QString communityId_, userId_, name_, icon_, displayName_;
  bool known_ = false;
  provider::Subscription communitySub_, nameSub_;
};

// A question's or answer's text with its member mentions ("@{!id}") shown as "@" and the member's name in the
// community, read again as names arrive; as markdown with the member's own markup escaped, and its links opened
// in the app.
class MentionedText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
  Q_PROPERTY(QString markdown READ markdown NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString source() const { return source_; }
  void setSource(const QString& source);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString text() const;
  QString markdown() const;
  Q_INVOKABLE void openLink(const QString& link);

 signals:
  void changed();

 private:
  void rewatch();
  QString source_, communityId_;
  std::vector<provider::Subscription> subs_;
};

// The entries of an answer's share sheet ("Delete" for its author or a message manager, "Report" for others)
// and of its desktop context menu, the icon of the button that opens it, and its link. `done` follows an entry's work (the answer page closes).
class AnswerShareMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString questionId MEMBER questionId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString answerId MEMBER answerId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString authorId MEMBER authorId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString link READ link NOTIFY changed FINAL)
  // The more icon for the answer's author or a message manager, else the share icon.
  Q_PROPERTY(int glyph READ glyph NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString link() const;
  int glyph() const;
  // [{key, label, icon, dangerous}]
  Q_INVOKABLE QVariantList entries() const;
  Q_INVOKABLE void run(const QString& key);
  // The desktop context menu: copy link, share to a friend, to a channel, a divider, then the sheet's entries;
  // [{label, icon, dangerous}] or {isDivider}, run by index.
  Q_INVOKABLE QVariantList webEntries() const;
  Q_INVOKABLE void runWeb(int index);

 signals:
  void changed();
  void done();

 private:
  std::function<void()> onDone(bool removing);
  QString channelId_, communityId_, questionId_, answerId_, authorId_;
};

}  // namespace korvella::qa
