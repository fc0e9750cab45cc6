// Who reacted to one message, emoji by emoji, in pages of 50: the state of the reaction viewer, and the removal of
// one user's reaction or of a whole emoji.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QVariantList>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/im/src/im_rows.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::im {

// Removes on the service, then in the store; a refusal raises and changes nothing. Without `userId` every
// user's reaction of the emoji goes.
QCoro::Task<> userRemoveReactionOf(provider::Container& container, std::string channelId, int64_t messageId,
                                   std::string name, std::optional<std::string> userId);

struct ReactionUsersPage {
  std::vector<models::UserStruct> users;
  bool hasMore = true;
  bool loading = false;
  bool failed = false;
};

// The users of the selected emoji, as rows.
class ReactionUserRows : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NameRole, AvatarRole, IsBotRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  void show(const std::vector<models::UserStruct>& users);

 private:
  std::vector<models::UserStruct> users_;
};

class ReactionUsers : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString messageId MEMBER messageId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY changed FINAL)
  // [{ name, count }] in the message's order.
  Q_PROPERTY(QVariantList reactions READ reactions NOTIFY changed FINAL)
  Q_PROPERTY(QString selected READ selected NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* users READ users CONSTANT FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
  Q_PROPERTY(bool mayManage READ mayManage NOTIFY changed FINAL)
 public:
  explicit ReactionUsers(QObject* parent = nullptr);
  ~ReactionUsers() override;
  QVariantList reactions() const;
  QString selected() const { return selected_; }
  QAbstractItemModel* users() const { return rows_; }
  bool loading() const;
  bool failed() const;
  // Holders of manage-messages in a community channel; never in conversations.
  bool mayManage() const;

  Q_INVOKABLE void initialize(const QVariantList& reactions, const QString& name);
  Q_INVOKABLE void selectReaction(const QString& name);
  // The next page of the selected emoji's users.
  Q_INVOKABLE void loadData();
  // Refusals keep the state; `done` (when callable) learns whether reactions are left.
  Q_INVOKABLE void removeReaction(const QString& name);
  Q_INVOKABLE void removeReactionUser(const QString& name, const QString& userId);
  Q_INVOKABLE bool canRemove(const QString& userId) const;

 signals:
  void changed();
  // The last reaction is gone: the viewer closes.
  void emptied();

 private:
  QCoro::Task<> load(QString name);
  QCoro::Task<> remove(QString name, std::optional<std::string> userId);
  void dropUser(const QString& name, const std::string& userId);
  void dropEmoji(const QString& name);
  void refreshRows();

  QString channelId_, messageId_, communityId_;
  struct Entry {
    QString name;
    qint64 count = 0;
  };
  std::vector<Entry> reactions_;
  QString selected_;
  std::map<QString, ReactionUsersPage> pages_;
  ReactionUserRows* rows_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::im
