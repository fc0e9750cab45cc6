// A member's role menu: a checkbox entry per role the member can be given. A toggle shows at once in the
// membership state and sends the member's whole new role list; a refusal is toasted and taken back.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include <memory>

#include "provider/src/provider.h"

namespace korvella::app::web_pc {

class UserRoleMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keysChanged FINAL)
  // [{roleId, label, icon, iconColor, closeOnTap, trailing}] for the context menu; without ticks when not editable.
  Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged FINAL)
  Q_PROPERTY(bool empty READ empty NOTIFY entriesChanged FINAL)
  Q_PROPERTY(bool editable MEMBER editable_ NOTIFY entriesChanged FINAL)

 public:
  explicit UserRoleMenu(QObject* parent = nullptr);
  ~UserRoleMenu() override;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QVariantList entries() const { return entries_; }
  bool empty() const { return entries_.isEmpty(); }

  // Adds the role when the member lacks it, else takes it away.
  Q_INVOKABLE void toggle(const QString& roleId);

 signals:
  void keysChanged();
  void entriesChanged();

 private:
  void watch();
  void rebuild();
  QString communityId_, userId_;
  bool editable_ = true;
  QVariantList entries_;
  provider::Subscription roles_, member_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::web_pc
