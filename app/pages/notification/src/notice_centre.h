// The notices of one notice channel for the centre's list: newest first, the "new" dot on what arrived since
// the last visit, older pages on reaching the end, and the action of a pressed notice button. Opening loads
// the newest page and then marks the channel read; a failed first load is shown so that it can be retried.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::notification {

class NoticeCentre : public QAbstractListModel, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelChanged FINAL)
  // The enum name of the channel type, as the route carries it.
  Q_PROPERTY(QString channelType READ channelType WRITE setChannelType NOTIFY channelChanged FINAL)
  // The route page the centre is shown in, when it is a route's screen: the channel comes from the route.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY channelChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    TitleRole,
    BodyRole,
    TimeRole,
    IsNewRole,
    CommunityRole,
    ButtonsRole,
    StyledBodyRole
  };
  explicit NoticeCentre(QObject* parent = nullptr);
  ~NoticeCentre() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  void classBegin() override {}
  void componentComplete() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString channelType() const;
  void setChannelType(const QString& name);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString title() const;
  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  int count() const { return int(rows_.size()); }

  // The first load again, after a failure.
  Q_INVOKABLE void reload();
  // A scroll position change of the list.
  Q_INVOKABLE void scrolled(double position, double maxPosition, int lastVisibleRow);
  // The user expanded or collapsed the notice, or acted on it: its dot goes.
  Q_INVOKABLE void markRead(const QString& messageId);
  // A notice button, by its place: `button` in the notice's components, `nested` inside a row (-1 for none).
  Q_INVOKABLE void press(const QString& messageId, int button, int nested);
  Q_INVOKABLE int expandableLines(bool measured, bool expandable, bool expanded) const;
  Q_INVOKABLE bool isExpandable(double fullBodyHeight) const;
  // The channel's notification settings: a dialog on the desktop, a page in a mobile browser.
  Q_INVOKABLE void openSettings() const;

  // Where presses lead; the default opens through the root router and the link chain.
  struct Ports {
    std::function<void(const QString&)> go, push, web;
  };
  static Ports& ports();

 signals:
  void channelChanged();
  void stateChanged();
  void countChanged();

 private:
  void open();
  void leave();
  QCoro::Task<> firstLoad(int64_t readPosition);
  void refreshRows();
  void setNew(std::set<int64_t> ids);
  QVariantList buttonsOf(const models::MessageStruct& m) const;
  models::ChannelType type_ = models::ChannelType::text;
  QString channelId_, pageKey_;
  std::vector<models::MessageStruct> rows_;
  // Bodies as the list draws them, converted once per body text.
  mutable QHash<QString, QString> styledBodies_;
  std::set<int64_t> newIds_;
  bool loading_ = true, failed_ = false, complete_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  provider::Subscription storeSub_;
  std::function<void()> cancelArrivals_;
};

// Whether a conversation is one of the notice channels, and which: the home's conversation pane shows the
// centre for those.
class NoticeChannel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool isNotice READ isNotice NOTIFY changed FINAL)
  Q_PROPERTY(QString channelType READ channelType NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool isNotice() const { return !type_.isEmpty(); }
  QString channelType() const { return type_; }

 signals:
  void changed();

 private:
  void update();
  QString channelId_, type_;
  provider::Subscription sub_;
};

// The switch of one notice channel's settings: read once from the preferences, saved on request.
class NoticeChannelSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  // The route page the screen is shown in: its channel id comes from the route.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(bool present READ present NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString label READ label NOTIFY changed FINAL)
  Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY enabledChanged FINAL)
 public:
  using QObject::QObject;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  bool present() const { return present_; }
  QString title() const;
  QString label() const;
  // Sends the switch; the preference store rolls back a refused save.
  Q_INVOKABLE void save();

 signals:
  void changed();
  void enabledChanged();

 private:
  QString channelId_, pageKey_;
  models::ChannelType type_ = models::ChannelType::text;
  bool present_ = false, enabled_ = false;
};

}  // namespace korvella::notification
