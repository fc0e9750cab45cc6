// What the role views ask of C++: the roles they show, the member-count wording, which roles may go, the
// overwrite switch's state and choice, and the deletion and save of a role through the service.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/QJSValue>

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::app::permissions {

class RoleViews : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;

  // {roleId, name, color, type, mentionable, deletable}; empty when the role is not held.
  Q_INVOKABLE QVariantMap role(const QString& communityId, const QString& roleId) const;
  // The member's tags: the roles held of `roleIds`, in that order; ids without a role are skipped.
  Q_INVOKABLE QVariantList rolesOf(const QString& communityId, const QStringList& roleIds) const;
  // "no members", "1 member", "1,234 Members".
  Q_INVOKABLE QString memberCountText(int count) const;

  // The permission's bit as a decimal string.
  Q_INVOKABLE QString bitOf(int permission) const;
  // The overwrite switch over decimal bit sets: 0 allow, 1 deny, 2 neutral.
  Q_INVOKABLE int switchValue(int permission, const QString& allow, const QString& deny) const;
  // {allow, deny} as decimal strings after a choice; the bit ends in at most one set.
  Q_INVOKABLE QVariantMap applySwitch(int permission, int choice, const QString& allow, const QString& deny) const;
  Q_INVOKABLE QString switchText(int value) const;
  // The permission's wording in a channel of `channelType`: {title, description}.
  Q_INVOKABLE QVariantMap channelWording(int permission, int channelType) const;

  // Asks "Whether to delete the …"; on OK the role is deleted on the service, then `onDeleted` runs and the
  // confirmation closes. A refusal shows the service's toast and keeps the confirmation and the role.
  Q_INVOKABLE void confirmDelete(const QString& communityId, const QString& roleId, const QJSValue& onDeleted);
  // The confirmation's OK: the deletion, then `onDeleted`; a refusal raises before it.
  QCoro::Task<void> deleteThenTell(std::string communityId, std::string roleId, QJSValue onDeleted);
  // Sends the changed fields; `onSaved` gets the saved role (as `role` gives it). A refusal shows the service's
  // toast and calls `onFailed`.
  Q_INVOKABLE void save(const QString& communityId, const QString& roleId, const QVariantMap& changes,
                        const QJSValue& onSaved, const QJSValue& onFailed);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::permissions
