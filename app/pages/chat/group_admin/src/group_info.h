// The group-chat info page's state: the group's members, fetched 50 a page, with the count the service gives;
// the rows follow the group's quit, kick and join events.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/chat/group_admin/src/group_admin_rules.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::chat {

struct GroupChatInfoLink;

class GroupChatInfoMembers : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  // The group is in the conversation store; without it the page is empty.
  Q_PROPERTY(bool present READ present NOTIFY groupChanged FINAL)
  Q_PROPERTY(QString name READ name NOTIFY groupChanged FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY groupChanged FINAL)
  Q_PROPERTY(QStringList avatarMembers READ avatarMembers NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool showInviteFriends READ showInviteFriends NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool showApplyEntry READ showApplyEntry NOTIFY groupChanged FINAL)
  Q_PROPERTY(QString applyBadge READ applyBadge NOTIFY groupChanged FINAL)
  Q_PROPERTY(int memberCount READ memberCount NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString countLine READ countLine NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool noMore READ noMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NicknameRole, UsernameRole, AvatarRole };
  explicit GroupChatInfoMembers(QObject* parent = nullptr);
  ~GroupChatInfoMembers() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool present() const;
  QString name() const;
  QString icon() const;
  QStringList avatarMembers() const;
  bool showInviteFriends() const;
  bool showApplyEntry() const;
  QString applyBadge() const;
  int memberCount() const { return int(memberCount_); }
  QString countLine() const { return memberCountLine(memberCount_); }
  bool loading() const { return loading_; }
  bool noMore() const { return noMore_; }
  bool failed() const { return failed_; }
  int count() const { return int(members_.size()); }
  int page() const { return page_; }
  const std::vector<models::UserStruct>& members() const { return members_; }

  // The next page at the list's end; nothing while one is loading or after the last.
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void openSettings() const;
  Q_INVOKABLE void openPins() const;
  Q_INVOKABLE void openInvite() const;
  Q_INVOKABLE void openApplications() const;
  // A load asked for while one runs is dropped; the result says how the page ended (none when dropped).
  QCoro::Task<std::optional<MemberPageResult>> loadData(bool isInit = false);

 signals:
  void channelIdChanged();
  void groupChanged();
  void stateChanged();

 private:
  void removeMember(const std::string& userId);
  QString channelId_;
  std::vector<models::UserStruct> members_;
  int64_t memberCount_ = 0;
  int page_ = 1;
  bool loading_ = false, noMore_ = false, failed_ = false;
  std::unique_ptr<GroupChatInfoLink> link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
