// The administrators of a group chat: the list the owner adds to and removes from, and the picker of members
// that adds up to three.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/chat/group_admin/src/group_admin_rules.h"
#include "data_access_layer/src/models/user.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::chat {

// The admins' records: the ones the user store knows first, in admin-id order, then the ones fetched in one
// request, in the service's order. A failed fetch has been toasted and leaves the known ones.
QCoro::Task<std::vector<models::UserStruct>> groupAdminUsers(std::vector<std::string> adminIds,
                                                             std::function<void(bool)> onLoading = {});

// Shows the picker over the page; completes when it closes.
void showSelectAdminDialog(const std::string& channelId, const std::vector<std::string>& adminIds);

struct GroupAdminListLink;

class GroupAdminList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool isOwner READ isOwner NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString countLine READ countLine NOTIFY stateChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NicknameRole, UsernameRole };
  explicit GroupAdminList(QObject* parent = nullptr);
  ~GroupAdminList() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool present() const;
  bool isOwner() const;
  bool loading() const { return loading_; }
  int count() const { return int(admins_.size()); }
  QString countLine() const { return adminCountLine(count()); }
  int loads() const { return loads_; }

  Q_INVOKABLE void add() const;
  // At once and without asking; the admin event reloads the list.
  Q_INVOKABLE korvella::design::Pending* remove(const QString& userId);

 signals:
  void channelIdChanged();
  void groupChanged();
  void stateChanged();

 private:
  void reload();
  QString channelId_;
  std::vector<models::UserStruct> admins_;
  bool loading_ = false;
  int loads_ = 0;
  std::unique_ptr<GroupAdminListLink> link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The picker's members (search 50 a page), the existing admins ticked and fixed, the new picks in tap order.
class SelectAdminPicker : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(QStringList adminIds READ adminIds WRITE setAdminIds NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool noMore READ noMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NicknameRole, UsernameRole, ExistingRole, SelectedRole };
  explicit SelectAdminPicker(QObject* parent = nullptr);
  ~SelectAdminPicker() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QStringList adminIds() const { return adminIds_; }
  void setAdminIds(const QStringList& ids);
  int selectedCount() const { return int(selected_.size()); }
  const std::vector<std::string>& selected() const { return selected_; }
  bool loading() const { return loading_; }
  bool firstLoad() const { return firstLoad_; }
  bool searching() const { return searching_; }
  bool noMore() const { return noMore_; }
  int count() const { return int(members_.size()); }
  std::vector<std::string> memberIds() const;

  Q_INVOKABLE void toggle(const QString& userId);
  Q_INVOKABLE void onSearch(const QString& text);
  Q_INVOKABLE void loadMore();
  // Sends the enlarged list; `done` follows the service's acceptance.
  Q_INVOKABLE korvella::design::Pending* confirm();
  QCoro::Task<bool> loadData(bool isInit, std::optional<std::string> keyword = std::nullopt);
  static int& debounceMs();

 signals:
  void channelIdChanged();
  void selectionChanged();
  void stateChanged();
  void done();

 private:
  bool existing(const std::string& id) const;
  QString channelId_;
  QStringList adminIds_;
  std::vector<models::UserStruct> members_;
  std::vector<std::string> selected_;
  bool loading_ = false, firstLoad_ = true, searching_ = false, noMore_ = false, started_ = false;
  int page_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
