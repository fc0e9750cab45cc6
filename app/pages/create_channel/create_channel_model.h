// The channel creation form and the private step's choice of roles and members, over the route they are
// opened by. Decisions are in create_channel_rules.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <memory>
#include <set>
#include <string>

#include "app/routes/src/admin_wallet_extras.h"

namespace korvella::app::create_channel {

class CreateChannelForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed FINAL)
  Q_PROPERTY(int channelType READ channelType WRITE setChannelType NOTIFY changed FINAL)
  Q_PROPERTY(QString link READ link WRITE setLink NOTIFY changed FINAL)
  Q_PROPERTY(bool isPrivate READ isPrivate WRITE setPrivate NOTIFY changed FINAL)
  // Inside a private category the channel is private, whatever the switch would say.
  Q_PROPERTY(bool privateLocked READ privateLocked NOTIFY changed FINAL)
  // {type, title, subtitle} per offered type.
  Q_PROPERTY(QVariantList typeOptions READ typeOptions NOTIFY changed FINAL)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit CreateChannelForm(QObject* parent = nullptr);
  ~CreateChannelForm() override;

  QString communityId() const { return communityId_; }
  QString name() const { return name_; }
  void setName(const QString& name);
  int channelType() const { return type_; }
  void setChannelType(int type);
  QString link() const { return link_; }
  void setLink(const QString& link);
  bool isPrivate() const { return private_ || locked_; }
  void setPrivate(bool on);
  bool privateLocked() const { return locked_; }
  QVariantList typeOptions() const { return options_; }
  bool canSubmit() const { return !name_.isEmpty() && !busy_; }
  bool busy() const { return busy_; }

  // Reads the route the page was opened by.
  Q_INVOKABLE void open();
  // "Create", or "Next" for a private channel.
  Q_INVOKABLE void submit();
  void setBusy(bool on);

 signals:
  void changed();
  // The page closes: the new channel's id, empty when the private step took over.
  void finished(const QString& channelId);

 private:
  QString communityId_;
  QString categoryId_;
  bool openCreated_ = true;
  QString name_;
  int type_ = 0;
  QString link_;
  bool private_ = false;
  bool locked_ = false;
  bool busy_ = false;
  QVariantList options_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AddMembersAndRoles : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // {id, name, color, selected} of the roles matching the keyword.
  Q_PROPERTY(QVariantList roles READ roles NOTIFY changed FINAL)
  // {id, name, avatar, selected} of the members found.
  Q_PROPERTY(QVariantList members READ members NOTIFY changed FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY changed FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
 public:
  explicit AddMembersAndRoles(QObject* parent = nullptr);
  ~AddMembersAndRoles() override;

  QVariantList roles() const;
  QVariantList members() const;
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  bool loading() const { return loading_; }
  bool busy() const { return busy_; }
  QString communityId() const { return extra_.communityId; }

  Q_INVOKABLE void open();
  Q_INVOKABLE void toggleRole(const QString& id);
  Q_INVOKABLE void toggleMember(const QString& id);
  Q_INVOKABLE void create();
  void setBusy(bool on);

 signals:
  void changed();
  void finished(const QString& channelId);

 private:
  void load();

  routes::ToAddMembersAndRolesPageExtra extra_;
  QString keyword_;
  bool loading_ = false;
  bool busy_ = false;
  struct Row {
    std::string id;
    QString name;
    QString extra;  // colour or avatar
  };
  std::vector<Row> allRoles_;
  std::vector<Row> members_;
  // Chosen ids outlive the rows shown, so a new keyword or page loses no choice.
  std::set<std::string> chosenRoles_;
  std::set<std::string> chosenMembers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::create_channel
