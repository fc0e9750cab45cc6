// The post share sheet's content and the desktop post "more" menu for QML.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/sheets/share/src/post_items.h"

namespace korvella::share {

// What other pieces supply: the channel and friend pickers with their sends, the repost event, the post
// detail operations. Unset, the entry does nothing.
struct SharePorts {
  // The picked channels or friends were sent the link; false when nothing was sent.
  std::function<QCoro::Task<bool>(std::string communityId, QString link)> sendToChannels;
  std::function<QCoro::Task<bool>(QString link)> sendToFriends;
  std::function<void(std::string channelId, std::string postId, QString word)> repostEvent;
};
SharePorts& sharePorts();

// The link handed to an outside app through the one URL launcher; false when none could take it.
QCoro::Task<bool> shareToTelegram(QString link);
QCoro::Task<bool> shareToFacebook(QString link);
QCoro::Task<bool> shareToTwitter(QString link);

// The heat-duration chooser: the seconds picked, none when dismissed.
QCoro::Task<std::optional<int64_t>> showHotSetDialog();
// The question's visibility chooser over the current scope (all, or only me): the choice, none when dismissed.
QCoro::Task<std::optional<models::PostVisible>> showPostVisibleDialog(models::PostVisible current);

// The link sharing of one post: the community it belongs to, the hint, the common targets.
class SharedWidget : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(QString sharedLink MEMBER sharedLink_ NOTIFY changed FINAL)
  Q_PROPERTY(QString title MEMBER title_ NOTIFY changed FINAL)
  Q_PROPERTY(QString postId MEMBER postId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityName READ communityName NOTIFY changed FINAL)
  Q_PROPERTY(QString communityIcon READ communityIcon NOTIFY changed FINAL)
  // {gapOnly, showTitle, showWarning}
  Q_PROPERTY(QVariantMap hint READ hint NOTIFY changed FINAL)
  // [{target, title, glyph, picture, bgToken}]
  Q_PROPERTY(QVariantList items READ items CONSTANT FINAL)
 public:
  using QObject::QObject;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  QString communityName() const { return communityName_; }
  QString communityIcon() const { return communityIcon_; }
  QVariantMap hint() const;
  QVariantList items() const;
  Q_INVOKABLE void shareLink() const;
  Q_INVOKABLE void run(int target);

 signals:
  void changed();

 private:
  void report(ShareTarget target) const;
  QString channelId_, sharedLink_, title_, postId_;
  QString communityId_, communityName_, communityIcon_;
  std::optional<int64_t> flags_;
};

// The desktop "more" menu of a circle post or question: entries for the design context menu.
class PostMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The post's service JSON.
  Q_PROPERTY(QVariantMap post READ post WRITE setPost NOTIFY changed FINAL)
  Q_PROPERTY(bool isQuestion MEMBER isQuestion_ NOTIFY changed FINAL)
  Q_PROPERTY(QString link MEMBER link_ NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QVariantMap post() const { return post_; }
  void setPost(const QVariantMap& post);
  // [{key, label, icon, dangerous, isDivider, children: [{key, label, seconds}]}]
  Q_INVOKABLE QVariantList entries() const;
  Q_INVOKABLE void run(const QString& key, qint64 seconds = 0);
  // For tests and callers without the permission store: the bit set to decide with.
  Q_INVOKABLE void usePermissions(const QString& bits) { permissions_ = bits.toULongLong(); hasPermissions_ = true; }

 signals:
  void changed();

 private:
  PostFacts facts() const;
  QVariantMap post_;
  bool isQuestion_ = false;
  QString link_;
  uint64_t permissions_ = 0;
  bool hasPermissions_ = false;
};

}  // namespace korvella::share
