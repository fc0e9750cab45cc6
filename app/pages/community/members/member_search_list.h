// The paged user lists of community moderation, 50 a page, searched 800 ms after the last keystroke:
// "members" (the member list: "after" the page number, narrowed to one role), "bans" (the banned users:
// "after" the last user loaded; a row's ban can be lifted) and "transfer" (hand-over candidates: no bots and
// not the signed-in user; one may be chosen). A failed load keeps the rows and sets `failed`; a refresh or a
// new search retries. Answers of an older search are dropped.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/user.h"

namespace korvella::app::community_members {

class MemberSearchList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY stateChanged FINAL)
  // The desktop's landscape layout takes the member table; the phone layouts take this list.
  Q_PROPERTY(bool landscape READ landscape CONSTANT FINAL)
  Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY stateChanged FINAL)
  Q_PROPERTY(int typingDelayMs READ typingDelayMs WRITE setTypingDelayMs NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString roleFilter READ roleFilter NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString selected READ selected WRITE setSelected NOTIFY stateChanged FINAL)
  // Banned list: lifting a ban needs banMembers (the owner holds every bit); without it no row offers it.
  Q_PROPERTY(bool canUnban READ canUnban NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool ended READ ended NOTIFY stateChanged FINAL)
  // The text whose answer is shown: an empty list with one reads "no match", without one "nobody".
  Q_PROPERTY(QString shownKeyword READ shownKeyword NOTIFY stateChanged FINAL)

 public:
  static bool landscape();
  enum Role { UserIdRole = Qt::UserRole + 1, NameRole, UsernameRole, AvatarRole, BotRole, BusyRole };
  explicit MemberSearchList(QObject* parent = nullptr);
  ~MemberSearchList() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString mode() const { return mode_; }
  void setMode(const QString& mode);
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  int typingDelayMs() const { return typing_.interval(); }
  void setTypingDelayMs(int ms);
  QString roleFilter() const { return roleFilter_ ? QString::fromStdString(*roleFilter_) : QString(); }
  QString selected() const { return selected_; }
  void setSelected(const QString& id);
  bool canUnban() const;
  int count() const { return int(rows_.size()); }
  bool loading() const { return loading_; }
  bool loaded() const { return loaded_; }
  bool failed() const { return failed_; }
  bool ended() const { return ended_; }
  QString shownKeyword() const { return shownKeyword_; }

  // The "community-id" of the router's current location.
  Q_INVOKABLE QString routeCommunityId() const;
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  // The filter sheet's choice; true when it changed the filter (and the list reloads).
  Q_INVOKABLE bool chooseRole(const QString& roleId);
  // The filter sheet's rows [{title, value}]: every role of the community, the everyone and bot roles too.
  Q_INVOKABLE QVariantList filterChoices() const;
  // The rows the member page changed.
  Q_INVOKABLE void removeUser(const QString& userId);
  Q_INVOKABLE void setNickname(const QString& userId, const QString& nickname);
  Q_INVOKABLE QString avatarOf(const QString& userId) const;
  // Banned list: lift the row's ban; the row leaves once the service agrees (a refusal is toasted).
  Q_INVOKABLE void unban(const QString& userId);
  // Member list: the member page of row `index`, whose kick, ban or nickname comes back to the row.
  Q_INVOKABLE void openMember(int index);

 signals:
  void stateChanged();

 private:
  void load(bool first);
  void take(bool first, int page, const QString& keyword, std::vector<models::UserStruct> users);
  int indexOf(const std::string& userId) const;
  QString communityId_, mode_ = QStringLiteral("members"), keyword_, shownKeyword_, selected_;
  std::optional<std::string> roleFilter_;
  std::vector<models::UserStruct> rows_;
  std::vector<std::string> busy_;
  int page_ = 0;
  int generation_ = 0;
  bool loading_ = false, loaded_ = false, failed_ = false, ended_ = false;
  QTimer typing_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::community_members
