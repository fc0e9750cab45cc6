// What the message menu and the views around it do to messages: the menu's entries for QML, copy, recall,
// delete, resend, pin, reactions, edit and reply hand-offs, batch delete, the multi-select state of each list
// and the translations shown under messages.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariantList>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "app/components/im/message_menu/menu_rules.h"
#include "app/components/im/src/im_rows.h"
#include "data_access_layer/src/api/message_api.h"
#include "kvl_design/src/components/button/pending.h"
#include "provider/src/provider.h"

namespace korvella::im {

// Deletes every id at once; the ids whose deletion raised (refusals and transport errors alike). The store
// changes only for the ones that succeeded.
QCoro::Task<std::set<int64_t>> deleteMsgList(provider::Container& container, std::string channelId,
                                             std::set<int64_t> ids, api::DeleteAction action);
// Pins or unpins on the service, then in the store; a refusal raises and changes nothing.
QCoro::Task<> userPinMessage(provider::Container& container, std::string channelId, int64_t messageId);
QCoro::Task<> userUnpinMessage(provider::Container& container, std::string channelId, int64_t messageId);

// The multi-select mode and selection of one list, keyed by (community id or "dm", channel id).
struct SelectionState {
  bool multiSelect = false;
  std::set<int64_t> selected;
};
class MultiSelectStore : public QObject {
  Q_OBJECT
 public:
  static MultiSelectStore& instance();
  const SelectionState& state(const QString& key) const;
  // Each change of the mode empties the selection first; `selMsgId` starts the new mode's selection.
  void changeMultiSelect(const QString& key, bool on, std::optional<int64_t> selMsgId = std::nullopt);
  void changeMsgSelected(const QString& key, int64_t id, bool selected);
  void changeMsgListSelected(const QString& key, const std::vector<int64_t>& ids);
  static QString keyOf(const QString& communityId, const QString& channelId) { return communityId + "/" + channelId; }
 signals:
  void changed(const QString& key);

 private:
  std::map<QString, SelectionState> states_;
  mutable QString lastKey_;
  mutable const SelectionState* last_ = nullptr;
};

// The QML face of one list's multi-select state.
class MultiSelection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool active READ active NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  Q_PROPERTY(int version READ version NOTIFY changed FINAL)
  Q_PROPERTY(bool busyUser READ busyUser NOTIFY busyChanged FINAL)
  Q_PROPERTY(bool busyAll READ busyAll NOTIFY busyChanged FINAL)
  Q_PROPERTY(bool canDeleteForEveryone READ canDeleteForEveryone NOTIFY keyChanged FINAL)
 public:
  explicit MultiSelection(QObject* parent = nullptr);
  bool active() const;
  int count() const;
  int version() const { return version_; }
  bool busyUser() const { return busy_.count(api::DeleteAction::user) != 0; }
  bool busyAll() const { return busy_.count(api::DeleteAction::all) != 0; }
  bool canDeleteForEveryone() const;
  Q_INVOKABLE bool isSelected(const QString& messageId) const;
  Q_INVOKABLE void setActive(bool on);
  Q_INVOKABLE void toggle(const QString& messageId);
  // "warning:<text>" when refused at once, "confirm" when the confirmation should open.
  Q_INVOKABLE QString checkDelete() const;
  // After the confirmation; the outcome is toasted.
  Q_INVOKABLE void deleteSelected(bool forEveryone);
  // "choose to come here": what the top or bottom button adds, given the list's edge row and extra rows.
  Q_INVOKABLE QStringList extension(const QVariant& controller, int edgeRow, bool top) const;
  Q_INVOKABLE void addAll(const QStringList& ids);
 signals:
  void keyChanged();
  void changed();
  void busyChanged();

 private:
  QString key() const { return MultiSelectStore::keyOf(communityId_, channelId_); }
  QCoro::Task<> runDelete(api::DeleteAction action);
  QString communityId_, channelId_;
  int version_ = 0;
  std::set<api::DeleteAction> busy_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Translations shown under messages, by message id: loading, or the text.
struct TranslationState {
  bool loading = false;
  std::optional<QString> text;
};

class MessageMenuActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // A desktop message menu (or a menu of a row's footer) is open: hover toolbars keep still.
  Q_PROPERTY(bool menuLock READ menuLock WRITE setMenuLock NOTIFY menuLockChanged FINAL)
  Q_PROPERTY(int translationsVersion READ translationsVersion NOTIFY translationsChanged FINAL)
 public:
  explicit MessageMenuActions(QObject* parent = nullptr);
  static MessageMenuActions* instance();
  static MessageMenuActions* create(QQmlEngine*, QJSEngine*);

