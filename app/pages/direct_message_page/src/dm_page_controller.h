// The state behind the direct-message pane: the conversation, its partner and the relation with them, turned
// into what the header, the list and the bottom bar show, and the actions of the title bar.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>
#include <QtCore/QPointer>

#include "kvl_design/src/components/button/pending.h"

namespace korvella::dm_page {

class DirectMessagePageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  // Set by the message list's selection mode.
  Q_PROPERTY(bool multiSelect READ multiSelect WRITE setMultiSelect NOTIFY changed FINAL)
  Q_PROPERTY(bool present READ present NOTIFY changed FINAL)
  Q_PROPERTY(bool groupChat READ groupChat NOTIFY changed FINAL)
  Q_PROPERTY(bool crypto READ crypto NOTIFY changed FINAL)
  Q_PROPERTY(QString partnerId READ partnerId NOTIFY changed FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY changed FINAL)
  Q_PROPERTY(QString groupIcon READ groupIcon NOTIFY changed FINAL)
  Q_PROPERTY(QStringList avatarMembers READ avatarMembers NOTIFY changed FINAL)
  // "multiSelect", "blocked", "composer" or "waiting".
  Q_PROPERTY(QString bottomBar READ bottomBar NOTIFY changed FINAL)
  Q_PROPERTY(bool showAccountDeleted READ showAccountDeleted NOTIFY changed FINAL)
  Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool conversationRemoved READ conversationRemoved NOTIFY changed FINAL)
  Q_PROPERTY(bool showAddFriend READ showAddFriend NOTIFY changed FINAL)
  Q_PROPERTY(bool showSearch READ showSearch NOTIFY changed FINAL)
  // "none", "hangUp" or "phone".
  Q_PROPERTY(QString phoneControl READ phoneControl NOTIFY changed FINAL)
  Q_PROPERTY(bool phoneEnabled READ phoneEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool titleTappable READ titleTappable NOTIFY changed FINAL)
  Q_PROPERTY(bool showChevron READ showChevron NOTIFY changed FINAL)
  Q_PROPERTY(bool showApplyDot READ showApplyDot NOTIFY changed FINAL)
  // The desktop header's buttons, left to right: {action, glyph, enabled}. Notified only when they change, so
  // the header's buttons are not made again at every change of the conversation.
  Q_PROPERTY(QVariantList headerButtons READ headerButtons NOTIFY headerChanged FINAL)
  // Shared by every group's pane, and kept when the pane closes.
  Q_PROPERTY(bool memberListShown READ memberListShown NOTIFY changed FINAL)
 public:
  explicit DirectMessagePageController(QObject* parent = nullptr);
  ~DirectMessagePageController() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool multiSelect() const;
  void setMultiSelect(bool on);
  bool present() const;
  bool groupChat() const;
  bool crypto() const;
  QString partnerId() const;
  QString groupName() const;
  QString groupIcon() const;
  QStringList avatarMembers() const;
  QString bottomBar() const;
  bool showAccountDeleted() const;
  bool actionsEnabled() const;
  bool conversationRemoved() const;
  bool showAddFriend() const;
  bool showSearch() const;
  QString phoneControl() const;
  bool phoneEnabled() const;
  bool titleTappable() const;
  bool showChevron() const;
  bool showApplyDot() const;
  QVariantList headerButtons() const;
  bool memberListShown() const;

  // Unblocks the partner; the button waits for it.
  Q_INVOKABLE korvella::design::Pending* unblock();
  Q_INVOKABLE void addFriend();
  Q_INVOKABLE void openTitle();
  Q_INVOKABLE void openSearch();
  // The header's "Invite Friends" of a group.
  Q_INVOKABLE void inviteFriends();
  Q_INVOKABLE void hangUp();
  // A tap on the phone: "" when handled here, "selectCallMode" when the caller shows the mode sheet,
  // "showCallMembers" when it shows who is in the group's running call.
  Q_INVOKABLE QString phoneTapped();
  // A tap on the list: every composer gives up the focus.
  Q_INVOKABLE void unfocusComposer() const;
  // A press on a desktop header button: "" when handled here, "pin" or "callMenu" when the caller opens that
  // popover, "showCallMembers" when it shows who is in the group's running call.
  Q_INVOKABLE QString headerPressed(const QString& action);
  // The mode sheet's choice.
  Q_INVOKABLE void startCall(bool video);

 signals:
  void channelIdChanged();
  void changed();
  void headerChanged();

 private:
  struct State;
  void attach();
  void detach();
  void recompute();
  void recordOpen();
  void clearOpen();
  void requestFriend();
  static QCoro::Task<> refreshSecurity(QPointer<DirectMessagePageController> self, std::string channelId);

  QString channelId_;
  std::unique_ptr<State> s_;
};

}  // namespace korvella::dm_page
