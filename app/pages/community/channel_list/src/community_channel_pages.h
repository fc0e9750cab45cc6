// Two community pages: a searchable picker of one text-like channel, and the manager's choice of the channels
// visitors may view (grouped under their categories, ticked, counted and saved).
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQml/qqml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/components/search/src/search_page_scaffold.h"
#include "app/pages/community/channel_list/src/channel_list_route.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "kvl_design/src/components/button/pending.h"

#include <QtQuick/QQuickItem>

namespace korvella::community_pages {

// The text-like channels of a community (no category, circle or voice channel) in category and position order,
// narrowed to the names that hold the keyword without regard to case: the page loader of the picker's search
// scaffold. The channels are in the store, so a page is cut from them at once.
class ChannelListSearch : public components::SearchPageLoader {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
  Q_PROPERTY(QString hint READ hint NOTIFY communityNameChanged FINAL)
 public:
  explicit ChannelListSearch(QObject* parent = nullptr);
  ~ChannelListSearch() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString title() const { return title_; }
  void setTitle(const QString& title);
  QString hint() const;
  void setOnSelected(routes::ChannelSelected f) { onSelected_ = std::move(f); }

  // The channels offered for `keyword`, in the community's order.
  bl::ChannelList matches(const QString& keyword);
  QCoro::Task<QVariantList> fetchPage(QVariantList current, QString keyword,
                                      components::SearchPagination page) override;

  // Takes the community, title and callback of the route that shows `page`.
  Q_INVOKABLE bool bindRoute(QQuickItem* page);
  // Hands the listed channel to the caller; the page stays.
  Q_INVOKABLE void select(const QString& channelId);

 signals:
  void communityIdChanged();
  void titleChanged();
  void communityNameChanged();
  // Another community: the list starts again from its first page.
  void restarted();
  void channelSelected(const QString& channelId);

 private:
  void watchCommunity();
  QString communityId_, title_, communityName_;
  // The channels last read and their lower-cased names: a keystroke then only compares.
  bl::ChannelList read_;
  std::vector<QString> lowerNames_;
  routes::ChannelSelected onSelected_;
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

class ViewableChannels : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY stateChanged FINAL)
  Q_PROPERTY(int viewableCount READ viewableCount NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString countLine READ countLine NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool changed READ changed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY stateChanged FINAL)
 public:
  enum Role { KindRole = Qt::UserRole + 1, ChannelIdRole, NameRole, TypeRole, FlagsRole, TickedRole };
  explicit ViewableChannels(QObject* parent = nullptr);
  ~ViewableChannels() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool present() const { return present_; }
  int viewableCount() const;
  QString countLine() const;
  bool changed() const { return values_ != initial_; }
  bool saving() const { return saving_; }
  // The ticked channels' ids, in the order of the available channels.
  Q_INVOKABLE QStringList tickedIds() const;

  Q_INVOKABLE void toggle(const QString& channelId);
  // Sends the ticked set; `saved` follows success. A refusal has been toasted by the store and the ticks stay.
  Q_INVOKABLE korvella::design::Pending* save();

 signals:
  void communityIdChanged();
  void stateChanged();
  void saved();

 private:
  struct Row {
    bool heading = false;
    models::ChannelPtr channel;
  };
  void rebuild();
  QCoro::Task<> runSave();
  QString communityId_;
  bool present_ = false, saving_ = false;
  bl::ChannelList available_;
  std::vector<Row> rows_;
  std::map<std::string, bool> values_, initial_;
  struct Watch;
  std::unique_ptr<Watch> watch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The viewable-channels page as a 480-wide dialog over the window; a tap outside closes it.
void showViewableChannelsDialog(const std::string& communityId);
// Pushes the channel picker with its title; `onSelected` receives each pick.
void openChannelList(const std::string& communityId, const QString& title, routes::ChannelSelected onSelected);

// What QML calls to open the pages.
class CommunityChannelPages : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void showViewableChannels(const QString& communityId) const {
    showViewableChannelsDialog(communityId.toStdString());
  }
};

}  // namespace korvella::community_pages
