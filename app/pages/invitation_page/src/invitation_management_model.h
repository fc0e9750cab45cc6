// The codes of a community, of one of its channels or of a group chat, 50 a page, with the community-wide pause
// of invitations while the page lists a whole community. While a pause runs the rows take no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/mixins/invitation_pause.h"
#include "data_access_layer/src/api/invite_api.h"

namespace korvella::pages {

class InvitationManagementModel : public QAbstractListModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  // True until the first page has come; `failed` when it could not be read.
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // The pause section shows for a whole community only.
  Q_PROPERTY(bool showPause READ showPause NOTIFY changed FINAL)
  Q_PROPERTY(bool enabled READ enabled NOTIFY pauseChanged FINAL)
  Q_PROPERTY(QString pauseSubtitle READ pauseSubtitle NOTIFY pauseChanged FINAL)
  // [{title, value}] for the duration sheet.
  Q_PROPERTY(QVariantList pauseOptions READ pauseOptions NOTIFY pauseChanged FINAL)
 public:
  enum Role {
    CodeRole = Qt::UserRole + 1,
    ChannelNameRole,
    ChannelIconRole,
    DeadlineRole,
    DeadlineValueRole,
    RemainingRole,
    InviterIdRole,
    UsedRole,
  };
  using Clock = mixins::InvitationPause::Clock;
  // The clock of the countdown; tests move it.
  static Clock& clock();

  explicit InvitationManagementModel(QObject* parent = nullptr);
  ~InvitationManagementModel() override;
  void classBegin() override {}
  void componentComplete() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  int count() const { return int(codes_.size()); }
  bool showPause() const { return channelId_.isEmpty() && !communityId_.isEmpty(); }
  bool enabled() const;
  QString pauseSubtitle() const;
  QVariantList pauseOptions() const;
  // The channel whose current invite link a revoked code renews.
  std::string inviteChannelId() const;

  // Page 1 again; the next page once the list is scrolled to its end.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  // 0 ends a running pause, else pauses for that many hours.
  Q_INVOKABLE void choosePause(int hours);
  Q_INVOKABLE void shareLink(const QString& code);
  Q_INVOKABLE void copyLink(const QString& code);
  Q_INVOKABLE void revoke(const QString& code);
  // "Invite" of the empty view: the community's invite sheet.
  Q_INVOKABLE void invite();

 signals:
  void changed();
  void pauseChanged();

 private:
  void start();
  void load(int64_t page);
  QString pageKey_, communityId_, channelId_;
  bool complete_ = false, started_ = false, loading_ = true, failed_ = false, ended_ = false, fetching_ = false;
  int64_t page_ = 0;
  std::vector<api::ManagerInviteCodeListElement> codes_;
  std::unique_ptr<mixins::InvitationPause> pause_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::pages
