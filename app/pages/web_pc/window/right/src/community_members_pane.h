// The community member pane: the members matching the search, 20 a page ("after" the page number), with the
// number that match. Typing waits 800 ms for a pause; a search typed while a page loads is run once that page is
// in, so the rows and the count always belong to the text in the box. A kicked or banned member's row leaves,
// the count stays as the service gave it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtQml/QJSValue>

#include <memory>
#include <vector>

#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::app::web_pc {

class CommunityMembersPane : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged FINAL)
  Q_PROPERTY(int typingDelayMs READ typingDelayMs WRITE setTypingDelayMs NOTIFY stateChanged FINAL)
  Q_PROPERTY(int total READ total NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool ended READ ended NOTIFY stateChanged FINAL)
  // The text whose answer is shown.
  Q_PROPERTY(QString shownKeyword READ shownKeyword NOTIFY stateChanged FINAL)

 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NameRole, UsernameRole, AvatarRole, BotRole, MuteEndRole };
  static constexpr int kPageSize = 20;
  explicit CommunityMembersPane(QObject* parent = nullptr);
  ~CommunityMembersPane() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString keyword() const { return keyword_; }
  // Searched once typing pauses.
  void setKeyword(const QString& keyword);
  int typingDelayMs() const { return typing_.interval(); }
  void setTypingDelayMs(int ms);
  int total() const { return total_; }
  int count() const { return int(rows_.size()); }
  bool loading() const { return loading_; }
  bool loaded() const { return loaded_; }
  bool failed() const { return failed_; }
  bool ended() const { return ended_; }
  QString shownKeyword() const { return shownKeyword_; }

  // The community of the members route on top, when the page opened through it.
  Q_INVOKABLE QString routeCommunityId() const;
  // Page 1 of the current text now (the box submitted, a pull-down).
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  // After a kick or a ban.
  Q_INVOKABLE void removeUser(const QString& userId);

 signals:
  void stateChanged();
  void keywordChanged();

 private:
  void load(int page);
  void takePage(int page, const QString& keyword, std::vector<models::UserStruct> users, int64_t total);
  QString communityId_, keyword_, shownKeyword_;
  std::vector<models::UserStruct> rows_;
  int page_ = 0;
  int total_ = 0;
  bool loading_ = false, loaded_ = false, failed_ = false, ended_ = false;
  bool refreshWanted_ = false;
  QTimer typing_;
  std::vector<provider::Subscription> memberships_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One member row's live parts: the roles from the membership state (the search's record until the state has
// one), the highest of them, and the checks of the row's menu, read once when the row is made.
class CommunityMemberRow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId MEMBER communityId_ WRITE setCommunityId NOTIFY identityChanged FINAL)
  Q_PROPERTY(QString userId MEMBER userId_ WRITE setUserId NOTIFY identityChanged FINAL)
  Q_PROPERTY(QString avatar MEMBER avatar_ NOTIFY identityChanged FINAL)
  Q_PROPERTY(QString highestName READ highestName NOTIFY changed FINAL)
  Q_PROPERTY(QColor highestColor READ highestColor NOTIFY changed FINAL)
  Q_PROPERTY(bool hasRole READ hasRole NOTIFY changed FINAL)
  Q_PROPERTY(QString extraChip READ extraChip NOTIFY changed FINAL)
  // [{label, icon, iconColor}] of every role held, highest first.
  Q_PROPERTY(QVariantList roles READ roles NOTIFY changed FINAL)
  Q_PROPERTY(bool communityHasRoles READ communityHasRoles NOTIFY changed FINAL)
  // [{key, label, dangerous}] of the row's menu.
  Q_PROPERTY(QVariantList menu READ menu NOTIFY changed FINAL)

 public:
  explicit CommunityMemberRow(QObject* parent = nullptr);
  ~CommunityMemberRow() override;
  void setCommunityId(const QString& id);
  void setUserId(const QString& id);
  QString highestName() const { return highestName_; }
  QColor highestColor() const { return highestColor_; }
  bool hasRole() const { return !roles_.isEmpty(); }
  QString extraChip() const { return extraChip_; }
  QVariantList roles() const { return roles_; }
  bool communityHasRoles() const { return communityHasRoles_; }
  QVariantList menu() const { return menu_; }

  // The remaining mute as the cell shows it; empty when not muted (or no longer).
  Q_INVOKABLE QString muteText(double muteEndMs) const;
  Q_INVOKABLE void runMenuAction(const QString& key, const QJSValue& removed);
  // The member page; a kick or ban there runs `removed`.
  Q_INVOKABLE void openMemberPage(const QJSValue& removed);

 signals:
  // The member shown; `changed` follows only when what the row shows of them differs.
  void identityChanged();
  void changed();

 private:
  void watch();
  void rebuild();
  void readChecks();
  QString communityId_, userId_, avatar_;
  QString highestName_, extraChip_;
  QColor highestColor_;
  QVariantList roles_, menu_;
  bool communityHasRoles_ = false;
  bool isSelf_ = false, canKick_ = false, canBan_ = false, owner_ = false;
  provider::Subscription rolesWatch_, memberWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::web_pc
