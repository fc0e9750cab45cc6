// The search screen of one conversation: which tabs it shows for its kind and keyword, what its browsing tabs
// make of a message (media cells, file cards, the first link), and the page's own state over the route.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::home::search {

enum class ChannelSearchTab { message, members, media, pin, link, file };

// A keyword: the results ([Message] alone in a one-to-one conversation); none: the browsing tabs. An encrypted
// conversation has no pins to browse.
std::vector<ChannelSearchTab> channelSearchTabs(bool isDm, bool isGroupChat, bool isCrypto, const QString& keyword);
QString channelSearchTabKey(ChannelSearchTab tab);
QString channelSearchTabLabel(ChannelSearchTab tab);

// One cell of the media or file tab: a message and one of its attachments.
struct SearchEntry {
  models::MessagePtr message;
  models::AttachmentPtr attachment;
};
// Images and videos; of a rich text, its embedded ones.
std::vector<SearchEntry> mediaEntriesOf(const models::MessagePtr& message);
// Every attachment; of a rich text, its embedded images and videos.
std::vector<SearchEntry> fileEntriesOf(const models::MessagePtr& message);
// The web links of a plain message, in order, without links to messages of the service; none for a rich text.
QStringList searchLinksOf(const models::MessageStruct& message);

// The page over "/channel_search": the conversation read once on creation, the keyword and the tab set.
class ChannelSearchState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY conversationChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY conversationChanged FINAL)
  // The route's page key: communityId and channelId come from the route entry.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY conversationChanged FINAL)
  Q_PROPERTY(bool isDm READ isDm NOTIFY conversationChanged FINAL)
  Q_PROPERTY(bool isGroupChat READ isGroupChat NOTIFY conversationChanged FINAL)
  Q_PROPERTY(bool isCrypto READ isCrypto NOTIFY conversationChanged FINAL)
  // Decimal; empty when the history was never cleared.
  Q_PROPERTY(QString clearHistoryMessageId READ clearHistoryMessageId NOTIFY conversationChanged FINAL)
  Q_PROPERTY(QString hint READ hint NOTIFY conversationChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword NOTIFY keywordChanged FINAL)
  Q_PROPERTY(QStringList tabs READ tabs NOTIFY tabsChanged FINAL)
  Q_PROPERTY(QStringList tabLabels READ tabLabels NOTIFY tabsChanged FINAL)
  // A one-to-one conversation's two parties for its members tab: the signed-in user, then the recipient when
  // there is one; empty for any other conversation.
  Q_PROPERTY(QStringList participants READ participants NOTIFY conversationChanged FINAL)
 public:
  explicit ChannelSearchState(QObject* parent = nullptr);

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  bool isDm() const { return communityId_.isEmpty(); }
  bool isGroupChat() const { return isGroupChat_; }
  bool isCrypto() const { return isCrypto_; }
  QString clearHistoryMessageId() const;
  QString hint() const;
  QString keyword() const { return keyword_; }
  QStringList tabs() const;
  QStringList tabLabels() const;
  QStringList participants() const { return participants_; }
  const std::vector<ChannelSearchTab>& tabList() const { return tabs_; }

  // The bar's search: true when the tab set changed (the views are made anew), false when the keyword goes to
  // the tabs in place.
  Q_INVOKABLE bool search(const QString& text);

 signals:
  void conversationChanged();
  void keywordChanged();
  void tabsChanged();

 private:
  void readConversation();
  bool updateTabs();
  QString communityId_, channelId_, pageKey_, keyword_;
  bool isGroupChat_ = false, isCrypto_ = false;
  std::optional<int64_t> clearHistoryMessageId_;
  QStringList participants_;
  std::vector<ChannelSearchTab> tabs_;
};

// Opens the conversation at a message picked in the search (the pin tab's rows).
class ChannelSearchOpener : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  Q_INVOKABLE void openMessage(const QString& messageId) const;
 signals:
  void changed();

 private:
  QString communityId_, channelId_;
};

}  // namespace korvella::home::search
