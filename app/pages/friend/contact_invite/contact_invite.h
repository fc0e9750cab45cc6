// Finding people from the address book: the intro page's discoverability switch and the invite page's state. The
// desktop has no address book, so after the phone-number check the list is empty; the rows, their statuses, the
// search and the text-message invitation stand ready for a platform that has one.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/contacts/contact_sync.h"
#include "provider/src/provider.h"

namespace korvella::app::friends {

enum class ContactInviteViewState { loading, content, loadFailed, permissionDenied, permissionSettingsRequired };
enum class ContactInviteStatus { alreadyFriend, registered, unregistered };

struct ContactInviteItem {
  QString displayName, phoneHash, phoneNumber, tagIndex;
  ContactInviteStatus status = ContactInviteStatus::unregistered;
  bool requestSent = false;
  bool invited = false;
  QString userId, userName, avatar;  // empty for an unregistered person
  bool operator==(const ContactInviteItem&) const = default;
};

// One row per entry, in entry order, without the signed-in user; a later match of a hash replaces an earlier one.
std::vector<ContactInviteItem> buildContactInviteItems(const QSet<QString>& invited,
                                                       const std::vector<bl::ContactCachedLocalEntry>& entries,
                                                       const std::vector<models::ContactListItem>& matches,
                                                       const std::vector<std::string>& friendIds,
                                                       const std::string& selfId);
// The items whose display name or phone number holds the keyword (trimmed), ignoring case; order kept.
std::vector<ContactInviteItem> filterContactInviteItems(const std::vector<ContactInviteItem>& items,
                                                        const QString& keyword);

// The "sms" link: the number as the path and the text as the one "body" parameter, both encoded, so neither can
// add parameters of its own.
QUrl smsInviteUrl(const QString& phoneNumber, const QString& body);
// "Come chat on Korvella! …" and the service's web site.
QString contactInviteText();

struct ContactInvitePorts {
  // Opens a link in an outside application; false when none takes it. Unset: the desktop services.
  std::function<bool(const QUrl&)> openUrl;
  std::function<void(const QString&)> infoToast;
};
ContactInvitePorts& contactInvitePorts();

// Refused by a limit: its message as a toast and false, nothing opened or counted. Otherwise the message app
// opens with the invitation and the invitation is counted; false with "SMS is not supported on this device"
// when no message app takes the link.
QCoro::Task<bool> inviteContactBySms(QString phoneHash, QString phoneNumber, std::shared_ptr<bool> alive);

class ContactInviteItemsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
 public:
  enum Role { NameRole = Qt::UserRole + 1, PhoneHashRole, PhoneRole, TagRole, StatusRole, RequestSentRole,
              InvitedRole, UserIdRole, UserNameRole, AvatarRole, InitialRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  void setItems(std::vector<ContactInviteItem> items);
  const ContactInviteItem* at(int row) const;

 private:
  std::vector<ContactInviteItem> items_;
};

// The invite page's state, for as long as the page is shown.
class ContactInvitePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // 0 loading, 1 content, 2 load failed, 3 permission denied, 4 settings required.
  Q_PROPERTY(int viewState READ viewState NOTIFY changed FINAL)
  Q_PROPERTY(QString keyword READ keyword NOTIFY changed FINAL)
  Q_PROPERTY(QObject* items READ items CONSTANT FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // The shown rows for the grouped list: each with its `row` index and the item's fields.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed FINAL)

 public:
  explicit ContactInvitePageState(QObject* parent = nullptr);
  ~ContactInvitePageState() override;
  int viewState() const { return int(view_); }
  QString keyword() const { return keyword_; }
  QObject* items() const { return model_; }
  int count() const { return model_->rowCount(); }
  QVariantList rows() const;

  // The phone-number check (the phone page first when there is none; leaving it without one closes this
  // page), then the entries. Starts never overlap.
  Q_INVOKABLE void start();
  Q_INVOKABLE void onSearchChanged(const QString& text);
  Q_INVOKABLE void refreshStatuses();
  // The row actions; `done` is called when the action ends.
  Q_INVOKABLE void invite(int row, const QJSValue& done);
  Q_INVOKABLE void addFriend(int row, const QJSValue& done);
  Q_INVOKABLE void openChat(int row);
  // The application is back in front: after a text-message invitation the statuses are fetched again.
  Q_INVOKABLE void resumed();

  // The entries the page shows; the desktop's reader gives none.
  void setEntries(std::vector<bl::ContactCachedLocalEntry> entries);

 signals:
  void changed();
  // The page must close: the user left the phone page without a number.
  void closeRequested();

 private:
  QCoro::Task<> run();
  void rebuild();

  ContactInviteViewState view_ = ContactInviteViewState::loading;
  QString keyword_;
  QSet<QString> invited_;
  std::vector<bl::ContactCachedLocalEntry> entries_;
  bool starting_ = false;
  bool bindingPhone_ = false;
  bool returnedFromTexting_ = false;
  ContactInviteItemsModel* model_;
  std::vector<provider::Subscription> subs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The intro page's switch: others may find the user from their address books.
class ContactInviteIntroState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool discoverable READ discoverable NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

 public:
  explicit ContactInviteIntroState(QObject* parent = nullptr);
  ~ContactInviteIntroState() override;
  bool discoverable() const { return pending_ ? *pending_ : stored_; }
  bool busy() const { return busy_; }
  // Ignored while an update runs; the switch shows the stored value again once it ends.
  Q_INVOKABLE void toggle(bool on);
  Q_INVOKABLE void openList();

 signals:
  void changed();

 private:
  void read();
  bool stored_ = false;
  std::optional<bool> pending_;
  bool busy_ = false;
  provider::Subscription sub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::friends
