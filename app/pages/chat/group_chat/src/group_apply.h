// Applying to join a group chat whose owner approves newcomers: the group from the invitation, and one
// application per page unless one was already sent.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/QQmlParserStatus>

#include <memory>
#include <optional>
#include <string>

#include "data_access_layer/src/api/invite_api.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::chat {

// The member line: "12 members", or nothing when the count is absent or below 1.
QString groupMembersLine(std::optional<int64_t> count);

class GroupApplyJoin : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  // The route page that holds the screen: its code, "has-apply" and any invitation passed along are read from it.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY loadedChanged FINAL)
  // Or given directly (tests, other openers).
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY loadedChanged FINAL)
  Q_PROPERTY(bool hasApply READ hasApply WRITE setHasApply NOTIFY loadedChanged FINAL)
  // 0 while the invitation loads, 1 when it failed or names no group, 2 when it is there.
  Q_PROPERTY(int state READ state NOTIFY loadedChanged FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY loadedChanged FINAL)
  Q_PROPERTY(QString membersLine READ membersLine NOTIFY loadedChanged FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY loadedChanged FINAL)
  Q_PROPERTY(QStringList avatarMembers READ avatarMembers NOTIFY loadedChanged FINAL)
  Q_PROPERTY(bool applied READ applied NOTIFY appliedChanged FINAL)
  Q_PROPERTY(bool applying READ applying NOTIFY appliedChanged FINAL)
 public:
  explicit GroupApplyJoin(QObject* parent = nullptr);
  ~GroupApplyJoin() override;
  void classBegin() override {}
  void componentComplete() override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString code() const { return code_; }
  void setCode(const QString& code);
  bool hasApply() const { return hasApply_; }
  void setHasApply(bool on);
  int state() const { return state_; }
  QString groupName() const;
  QString membersLine() const;
  QString icon() const;
  QStringList avatarMembers() const;
  bool applied() const { return applied_; }
  bool applying() const { return applying_; }
  // Given invitation information instead of a lookup.
  void setInfo(api::CodeInfoResult info);

  // "Apply to join".
  Q_INVOKABLE void apply();

 signals:
  void loadedChanged();
  void appliedChanged();

 private:
  void start();
  void show(const provider::AsyncValue<api::CodeInfoResult>& value);
  QString pageKey_, code_;
  bool hasApply_ = false, applied_ = false, applying_ = false, complete_ = false, started_ = false;
  int state_ = 0;
  std::optional<api::CodeInfoResult> info_;
  provider::Subscription lookup_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
