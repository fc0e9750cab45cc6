// The invite page's two lines above the invite panel: the title naming the community and the note naming the
// welcome channel a new member lands in. Both are read once, when the community id is set; an absent community
// or welcome channel leaves its name empty.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

namespace korvella::pages {

class CommunityInviteHeader : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  // The route page that shows the invite page: its community id is read from there.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString note READ note NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString title() const { return title_; }
  QString note() const { return note_; }

 signals:
  void changed();

 private:
  void read();
  QString communityId_, pageKey_, title_, note_;
};

}  // namespace korvella::pages