  bool menuLock() const { return menuLock_; }
  void setMenuLock(bool on);
  int translationsVersion() const { return translationsVersion_; }

  // [{ key, label, icon, dangerous, children? }] in menu order.
  Q_INVOKABLE QVariantList entries(const korvella::im::ImMessage& m, bool rightClick, bool desktop = true) const;
  Q_INVOKABLE void copy(const korvella::im::ImMessage& m);
  Q_INVOKABLE void recall(const korvella::im::ImMessage& m);
  Q_INVOKABLE void deleteMessage(const korvella::im::ImMessage& m, bool forEveryone);
  Q_INVOKABLE void resend(const korvella::im::ImMessage& m);
  // Pins, or unpins; toasts after the service agreed.
  Q_INVOKABLE void pin(const korvella::im::ImMessage& m);
  // Unpins and waits for the service: settles after "Message Unpinned", or fails and changes nothing.
  Q_INVOKABLE korvella::design::Pending* unpin(const korvella::im::ImMessage& m);
  Q_INVOKABLE void reply(const korvella::im::ImMessage& m);
  Q_INVOKABLE void edit(const korvella::im::ImMessage& m);
  // A recalled message's text back into the composer, as a new message.
  Q_INVOKABLE void editAgain(const korvella::im::ImMessage& m);
  Q_INVOKABLE void mention(const korvella::im::ImMessage& m);
  Q_INVOKABLE void multiselect(const korvella::im::ImMessage& m);
  // Opens the forward picker with a copy of the message.
  Q_INVOKABLE void forward(const korvella::im::ImMessage& m);
  Q_INVOKABLE void publish(const korvella::im::ImMessage& m, const QJSValue& done);
  // The report form for the message, in its channel's community ("dm" outside one).
  Q_INVOKABLE void report(const korvella::im::ImMessage& m);
  Q_INVOKABLE void toggleReaction(const korvella::im::ImMessage& m, const QString& name);
  Q_INVOKABLE void addReaction(const korvella::im::ImMessage& m, const QString& name);
  Q_INVOKABLE bool isSystem(const korvella::im::ImMessage& m) const;
  // Whether a row of multi-select mode offers its box.
  Q_INVOKABLE bool canDelete(const korvella::im::ImMessage& m) const;
  // The touch balloon's place: { direction: "up" | "down" | "center", top }.
  Q_INVOKABLE QVariantMap balloonPlacement(double anchorY, double anchorHeight, double balloonHeight,
                                           double overlayHeight, double topLimit, double bottomInset,
                                           double screenHeight) const;
  // The mobile reaction panel's cells: the emoji with the expand button ("_end") sixth, in rows of six.
  Q_INVOKABLE QVariantList reactionPanelRows() const;
  // The built-in emoji names in display order.
  Q_INVOKABLE QStringList emojiNames() const;
  // [{ name, count, me }] of the built-in emoji set, in the message's order.
  Q_INVOKABLE QVariantList reactions(const korvella::im::ImMessage& m) const;

  // Translation of a message: the language of its channel, or of the application.
  Q_INVOKABLE void translate(const korvella::im::ImMessage& m);
  Q_INVOKABLE void translateTo(const korvella::im::ImMessage& m, const QString& langName);
  // Saves the channel's language, then translates this message into it.
  Q_INVOKABLE void setTranslationLang(const korvella::im::ImMessage& m, const QString& langName);
  Q_INVOKABLE void untranslate(const korvella::im::ImMessage& m);
  // { loading, text } (text absent when none).
  Q_INVOKABLE QVariantMap translation(const korvella::im::ImMessage& m) const;
  // The channel's language name ("english", ...), and the ten languages as [{ name, label }].
  Q_INVOKABLE QString channelLang(const QString& channelId) const;
  Q_INVOKABLE QVariantList languages() const;
  Q_INVOKABLE void copyText(const QString& text, const QString& toast);

  bool hasTranslation(int64_t messageId) const { return translations_.count(messageId) != 0; }

 signals:
  void menuLockChanged();
  void translationsChanged();

 private:
  MenuContext contextFor(const models::MessageStruct& m, bool rightClick, bool desktop) const;
  QCoro::Task<> runTranslate(models::MessagePtr m, std::string lang);
  bool menuLock_ = false;
  int translationsVersion_ = 0;
  std::map<int64_t, TranslationState> translations_;
  std::map<int64_t, int> translationRuns_;
};

}  // namespace korvella::im
