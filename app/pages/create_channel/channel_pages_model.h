// The channels manager, the category pages, the channel settings form and the link page, over the routes they
// are opened by. Decisions are in channel_pages_rules; these objects read the stores and send the requests.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqml.h>

#include <memory>
#include <vector>

#include "app/pages/create_channel/channel_pages_rules.h"
#include "provider/src/provider.h"

namespace korvella::app::create_channel {

// The community's categories and channels as one list; in editing mode only those of the editing type, and a
// drop renumbers them at once.
class ChannelsManagerModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(bool editing READ editing NOTIFY changed FINAL)
  // 127 category, 0 text, 1 voice.
  Q_PROPERTY(int editingType READ editingType NOTIFY changed FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY changed FINAL)
 public:
  enum Role { channelIdRole = Qt::UserRole + 1, nameRole, typeRole, flagsRole, headerRole, draggableRole,
              groupTopRole, groupBottomRole };
  explicit ChannelsManagerModel(QObject* parent = nullptr);
  ~ChannelsManagerModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  bool editing() const { return editing_; }
  int editingType() const { return editingType_; }
  bool canManage() const { return canManage_; }

  // {channelId, name, type, header} of a row; empty past the end.
  Q_INVOKABLE QVariantMap row(int index) const;
  // Reads the route; `communityId` overrides it (tests, embedding).
  Q_INVOKABLE void open(const QString& communityId = QString());
  Q_INVOKABLE void startEditing(int type);
  Q_INVOKABLE void stopEditing();
  // The row at `from` dropped at `to` (its index in the reordered list).
  Q_INVOKABLE void move(int from, int to);
  // "channel" or "category" settings of the row, "createCategory", "createChannel".
  Q_INVOKABLE void openRow(int row);
  Q_INVOKABLE void openCreate(const QString& what);
  // After the page has gone: the guide learns the manager was seen.
  Q_INVOKABLE void left();

 signals:
  void changed();

