// What the message menu and the views around it do to messages: the menu's entries for QML, copy, recall,
// delete, resend, pin, reactions, edit and reply hand-offs, batch delete, the multi-select state of each list
// and the translations shown under messages (kept by the translation store).
#pragma once

#include <QtCore/QAbstractListModel>

#include <QtQml/qqml.h>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "app/components/im/message_menu/menu_rules.h"
#include "app/components/im/src/im_rows.h"
#include "business_layer/src/providers/im/channel/translation.h"
#include "data_access_layer/src/api/message_api.h"
#include "kvl_design/src/components/button/pending.h"
#include "provider/src/async.h"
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
  SelectedIds selected;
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

// The translation store's key of a shown message: its channel, id and text, and whether someone else wrote it
// (only those are translated on their own).
bl::TranslationKey translationKeyOf(const models::MessageStruct& m);

// The translation under one message, followed from the translation store: a stored one, an automatic one, or
// one the user asked for. Only sent, non-system messages have one.
class MessageTranslation : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::im::ImMessage message READ message WRITE setMessage NOTIFY messageChanged FINAL)
  // The first translation is on its way (nothing to show yet).
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  Q_PROPERTY(bool hasText READ hasText NOTIFY changed FINAL)
  Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
 public:
  explicit MessageTranslation(QObject* parent = nullptr);
  ImMessage message() const { return message_; }
  void setMessage(const ImMessage& m);
  bool loading() const { return loading_; }
  bool hasText() const { return text_.has_value(); }
  QString text() const { return text_.value_or(QString()); }
  bool shown() const { return loading_ || text_.has_value(); }
 signals:
  void messageChanged();
  void changed();

 private:
  void apply(const provider::AsyncValue<std::optional<std::string>>& v);
  ImMessage message_;
  std::optional<bl::TranslationKey> key_;
  provider::Subscription watch_;
  // Counts the messages set, so a late first subscription for one no longer shown is dropped.
  uint64_t asked_ = 0;
  bool loading_ = false;
  std::optional<QString> text_;
};

// The shown reactions of a message as a list a Repeater keeps its chips over: a new message changes only the chips
// whose reaction differs, so a reused row whose message has the same reactions touches none.
class ReactionChips : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::im::ImMessage message READ message WRITE setMessage NOTIFY messageChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { nameRole = Qt::UserRole + 1, countRole, meRole };
  struct Chip {
    QString name;
    qint64 count = 0;
    bool me = false;
    bool operator==(const Chip&) const = default;
  };
  using QAbstractListModel::QAbstractListModel;
  ImMessage message() const { return message_; }
  void setMessage(const ImMessage& m);
  int count() const { return int(chips_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  // The shown reactions of `m`, in its order.
  static std::vector<Chip> chipsOf(const ImMessage& m);
 signals:
  void messageChanged();
  void countChanged();

 private:
  ImMessage message_;
  std::vector<Chip> chips_;
};

class MessageMenuActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // A desktop message menu (or a menu of a row's footer) is open: hover toolbars keep still.
  Q_PROPERTY(bool menuLock READ menuLock WRITE setMenuLock NOTIFY menuLockChanged FINAL)
 public:
  explicit MessageMenuActions(QObject* parent = nullptr);
  static MessageMenuActions* instance();
  static MessageMenuActions* create(QQmlEngine*, QJSEngine*);

  bool menuLock() const { return menuLock_; }
  void setMenuLock(bool on);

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
  // Whether the hover toolbar offers a reaction: not on calls, nor in an encrypted conversation.
  Q_INVOKABLE bool toolbarReacts(const korvella::im::ImMessage& m) const;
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

  // Translation of a message through the translation store: the language of its channel, or of the
  // application. They outlive the footer that asked.
  Q_INVOKABLE void translate(const korvella::im::ImMessage& m);
  Q_INVOKABLE void translateTo(const korvella::im::ImMessage& m, const QString& langName);
  // Saves the channel's language, then translates this message into it.
  Q_INVOKABLE void setTranslationLang(const korvella::im::ImMessage& m, const QString& langName);
  // Forgets the stored translation; the footer goes.
  Q_INVOKABLE void untranslate(const korvella::im::ImMessage& m);
  // The channel's language name ("english", ...), and the ten languages as [{ name, label }].
  Q_INVOKABLE QString channelLang(const QString& channelId) const;
  Q_INVOKABLE QVariantList languages() const;
  Q_INVOKABLE void copyText(const QString& text, const QString& toast);

  // The one hover toolbar the rows of a list share (a list builds many rows, the pointer rests on one), keyed by
  // the list, or by a row outside one. Made on first use in the engine's root context, so it outlives the row that
  // asked; it goes with its host.
  Q_INVOKABLE QQuickItem* sharedToolbar(QQuickItem* host, const korvella::im::ImMessage& m);
  // A row's toolbar holder (MessageToolbarHolder) takes its list's toolbar, or waits for it while another row
  // keeps it under the pointer or a menu; and lets it go (see HoverToolbarTie).
  Q_INVOKABLE void takeToolbar(QQuickItem* holder);
  Q_INVOKABLE void letGoToolbar(QQuickItem* holder);

  // A translation is shown or on its way (the menu then offers no "Translate").
  bool hasTranslation(const models::MessageStruct& m) const;

 signals:
  void menuLockChanged();

 private:
  MenuContext contextFor(const models::MessageStruct& m, bool rightClick, bool desktop) const;
  QCoro::Task<> runSetLang(bl::TranslationKey key, models::TranslationLang lang);
  bool menuLock_ = false;
  QHash<const QObject*, QPointer<QObject>> sharedToolbars_;
};

}  // namespace korvella::im
