// The screens' state of claiming roles: the owner's settings page, question editor and ordering, the member's
// answer form and banner, the role picker, and the dialog both the banner and joining open. Each object loads
// and sends through the form API under the type "role"; a refused call shows the service's message and keeps
// what was on screen.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/community/claim_roles/claim_role_rules.h"
#include "business_layer/src/global_events/global_events.h"
#include "provider/src/provider.h"

namespace korvella::app::claim_roles {

// The community's questions as shown: types other than "unknown", ascending sort. Raises on any failure.
QCoro::Task<std::vector<models::QuestionModel>> loadClaimRoleQuestions(std::string communityId);

// Where the feature's own toasts go ("success", "warning" or "info"); unset, the window's toast. Tests record them.
std::function<void(const QString& style, const QString& text)>& claimRoleToast();

// The member's answer dialog: 820 wide, at most 700 high, closed only by its own buttons; on a phone or in its
// browser a bottom sheet whose title bar carries "Submit".
void showClaimRoleSubmitQuestionsDialog(const QString& communityId);
// Joining a community whose questions apply to the user opens the dialog.
void installClaimRolePorts();

// What the screens ask outside any one page.
class ClaimRoles : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // The community of the claim-role settings route on the root router's stack; "" without one.
  Q_INVOKABLE QString settingCommunityId() const;
  // The desktop's forms (menus beside the control); the phone and its browser use sheets.
  Q_INVOKABLE bool landscape() const;
  Q_INVOKABLE void showSubmitDialog(const QString& communityId) const { showClaimRoleSubmitQuestionsDialog(communityId); }
};

// A role as the chips and menus draw it: {roleId, name, color}.
QVariantMap roleChip(const models::RoleStruct& role);

class ClaimRolesSettingModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  // "hasMore" (loaded, some), "noMore" (loaded, none), "loading" or "fail".
  Q_PROPERTY(QString status READ status NOTIFY changed FINAL)
  // [{id, heading, title, options: [{content, warning, roles: [{roleId, name, color}]}]}]
  Q_PROPERTY(QVariantList questions READ questions NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  Q_PROPERTY(int limit READ limit CONSTANT FINAL)
  Q_PROPERTY(bool switchOn READ switchOn NOTIFY changed FINAL)
  Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed FINAL)
  Q_PROPERTY(bool canSort READ canSort NOTIFY changed FINAL)
 public:
  explicit ClaimRolesSettingModel(QObject* parent = nullptr);
  ~ClaimRolesSettingModel() override;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString status() const { return status_; }
  QVariantList questions() const;
  int count() const { return int(list_.size()); }
  int limit() const { return kMaxQuestions; }
  bool switchOn() const { return switchOn_; }
  bool canAdd() const { return count() < kMaxQuestions && (status_ == "hasMore" || status_ == "noMore"); }
  bool canSort() const { return count() >= 2; }

  Q_INVOKABLE void reload();
  // Off with no questions only warns; otherwise the community's "claim_role" is sent.
  Q_INVOKABLE void toggleSwitch();
  QCoro::Task<> changeFlag();
  // 0 single choice, 1 multiple choice: the editor for a new question, sorted after the last.
  Q_INVOKABLE void addQuestion(int type);
  Q_INVOKABLE void edit(int index);
  // After the owner confirms; the row goes once the service has removed it.
  Q_INVOKABLE void deleteQuestion(int index);
  QCoro::Task<> deleteNow(std::string id);
  Q_INVOKABLE void openSort();

 signals:
  void communityIdChanged();
  void changed();

 private:
  QCoro::Task<> load();
  void follow();
  QString communityId_, status_ = QStringLiteral("hasMore");
  bool switchOn_ = false;
  std::vector<models::QuestionModel> list_;
  provider::Subscription communityWatch_, rolesWatch_;
  GlobalEventSubscription events_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ClaimRoleQuestionEditor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY opened FINAL)
  Q_PROPERTY(bool isEdit READ isEdit NOTIFY opened FINAL)
  Q_PROPERTY(bool multipleChoice READ multipleChoice NOTIFY opened FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed FINAL)
  // [{content, roles: [{roleId, name, color}], warning}]
  Q_PROPERTY(QVariantList options READ options NOTIFY changed FINAL)
  Q_PROPERTY(int optionCount READ optionCount NOTIFY changed FINAL)
  Q_PROPERTY(bool canAddOption READ canAddOption NOTIFY changed FINAL)
  Q_PROPERTY(int maxSelectable READ maxSelectable NOTIFY changed FINAL)
  // The drop-down's entries: [{label, value}], "unlimited" first.
  Q_PROPERTY(QVariantList maxChoices READ maxChoices NOTIFY changed FINAL)
  // The check-box menu's rows: [{label, icon, iconColor, value}].
  Q_PROPERTY(QVariantList assignableRoles READ assignableRoles NOTIFY opened FINAL)
  Q_PROPERTY(bool unsaved READ unsaved NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
 public:
  explicit ClaimRoleQuestionEditor(QObject* parent = nullptr);
  ~ClaimRoleQuestionEditor() override;
  QString communityId() const { return communityId_; }
  bool isEdit() const { return isEdit_; }
  bool multipleChoice() const { return question_.type == models::QuestionType::checkbox; }
  QString title() const { return title_; }
  void setTitle(const QString& t);
  QVariantList options() const;
  int optionCount() const { return int(options_.size()); }
  bool canAddOption() const { return optionCount() < kMaxOptions; }
  int maxSelectable() const { return int(question_.maxSelectable); }
  QVariantList maxChoices() const;
  QVariantList assignableRoles() const { return assignable_; }
  bool unsaved() const { return unsaved_; }
  bool saving() const { return saving_; }

  // From the top route of the root router (the editor's own).
  Q_INVOKABLE void openRoute();
  // A new question of `type` (0 single, 1 multiple) or a copy of `question` to edit.
  void open(const QString& communityId, std::optional<models::QuestionModel> question, models::QuestionType type,
            int64_t maxSort);
  Q_INVOKABLE void setOptionContent(int index, const QString& text);
  Q_INVOKABLE void addOption();
  Q_INVOKABLE void deleteOption(int index);
  Q_INVOKABLE QStringList optionRoleIds(int index) const;
  Q_INVOKABLE void setOptionRoles(int index, const QStringList& roleIds);
  Q_INVOKABLE void removeOptionRole(int index, const QString& roleId);
  // Not an unsaved change.
  Q_INVOKABLE void setMaxSelectable(int value);
  // closeRequested() once the service took it.
  Q_INVOKABLE void save();
  QCoro::Task<bool> saveNow();

 signals:
  void opened();
  void changed();
  void closeRequested();

 private:
  void markChanged();
  QString communityId_, title_;
  bool isEdit_ = false, unsaved_ = false, saving_ = false;
  models::QuestionModel question_;
  std::vector<EditedOption> options_;
  QVariantList assignable_;
  provider::Subscription rolesWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ClaimRolesSortModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  // [{id, heading, title}] in the working order.
  Q_PROPERTY(QVariantList questions READ questions NOTIFY changed FINAL)
  Q_PROPERTY(bool moved READ moved NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
 public:
  explicit ClaimRolesSortModel(QObject* parent = nullptr);
  ~ClaimRolesSortModel() override;
  QString communityId() const { return communityId_; }
  QVariantList questions() const;
  bool moved() const { return moved_; }
  bool saving() const { return saving_; }

  Q_INVOKABLE void openRoute();
  void open(const QString& communityId, std::vector<models::QuestionModel> questions);
  Q_INVOKABLE void move(int from, int to);
  Q_INVOKABLE void save();
  QCoro::Task<bool> saveNow();

 signals:
  void changed();
  void closeRequested();

 private:
  QString communityId_;
  bool moved_ = false, saving_ = false;
  std::vector<models::QuestionModel> working_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ClaimRoleAnswerForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString status READ status NOTIFY changed FINAL)
  // [{field, number, title, multiple, options: [text], ticked: [index], chosen}] (chosen -1 until picked)
  Q_PROPERTY(QVariantList questions READ questions NOTIFY changed FINAL)
  Q_PROPERTY(bool canSubmit READ canSubmitNow NOTIFY changed FINAL)
  Q_PROPERTY(bool submitting READ submitting NOTIFY changed FINAL)
 public:
  explicit ClaimRoleAnswerForm(QObject* parent = nullptr);
  ~ClaimRoleAnswerForm() override;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString status() const { return status_; }
  QVariantList questions() const;
  bool canSubmitNow() const { return canSubmit(list_); }
  bool submitting() const { return submitting_; }
  const std::vector<models::QuestionModel>& list() const { return list_; }

  // The field "question_<n>": a single-choice pick, or a multiple-choice tick (refused past the limit).
  Q_INVOKABLE void choose(const QString& field, int option);
  Q_INVOKABLE void toggle(const QString& field, int option);
  // submitted() once the service took the answers; the banner hides.
  Q_INVOKABLE void submit();
  QCoro::Task<bool> submitNow();

 signals:
  void communityIdChanged();
  void changed();
  void submitted();

 private:
  QCoro::Task<> load();
  void setAnswer(size_t index);
  struct Field {
    std::vector<int> ticked;
    int chosen = -1;
  };
  QString communityId_, status_ = QStringLiteral("hasMore");
  bool submitting_ = false;
  std::vector<models::QuestionModel> list_;
  std::vector<Field> fields_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Whether the member's banner shows for a community, and what a tap on it opens.
class ClaimRolePanelState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(bool visitor READ visitor WRITE setVisitor NOTIFY changed FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
 public:
  explicit ClaimRolePanelState(QObject* parent = nullptr);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool visitor() const { return visitor_; }
  void setVisitor(bool v);
  bool shown() const { return shown_; }
  Q_INVOKABLE void open() { showClaimRoleSubmitQuestionsDialog(communityId_); }

 signals:
  void changed();

 private:
  void follow();
  void update();
  QString communityId_;
  bool visitor_ = false, shown_ = false;
  provider::Subscription communityWatch_, prefsWatch_;
};

}  // namespace korvella::app::claim_roles