 private:
  void rebuild();
  QString communityId_;
  bool editing_ = false;
  int editingType_ = 0;
  bool canManage_ = false;
  bool reported_ = false;
  std::vector<models::ChannelPtr> list_;
  std::vector<ManagerRow> rows_;
  std::vector<provider::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Create a category, or rename one (its settings). It reads its route as it is made, so a form built beside it
// starts from the stored name.
class CategoryForm : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString categoryId READ categoryId NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  // The stored name: the settings form's initial value.
  Q_PROPERTY(QString storedName READ storedName NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit CategoryForm(QObject* parent = nullptr);
  ~CategoryForm() override;
  QString communityId() const { return communityId_; }
  QString categoryId() const { return categoryId_; }
  bool found() const;
  QString storedName() const;
  bool busy() const { return busy_; }
  void classBegin() override { open(); }
  void componentComplete() override {}

  // Reads the create or settings route unless a category is given (embedding).
  Q_INVOKABLE void open(const QString& communityId = {}, const QString& categoryId = {});
  Q_INVOKABLE void create(const QString& name);
  Q_INVOKABLE void rename(const QString& name);
  Q_INVOKABLE void remove();

 signals:
  void changed();
  void created(const QString& categoryId);
  // The service took (or refused) the new name; the form counts as saved only after `ok`.
  void renamed(bool ok);
  void removed();

 private:
  QString communityId_;
  QString categoryId_;
  bool busy_ = false;
  std::vector<provider::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The channel settings' category choice (phone layout): the community's categories only.
class CategorySelectModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  // {id, name}
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString title() const { return title_; }
  QVariantList categories() const { return categories_; }
  Q_INVOKABLE void open();
  // Closes the page with the id ("0" for none).
  Q_INVOKABLE void choose(const QString& id);

 signals:
  void changed();

 private:
  QString title_;
  QVariantList categories_;
};

// The settings of one channel: which sections it shows and the save of the changed fields.
class ChannelSettingsFormState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ effectiveCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  Q_PROPERTY(QString channelName READ channelName NOTIFY changed FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY changed FINAL)
  Q_PROPERTY(bool isTextChannel READ usesSlowMode NOTIFY changed FINAL)
  Q_PROPERTY(bool usesSlowMode READ usesSlowMode NOTIFY changed FINAL)
  Q_PROPERTY(QStringList sections READ sections NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit ChannelSettingsFormState(QObject* parent = nullptr);
  ~ChannelSettingsFormState() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString effectiveCommunityId() const;
  bool found() const { return channel_ != nullptr; }
  QString channelName() const;
  bool canManage() const { return canManage_; }
  bool usesSlowMode() const;
  QStringList sections() const;
  bool busy() const { return busy_; }

  // Reads the route when no channel is set.
  Q_INVOKABLE void open();
  // Re-reads the channel from the store.
  Q_INVOKABLE void reload();
  // `patch`: the form's changed fields. Ends with saved(true) or saved(false).
  Q_INVOKABLE void save(const QVariantMap& patch);
  // After the delete prompt was confirmed.
  Q_INVOKABLE void deleteChannel();

 signals:
  void changed();
  void saved(bool ok);
  void deleted();

 private:
  void watch();
  QString channelId_;
  QString communityId_;
  models::ChannelPtr channel_;
  bool canManage_ = false;
  bool busy_ = false;
  std::vector<provider::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A link channel's address: the typed web address, the tab, and its save.
class LinkChannelEditLink : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  // What the field starts with: the stored address in its web form.
  Q_PROPERTY(QString shownText READ shownText NOTIFY changed FINAL)
  // 0 web page, 1 mini program.
  Q_PROPERTY(int linkType READ linkType WRITE setLinkType NOTIFY changed FINAL)
  Q_PROPERTY(QString linkToSave READ linkToSave NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit LinkChannelEditLink(QObject* parent = nullptr);
  ~LinkChannelEditLink() override;
  QString channelId() const { return channelId_; }
  bool found() const;
  QString shownText() const { return shown_; }
  int linkType() const { return type_; }
  void setLinkType(int type);
  QString linkToSave() const { return link_; }
  bool busy() const { return busy_; }

  // `channelId` overrides the route's.
  Q_INVOKABLE void open(const QString& channelId = QString());
  Q_INVOKABLE void setText(const QString& text);
  Q_INVOKABLE void save();

 signals:
  void changed();
  void saved(const QString& link);

 private:
  void report();
  QString channelId_;
  QString typed_;
  QString shown_;
  QString link_;
  int type_ = 0;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Who may access one channel: the private switch, the roles and members holding an overwrite there, and the
// rows that open their editors and pickers.
class ChannelPermissionModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  Q_PROPERTY(bool mayManage READ mayManage NOTIFY changed FINAL)
  Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY changed FINAL)
  Q_PROPERTY(bool showEveryone READ showEveryone NOTIFY changed FINAL)
  Q_PROPERTY(bool isCircle READ isCircle NOTIFY changed FINAL)
  // {id, name, color} of the roles with an overwrite (everyone left out); {id, name} of the members.
  Q_PROPERTY(QVariantList roles READ roles NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList members READ members NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit ChannelPermissionModel(QObject* parent = nullptr);
  ~ChannelPermissionModel() override;
  QString channelId() const { return channelId_; }
  QString communityId() const { return communityId_; }
  bool found() const { return found_; }
  bool mayManage() const { return mayManage_; }
  bool isPrivate() const { return private_; }
  bool showEveryone() const { return showEveryone_; }
  bool isCircle() const { return circle_; }
  QVariantList roles() const { return roles_; }
  QVariantList members() const { return members_; }
  bool busy() const { return busy_; }

  // Reads the route; `channelId` overrides it.
  Q_INVOKABLE void open(const QString& channelId = QString());
  // Private at once; public only after the page asked. Ends with switched(ok).
  Q_INVOKABLE void setPrivate(bool on);
  // "role" (id, title), "everyone", "addRole", "addMember", "editList".
  Q_INVOKABLE void openRow(const QString& what, const QString& id = QString(), const QString& title = QString());
  // After the confirmation: the overwrite goes on the service, then here. Ends with removed(ok).
  Q_INVOKABLE void remove(const QString& id, bool isUser);

 signals:
  void changed();
  void switched(bool ok);
  void removed(bool ok);

 private:
  void rebuild();
  QString channelId_;
  QString communityId_;
  bool found_ = false;
  bool mayManage_ = false;
  bool private_ = false;
  bool showEveryone_ = true;
  bool circle_ = false;
  bool busy_ = false;
  QVariantList roles_;
  QVariantList members_;
  std::vector<provider::Subscription> subscriptions_;
  std::vector<provider::Subscription> nameSubscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The overwrite of one role or member in one channel: a working copy the switches edit, the baseline it is
// judged against, and the newest value the state holds. A push while edited keeps the edits; reset adopts it.
class ChannelOverwriteEditor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  // The channel's kind and groups change only with the channel: a choice must not rebuild every row.
  Q_PROPERTY(int channelType READ channelType NOTIFY channelChanged FINAL)
  // {title, permissions: [int]}
  Q_PROPERTY(QVariantList groups READ groups NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  // Moves with every change of the working copy, so rows re-read their state.
  Q_PROPERTY(int revision READ revision NOTIFY changed FINAL)
 public:
  explicit ChannelOverwriteEditor(QObject* parent = nullptr);
  ~ChannelOverwriteEditor() override;
  QString title() const { return title_; }
  bool found() const { return channel_ != nullptr; }
  int channelType() const;
  QVariantList groups() const;
  bool dirty() const { return !(working_ == baseline_); }
  bool busy() const { return busy_; }
  int revision() const { return revision_; }

  // Reads the route unless `channelId` and `id` are given (embedding).
  Q_INVOKABLE void open(const QString& channelId = QString(), const QString& id = QString(),
                        const QString& title = QString());
  // 0 allow, 1 deny, 2 neutral.
  Q_INVOKABLE int stateOf(int permission) const;
  Q_INVOKABLE void choose(int permission, int state);
  // Ends with saved(ok, leave).
  Q_INVOKABLE void save(bool leave);
  Q_INVOKABLE void reset();

 signals:
  void changed();
  void channelChanged();
  void saved(bool ok, bool leave);

 private:
  models::ChannelOverwrite current() const;
  void bump();
  models::ChannelPtr channel_;
  std::string id_;
  QString title_;
  models::ChannelOverwrite working_, baseline_, latest_;
  bool busy_ = false;
  int revision_ = 0;
  std::vector<provider::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "Add member" of the channel permissions: members without an overwrite (the list of MemberSearchList); a pick
// gives the member an overwrite (the view allowed in a private channel) and opens its editor.
class ChannelMemberPicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY changed FINAL)
  // Members not offered: those with an overwrite already.
  Q_PROPERTY(QStringList excluded READ excluded NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit ChannelMemberPicker(QObject* parent = nullptr);
  ~ChannelMemberPicker() override;
  QString communityId() const { return communityId_; }
  QString channelId() const { return channelId_; }
  QStringList excluded() const { return excluded_; }
  bool busy() const { return busy_; }
  Q_INVOKABLE void open();
  Q_INVOKABLE void pick(const QString& userId, const QString& name);

 signals:
  void changed();

 private:
  void recompute();
  QString communityId_, channelId_;
  QStringList excluded_;
  bool busy_ = false;
  std::vector<provider::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::create_channel
