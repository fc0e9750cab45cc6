// The hand-over of a community: the picker's "Next", the confirmation's consent and "Confirm Transfer", and the
// list of communities the signed-in user owns (the account deletion's "Pending Community"). The caller's
// on-transferred callback travels with the routes and runs only after the service agreed; a refusal is toasted
// and leaves the page, the consent and an open confirmation dialog as they were.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/routes/src/admin_wallet_extras.h"
#include "provider/src/provider.h"

namespace korvella::app::community_members {

class MemberSearchList;

class CommunityTransferModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId NOTIFY changed FINAL)
  Q_PROPERTY(QString avatar READ avatar NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
  Q_PROPERTY(QString myUserId READ myUserId CONSTANT FINAL)
  Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed FINAL)
  // [{communityId, name, icon}] of the owned communities whose name holds the search text.
  Q_PROPERTY(QVariantList owned READ owned NOTIFY changed FINAL)

 public:
  explicit CommunityTransferModel(QObject* parent = nullptr);
  ~CommunityTransferModel() override;

  QString communityId() const { return communityId_; }
  QString userId() const { return userId_; }
  QString avatar() const { return avatar_; }
  QString username() const { return username_; }
  QString myUserId() const;
  bool consent() const { return consent_; }
  void setConsent(bool v);
  bool busy() const { return busy_; }
  QString search() const { return search_; }
  void setSearch(const QString& text);
  QVariantList owned() const;

  // Takes the community, the new owner and the callback from the transfer route on top.
  Q_INVOKABLE void openFromRoute();
  // The same for a page embedded outside the routes (the desktop settings panel): no callback.
  Q_INVOKABLE void open(const QString& communityId, const QString& userId = {}, const QString& avatar = {});
  // The picker's "Next": "Select a Member" without a choice, else the confirmation step.
  Q_INVOKABLE bool next(korvella::app::community_members::MemberSearchList* list);
  // "Confirm Transfer": sends at once with the consent, else asks first.
  Q_INVOKABLE void confirm();
  // The owned list's "Transfer": the picker for that community, which comes back to the delete-account page.
  Q_INVOKABLE void startTransfer(const QString& communityId);
  // Watches the joined communities for the owned list.
  Q_INVOKABLE void watchOwned();

 signals:
  void changed();

 private:
  // True once the service took the change; a refusal is toasted.
  QCoro::Task<bool> send(bool fromDialog);
  // The new owner's user name, for the consent text.
  void watchOwner();
  QString communityId_, userId_, avatar_, username_, search_;
  bool consent_ = false, busy_ = false;
  routes::CommunityTransferCallback done_;
  provider::Subscription userWatch_, ownedWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::community_members
