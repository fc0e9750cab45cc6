/*
 * Carries out what a user picks for a message: menu entries, toolbar sharing, batch selection,
 * reactions and translation. The menu methods check that the message is valid, then either fire a
 * global event for the composer side or start a coroutine on the root container and let it run on
 * through detach(). Selection state sits in one MultiSelectStore keyed by string; a MultiSelection
 * is a view of one key that passes on the store's signal when the key matches. Translations work
 * alike: the menu writes to the provider for a message's key, and MessageTranslation listens to
 * that same key.
 */
#include "app/components/im/message_menu/menu_actions.h"

#include "app/components/im/message_menu/hover_toolbar.h"

#include <algorithm>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSValue>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <exception>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/mixins/record_extensions.h"
#include "app/mixins/pin_mixin.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/components/sheets/send/src/send_sheet.h"
#include "app/inlines/emojis.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "business_layer/src/providers/im/channel/translation.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/send/rich_text_send.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/preference_records.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/toast/toast.h"
#include "app/components/im/message_list/message_list.h"

namespace korvella::im {

namespace x = bl::message_struct_x;

namespace {

// Needs a root container in place. Code that can run without one, such as
// MessageTranslation::setMessage, tests root() before it comes here.
provider::Container& menuRoot() { return *provider::Container::root(); }
QString menuText(const std::string& s) { return QString::fromStdString(s); }

// Prefers the store's message over the one handed in, as a row may still hold a copy from before
// the last change. A message the store's list does not have falls back to the given pointer, so
// the result is null just for an invalid input.
models::MessagePtr heldOrGiven(const ImMessage& m) {
  if (!m.valid()) return nullptr;
  const auto& list = menuRoot().read(bl::messagesProvider(m.get()->channelId)).list;
  const auto it = list.find(m.get()->messageId);
  return it != list.end() ? it->second : m.ptr();
}

// With no toast instance the text is dropped silently.
void toast(bool success, const QString& text) {
  if (auto* t = design::Toast::instance()) success ? t->success(text) : t->warning(text);
}

// Runs a fire-and-forget task whose failures the store has shown already.
void detach(QCoro::Task<> task) {
  // The task goes in as a parameter, not as a capture: parameters are moved into the coroutine's
  // frame, while captures would die with this temporary lambda at the end of the statement, long
  // before the awaited task finishes.
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::info(std::string("message action failed: ") + e.what());
    }
  }(std::move(task));
}

QVariantMap entry(const char* key, const QString& label, int icon, bool dangerous = false) {
  return {{"key", key}, {"label", label}, {"icon", icon}, {"dangerous", dangerous}};
}

}  // namespace

// ---- store operations ----

namespace {
// Turns a thrown error into false, so one refused message does not end the batch in deleteMsgList.
// The channel id is taken by value because the coroutine goes on after the caller's loop step is
// over.
QCoro::Task<bool> deleteOne(provider::Container& container, std::string channelId, int64_t id,
                            api::DeleteAction action) {
  try {
    co_await bl::userDeleteMessage(container, channelId, id, action);
    co_return true;
  } catch (const std::exception& e) {
    log::error("userDeleteMessage error：" + std::to_string(id) + ", " + e.what());
    co_return false;
  }
}
}  // namespace

// Deletes the ids side by side and returns those that failed; an empty result means none did. The
// container is held by reference and has to outlive the whole batch.
QCoro::Task<std::set<int64_t>> deleteMsgList(provider::Container& container, std::string channelId,
                                             std::set<int64_t> ids, api::DeleteAction action) {
  std::vector<int64_t> order(ids.rbegin(), ids.rend());  // newest first
  std::vector<QCoro::Task<bool>> running;
  running.reserve(order.size());
  // QCoro tasks start when they are called, so this loop sets the deletions going and the next one
  // merely collects them. Awaiting here instead would send them one after another.
  for (int64_t id : order) running.push_back(deleteOne(container, channelId, id, action));
  std::set<int64_t> failed;
  for (size_t i = 0; i < running.size(); ++i) {
    const bool ok = co_await std::move(running[i]);
    // running[i] belongs to order[i]. For ids 5, 7 and 9 the order is 9, 7, 5, and a false from
    // running[1] reports 7.
    if (!ok) failed.insert(order[i]);
  }
  co_return failed;
}

// The request comes first and the local state follows: a refused pin throws at the await, so
// neither the message store nor the pin list shows a pin that the server did not take.
QCoro::Task<> userPinMessage(provider::Container& container, std::string channelId, int64_t messageId) {
  const api::MessageApi api(dal::dio());
  const std::string id = std::to_string(messageId);
  const api::PinMessageResult result = co_await bl::toastError(api.pinMessage(channelId, id));
  // The list id exists only in the server's answer, another reason why the store is updated after
  // the request.
  const auto held = bl::pinMessage(container, channelId, messageId, bl::loggedInUserId(), result.pinListId);
  // An open pin list shows it at once; one not loaded yet fetches it.
  if (held && container.exists(bl::chatPinProvider(channelId)))
    co_await container.notifier(bl::chatPinProvider(channelId)).putPinned(held);
}

// Mirrors userPinMessage, with the server asked first. Passing no user and no list id is how the
// same store call records that the pin is gone.
QCoro::Task<> userUnpinMessage(provider::Container& container, std::string channelId, int64_t messageId) {
  const api::MessageApi api(dal::dio());
  const std::string id = std::to_string(messageId);
  co_await bl::toastErrorStatus(api.unpinMessage(channelId, id));
  bl::pinMessage(container, channelId, messageId, std::nullopt, std::nullopt);
  // The exists() test keeps this from creating a pin list provider just to take a message out of
  // it.
  if (container.exists(bl::chatPinProvider(channelId)))
    co_await container.notifier(bl::chatPinProvider(channelId)).remove(messageId);
}

// ---- multi-select ----

MultiSelectStore& MultiSelectStore::instance() {
  static MultiSelectStore store;
  return store;
}

// Looks a key up without creating an entry, so asking about a list nobody has selected in leaves
// the map as it was. The reference points at live state that later changes alter; whoever needs
// the selection across an await has to copy it, as runDelete does.
const SelectionState& MultiSelectStore::state(const QString& key) const {
  static const SelectionState none;
  // Every shown row asks with the same key in turn; map nodes stay put, so the last hit can be kept.
  if (last_ && lastKey_ == key) return *last_;
  const auto it = states_.find(key);
  // A miss is not remembered in last_, so a key that gets its first entry later is found on the
  // next call.
  if (it == states_.end()) return none;
  lastKey_ = key;
  last_ = &it->second;
  return *last_;
}

// Switching in either direction empties the selection first, so a new round never starts with ids
// from the last one. The optional id is the message the menu was opened on, which starts out
// selected.
void MultiSelectStore::changeMultiSelect(const QString& key, bool on, std::optional<int64_t> selMsgId) {
  SelectionState& s = states_[key];
  s.selected.clear();
  s.multiSelect = on;
  if (on && selMsgId) s.selected.insert(*selMsgId);
  emit changed(key);
}

void MultiSelectStore::changeMsgSelected(const QString& key, int64_t id, bool selected) {
  SelectionState& s = states_[key];
  // A false result means the set already was as asked, and then no signal goes out and no row has
  // to look again.
  if (!(selected ? s.selected.insert(id) : s.selected.erase(id))) return;
  emit changed(key);
}

void MultiSelectStore::changeMsgListSelected(const QString& key, const std::vector<int64_t>& ids) {
  SelectionState& s = states_[key];
  s.selected.insertAll(ids);
  emit changed(key);
}

// Has two sources of change: the store, which signals for every key, and this object's own key.
// Both raise version_ and then emit changed().
MultiSelection::MultiSelection(QObject* parent) : QObject(parent) {
  connect(&MultiSelectStore::instance(), &MultiSelectStore::changed, this, [this](const QString& k) {
    // The store is shared by all lists; without this test a tick in one list would refresh the
    // views of the others.
    if (k != key()) return;
    ++version_;
    emit changed();
  });
  // A different key means a different selection, so the answers of active(), count() and
  // isSelected() may change though the store did not.
  connect(this, &MultiSelection::keyChanged, this, [this] {
    ++version_;
    emit changed();
  });
}

bool MultiSelection::active() const { return MultiSelectStore::instance().state(key()).multiSelect; }
int MultiSelection::count() const { return int(MultiSelectStore::instance().state(key()).selected.size()); }

bool MultiSelection::canDeleteForEveryone() const {
  const std::string ch = channelId_.toStdString();
  return batchDeleteForEveryone(bl::PermissionCalculator::computeChannelPermission(ch), bl::dmChannelOf(ch));
}

// Ids cross into QML as strings because a JavaScript number holds integers exactly only up to
// 2^53. Text that is no number reads as 0.
bool MultiSelection::isSelected(const QString& messageId) const {
  return MultiSelectStore::instance().state(key()).selected.contains(messageId.toLongLong());
}

void MultiSelection::setActive(bool on) { MultiSelectStore::instance().changeMultiSelect(key(), on); }

void MultiSelection::toggle(const QString& messageId) {
  const int64_t id = messageId.toLongLong();
  MultiSelectStore::instance().changeMsgSelected(key(), id, !isSelected(messageId));
}

// Answers in a small text protocol: "warning:" followed by the words to show, or "confirm" when
// the deletion may be asked about. A running deletion is tested first, so its message wins even
// when nothing is selected.
QString MultiSelection::checkDelete() const {
  if (!busy_.empty()) return "warning:" + l10n::tr().multiDeletingWait();
  if (count() == 0) return "warning:" + l10n::tr().multiSelectFirst();
  return "confirm";
}

void MultiSelection::deleteSelected(bool forEveryone) {
  runDelete(forEveryone ? api::DeleteAction::all : api::DeleteAction::user);
}

// One deletion runs at a time, whichever action it has: a second call returns while busy_ holds
// anything. When all went through, selection mode ends; when some failed it stays on, so the user
// can try again.
QCoro::Task<> MultiSelection::runDelete(api::DeleteAction action) {
  if (!busy_.empty()) co_return;
  busy_.insert(action);
  emit busyChanged();
  // The flag and the key are copied before the await, because this object may be destroyed or
  // given another key while the requests run. The selection to end is the one the deletion began
  // with.
  auto alive = alive_;
  const QString k = key();
  // A copy of the set, so ticks made during the deletion do not change what is being deleted.
  std::set<int64_t> ids = MultiSelectStore::instance().state(k).selected.toSet();
  std::set<int64_t> failed = co_await deleteMsgList(menuRoot(), channelId_.toStdString(), std::move(ids), action);
  if (failed.empty()) {
    toast(true, l10n::tr().multiDeleted());
    MultiSelectStore::instance().changeMultiSelect(k, false);
  } else {
    toast(false, l10n::tr().multiSomeFailed());
  }
  // The toast and the store above do not need this object; busy_ and the signal below do, so a
  // view that has gone stops here.
  if (!*alive) co_return;
  busy_.erase(action);
  emit busyChanged();
}

// Works out which ids a range selection would add when it is stretched to edgeRow, and returns
// them as strings that addAll() accepts. It changes nothing itself. A controller of another type
// gives an empty list.
QStringList MultiSelection::extension(const QVariant& controller, int edgeRow, bool top) const {
  auto* ctl = qobject_cast<MessageListController*>(controller.value<QObject*>());
  if (!ctl) return {};
  const auto& rows = static_cast<MessageListModel*>(ctl->model())->rows();  // newest first
  // selectionExtension gets the rows oldest first, the reverse of the model's order, so edgeRow
  // has to count in that direction too.
  const std::vector<models::MessagePtr> window(rows.rbegin(), rows.rend());
  // A controller without this property gives 0.
  const int extra = ctl->property("extraRows").toInt();
  QStringList out;
  for (int64_t id : selectionExtension(window, edgeRow, extra, MultiSelectStore::instance().state(key()).selected, top))
    out.append(QString::number(id));
  return out;
}

void MultiSelection::addAll(const QStringList& ids) {
  std::vector<int64_t> v;
  v.reserve(ids.size());
  for (const auto& id : ids) v.push_back(id.toLongLong());
  // Hands the store ascending ids, whatever order the caller had them in.
  std::sort(v.begin(), v.end());
  MultiSelectStore::instance().changeMsgListSelected(key(), v);
}

// ---- the menu ----

MessageMenuActions::MessageMenuActions(QObject* parent) : QObject(parent) {}

// Created on first use and never deleted, so the pointer stays good for the whole run, also across
// QML engines.
MessageMenuActions* MessageMenuActions::instance() {
  static auto* actions = new MessageMenuActions;
  return actions;
}

MessageMenuActions* MessageMenuActions::create(QQmlEngine*, QJSEngine*) {
  // An engine deletes the singletons it gets from create() unless they are marked as owned by C++.
  // Without this, the end of one engine would leave instance() with a dangling pointer.
  QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
  return instance();
}

void MessageMenuActions::setMenuLock(bool on) {
  if (menuLock_ == on) return;
  menuLock_ = on;
  emit menuLockChanged();
}

// Keeps one toolbar per host and builds it on first demand. The message serves only as the
// starting value of a new toolbar; one that exists already is returned as it is, and giving it the
// right message is left to the caller's next step. Returns null without a host, without a QML
// engine, or when the component fails to build.
QQuickItem* MessageMenuActions::sharedToolbar(QQuickItem* host, const ImMessage& m) {
  if (!host) return nullptr;
  // A gone host's address can come back for a new one: its toolbar went with it, so its entry reads null.
  for (auto it = sharedToolbars_.begin(); it != sharedToolbars_.end();)
    if (it->isNull()) it = sharedToolbars_.erase(it);
    else ++it;
  // Creates an empty entry for a new host. If building fails below, the entry stays null and the
  // sweep above removes it on the next call.
  QPointer<QObject>& kept = sharedToolbars_[host];
  if (kept) return qobject_cast<QQuickItem*>(kept.data());
  QQmlEngine* engine = qmlEngine(host);
  if (!engine) return nullptr;
  QQmlComponent component(engine);
  component.setData("import Korvella.Im\nMessageHoverToolbar {}\n", QUrl());
  // The message is set while the object is being created, so the toolbar's bindings find it at
  // their first evaluation.
  QObject* made = component.createWithInitialProperties({{QStringLiteral("message"), QVariant::fromValue(m)}});
  auto* bar = qobject_cast<QQuickItem*>(made);
  if (!bar) {
    qWarning("hover toolbar: %s", qPrintable(component.errorString()));
    // The component may have produced an object that is not an item, which nobody else would free;
    // for null the delete does nothing.
    delete made;
    return nullptr;
  }
  // C++ ownership keeps the JavaScript garbage collector away, and the parent set next deletes the
  // toolbar together with its host. That deletion is what turns the kept QPointer null. This is
  // the QObject parent, not the visual one.
  QQmlEngine::setObjectOwnership(bar, QQmlEngine::CppOwnership);
  bar->setParent(host);
  kept = bar;
  return bar;
}

// Brings the shared toolbar to the row under the pointer. A holder that already has one is left
// alone. Rows of one list share the list as host and so pass a single toolbar around; a holder
// outside a list is its own host.
void MessageMenuActions::takeToolbar(QQuickItem* holder) {
  if (!holder || holder->property("toolbar").value<QObject*>()) return;
  QQuickItem* list = HoverToolbarTie::listOf(holder);
  HoverToolbarTie::take(sharedToolbar(list ? list : holder, holder->property("message").value<ImMessage>()), holder,
                        menuLock_);
}

void MessageMenuActions::letGoToolbar(QQuickItem* holder) { HoverToolbarTie::letGo(holder); }

// Collects what menuItems() needs to decide: permissions, channel kind, own user, time, and how
// the menu was opened. A channel the store does not know keeps the defaults of hasChannel and
// noticeChannel.
MenuContext MessageMenuActions::contextFor(const models::MessageStruct& m, bool rightClick, bool desktop) const {
  MenuContext c;
  c.permissions = bl::PermissionCalculator::computeChannelPermission(m.channelId);
  c.dm = bl::dmChannelOf(m.channelId);
  if (const auto* ch = menuRoot().read(bl::channelsProvider).find(m.channelId)) {
    c.hasChannel = true;
    c.noticeChannel = (*ch)->isNotice();
  }
  c.me = ImRows::shownOwnUserId().toStdString();
  // clock() returns a callable, hence the second pair of brackets. canDelete() uses the same
  // clock, so both judge a message's age by the same time.
  c.now = ImRows::clock()();
  c.rightClick = rightClick;
  c.desktop = desktop;
  c.hasTranslation = hasTranslation(m);
  return c;
}

// menuItems() settles which entries appear and in what order; this turns each into the key, label,
// icon and danger mark that QML reads. A new MenuEntry needs its own case here, or it is left out
// of the menu.
QVariantList MessageMenuActions::entries(const ImMessage& im, bool rightClick, bool desktop) const {
  if (!im.valid()) return {};
  const models::MessageStruct& m = *im.get();
  const auto& t = l10n::tr();
  QVariantList out;
  for (MenuEntry e : menuItems(m, contextFor(m, rightClick, desktop))) {
    switch (e) {
      // 62003 here and 62139 for the reply are the numbers the toolbar face has as kEmojiGlyph and
      // kReplyGlyph, so a change to one side has to be made on the other.
      case MenuEntry::addReactions: out.append(entry("addReactions", t.menuAddReactions(), 62003)); break;
      case MenuEntry::viewReactions: out.append(entry("viewReactions", t.menuViewReactions(), 61701)); break;
      case MenuEntry::reply: out.append(entry("reply", t.menuReply(), 62139)); break;
      case MenuEntry::copy: out.append(entry("copy", t.menuCopy(), 61932)); break;
      case MenuEntry::forward: out.append(entry("forward", t.menuForward(), 61785)); break;
      case MenuEntry::pin: out.append(entry("pin", t.menuPin(), 61999)); break;
      case MenuEntry::unpin: out.append(entry("unpin", t.menuUnpin(), 61725)); break;
      case MenuEntry::resend: out.append(entry("resend", t.menuResend(), 61968)); break;
      case MenuEntry::recall: out.append(entry("recall", t.menuRecall(), 62088)); break;
      case MenuEntry::translate: out.append(entry("translate", t.menuTranslate(), 62132)); break;
      case MenuEntry::mention: out.append(entry("mention", t.menuMention(), 62022)); break;
      case MenuEntry::edit: out.append(entry("edit", t.menuEdit(), 62035)); break;
      case MenuEntry::multiselect: out.append(entry("multiselect", t.menuMultiselect(), 61987)); break;
      case MenuEntry::publish: out.append(entry("publish", t.menuPublish(), 61888)); break;
      case MenuEntry::report: out.append(entry("report", t.menuReport(), 61896, true)); break;
      case MenuEntry::delete_: out.append(entry("delete", t.menuDelete(), 61808, true)); break;
      // The parent entry carries the danger mark and the icon; its two children have keys of their
      // own and 0 in place of an icon.
      case MenuEntry::deleteSubmenu: {
        QVariantMap sub = entry("deleteSubmenu", t.menuDelete(), 61808, true);
        sub.insert("children", QVariantList{entry("deleteUser", t.menuDeleteForMyself(), 0),
                                            entry("deleteAll", t.menuDeleteForEveryone(), 0)});
        out.append(sub);
        break;
      }
    }
  }
  return out;
}

// Making the plain text can take a while, so the clipboard and the toast wait for it and the toast
// never comes before the copy. The message pointer is a coroutine parameter and thereby lives
// until the end.
void MessageMenuActions::copy(const ImMessage& m) {
  if (!m.valid()) return;
  [](models::MessagePtr message) -> QCoro::Task<> {
    bl::Message2TextOptions options;
    options.keepLineBreaking = true;
    options.keepRichTextBody = true;
    const QString text = co_await bl::message2plainText(menuRoot(), std::move(message), options);
    QGuiApplication::clipboard()->setText(text);
    if (auto* t = design::Toast::instance()) t->showCopyToast(l10n::tr().menuMessageCopied());
  }(heldOrGiven(m));
}

void MessageMenuActions::recall(const ImMessage& m) {
  if (m.valid()) detach(bl::userRecallMessage(menuRoot(), m.get()->channelId, m.get()->messageId));
}

// Asks first, then deletes from the dialog's OK action. Channel and id are copied into that
// action, since it runs after this method has returned and the row may be gone by then.
void MessageMenuActions::deleteMessage(const ImMessage& m, bool forEveryone) {
  if (!m.valid()) return;
  const std::string channelId = m.get()->channelId;
  const int64_t id = m.get()->messageId;
  const api::DeleteAction action = forEveryone ? api::DeleteAction::all : api::DeleteAction::user;
  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  options.okText = t.menuDelete();
  options.dangerous = true;
  // The dialog stays open while the deletion runs and closes after it, also when it was refused.
  components::DialogAction::Action onOk = [channelId, id, action]() -> QCoro::Task<void> {
    try {
      co_await bl::userDeleteMessage(menuRoot(), channelId, id, action);
    } catch (const std::exception&) {
    }
  };
  auto shown = components::showConfirmationDialog(nullptr, std::move(onOk), t.menuDeleteWarning(), t.menuTips(),
                                                  std::move(options));
  // The wrapper turns the dialog's task into the plain task that detach() takes. The answer is
  // dropped, because the OK action has done the work by then.
  detach([](QCoro::Task<std::optional<bool>> pending) -> QCoro::Task<> { co_await std::move(pending); }(
      std::move(shown)));
}

void MessageMenuActions::resend(const ImMessage& m) {
  if (m.valid()) detach(bl::retryMessage(menuRoot(), m.get()->channelId, m.get()->messageId));
}

void MessageMenuActions::pin(const ImMessage& m) {
  if (!m.valid()) return;
  const std::string ch = m.get()->channelId;
  // The menu's own calls also keep the message store and an open pin list in step. Desktop removal goes
  // through the dialog the menu opens for "unpin", so a pin that arrived meanwhile is never dropped unasked.
  mixins::PinOptions options;
  options.desktop = !bl::DizuzuravEdarozizX::isMobileBrowser();
  // Both callbacks hold their own copy of the channel id, as the mixin may call them after this
  // method has returned.
  options.pin = [ch](int64_t id) { return userPinMessage(menuRoot(), ch, id); };
  options.unpin = [ch](int64_t id) { return userUnpinMessage(menuRoot(), ch, id); };
  detach([](QCoro::Task<mixins::PinMixin::Outcome> t) -> QCoro::Task<> { co_await std::move(t); }(
      mixins::PinMixin::pin(menuRoot(), ch, this, heldOrGiven(m), std::move(options))));
}

// Unlike the detached actions this one hands its progress back, so the caller can wait for the end
// or see the failure. The toast follows the await and is skipped when the request throws. An
// invalid message gives null.
design::Pending* MessageMenuActions::unpin(const ImMessage& m) {
  if (!m.valid()) return nullptr;
  auto* pending = design::Pending::fromTask([](std::string ch, int64_t id) -> QCoro::Task<> {
    co_await userUnpinMessage(menuRoot(), ch, id);
    mixins::PinMixin::showToast(l10n::tr().pinUnpinned());
  }(m.get()->channelId, m.get()->messageId));
  // No C++ code keeps the pointer, so the JavaScript engine has to free it once the caller lets
  // go.
  QQmlEngine::setObjectOwnership(pending, QQmlEngine::JavaScriptOwnership);
  return pending;
}

void MessageMenuActions::reply(const ImMessage& m) {
  if (!m.valid()) return;
  GlobalEventIMReplyMessage e;
  e.channelId = m.get()->channelId;
  e.messageId = m.get()->messageId;
  e.authorId = m.get()->author;
  // The event carries the message itself beside its ids, so a listener need not look it up again.
  e.message = m.ptr();
  GlobalEvents::instance().fire(std::move(e));
}

// Differs from editAgain() in editInPlace alone: true here, false there.
void MessageMenuActions::edit(const ImMessage& m) {
  if (!m.valid()) return;
  GlobalEventIMEditMessage e;
  e.channelId = m.get()->channelId;
  e.messageId = m.get()->messageId;
  e.editInPlace = true;
  GlobalEvents::instance().fire(std::move(e));
}

void MessageMenuActions::editAgain(const ImMessage& m) {
  if (!m.valid()) return;
  GlobalEventIMEditMessage e;
  e.channelId = m.get()->channelId;
  e.messageId = m.get()->messageId;
  e.editInPlace = false;
  GlobalEvents::instance().fire(std::move(e));
}

void MessageMenuActions::mention(const ImMessage& m) {
  if (!m.valid()) return;
  GlobalEventIMMentionRequest e;
  e.channelId = m.get()->channelId;
  e.userId = m.get()->author;
  GlobalEvents::instance().fire(std::move(e));
}

void MessageMenuActions::multiselect(const ImMessage& m) {
  if (!m.valid()) return;
  // Fired before the mode changes, so that the focus is given up by the time the rows learn of the
  // selection.
  GlobalEvents::instance().fire(GlobalEventIMUnfocus{});
  const std::string& ch = m.get()->channelId;
  const auto* channel = menuRoot().read(bl::channelsProvider).find(ch);
  // A channel missing from the channel store counts as "dm". The key must equal the one a
  // MultiSelection holds, or its handler will ignore the store's signal and the mode will not
  // show.
  const QString community = channel ? menuText((*channel)->communityId) : QStringLiteral("dm");
  MultiSelectStore::instance().changeMultiSelect(MultiSelectStore::keyOf(community, menuText(ch)), true,
                                                 m.get()->messageId);
}

// A valid message makes heldOrGiven() non-null, so it is used directly below. A channel missing
// from the store leaves the community empty here, where report() passes "dm".
void MessageMenuActions::forward(const ImMessage& m) {
  if (!m.valid()) return;
  const models::MessagePtr message = heldOrGiven(m);
  const auto* channel = menuRoot().read(bl::channelsProvider).find(message->channelId);
  std::optional<std::string> community;
  if (channel) community = (*channel)->communityId;
  detach(components::showForwardMessageSheet(this, menuRoot(), message->attachments, message->type, community,
                                             message->content));
}

void MessageMenuActions::report(const ImMessage& m) {
  if (!m.valid()) return;
  models::MessagePtr message = heldOrGiven(m);
  const auto* channel = menuRoot().read(bl::channelsProvider).find(message->channelId);
  const std::string community = channel ? (*channel)->communityId : std::string("dm");
  detach(report::showReportMessageSheet(message->channelId, community, message));
}

void MessageMenuActions::publish(const ImMessage& m, const QJSValue& done) {
  if (!m.valid()) return;
  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  options.okText = t.menuConfirm();
  QJSValue callback = done;
  models::MessagePtr message = heldOrGiven(m);
  // A refused publish raises out of the OK action, so the confirmation stays open.
  components::DialogAction::Action onOk = [message]() -> QCoro::Task<void> {
    co_await bl::publishMessage(menuRoot(), message->channelId, message);
    toast(true, l10n::tr().menuPublished());
  };
  auto shown = components::showConfirmationDialog(nullptr, std::move(onOk), t.menuPublishSubtitle(),
                                                  t.menuPublishTitle(), std::move(options));
  // The answer is not looked at: done is called when the dialog has closed, after a cancel as well
  // as after a publish. If the dialog's task throws, the call is skipped and detach() logs the
  // error.
  detach([](QCoro::Task<std::optional<bool>> pending, QJSValue callback) -> QCoro::Task<> {
    co_await std::move(pending);
    if (callback.isCallable()) callback.call();
  }(std::move(shown), callback));
}

void MessageMenuActions::toggleReaction(const ImMessage& m, const QString& name) {
  if (m.valid()) detach(bl::userToggleReaction(menuRoot(), m.get()->channelId, m.get()->messageId, name.toStdString()));
}

void MessageMenuActions::addReaction(const ImMessage& m, const QString& name) {
  if (m.valid()) detach(bl::userAddReaction(menuRoot(), m.get()->channelId, m.get()->messageId, name.toStdString()));
}

// Tells whether the toolbar has a reaction button, which depends on the message type and on
// whether the channel is an encrypted DM. A channel that is no DM counts as not encrypted.
bool MessageMenuActions::toolbarReacts(const ImMessage& m) const {
  if (!m.valid()) return false;
  const auto dm = bl::dmChannelOf(m.get()->channelId);
  return hoverToolbarButtons(m.get()->type, dm && dm->type == models::ChannelType::crypto).reaction;
}

bool MessageMenuActions::isSystem(const ImMessage& m) const { return m.valid() && x::isSystem(*m.get()); }

bool MessageMenuActions::canDelete(const ImMessage& m) const {
  return m.valid() && x::canDelete(*m.get(), ImRows::clock()());
}

QVariantMap MessageMenuActions::balloonPlacement(double anchorY, double anchorHeight, double balloonHeight,
                                                 double overlayHeight, double topLimit, double bottomInset,
                                                 double screenHeight) const {
  // The prefix reaches the free function; the bare name would find this method.
  const BalloonPlacement p = im::balloonPlacement(anchorY, anchorHeight, balloonHeight, overlayHeight, topLimit,
                                                  bottomInset, screenHeight);
  // Indexed by the direction's value, so the order has to follow the enum.
  const char* names[] = {"up", "down", "center"};
  return {{"direction", names[int(p.direction)]}, {"top", p.top}};
}

// Cuts the emoji names into rows of six for the panel, with the marker "_end" put in as the sixth
// cell of the first row. With 20 names there are 21 cells in rows of 6, 6, 6 and 3. With three
// names the marker comes fourth, because the position is capped at the list's length.
QVariantList MessageMenuActions::reactionPanelRows() const {
  QStringList names = inlines::Emojis::instance().allList();
  names.insert(std::min<qsizetype>(5, names.size()), QStringLiteral("_end"));
  QVariantList rows;
  for (qsizetype i = 0; i < names.size(); i += 6) rows.append(QVariant(names.mid(i, 6)));
  return rows;
}

QStringList MessageMenuActions::emojiNames() const { return inlines::Emojis::instance().allList(); }

QVariantList MessageMenuActions::reactions(const ImMessage& m) const {
  QVariantList out;
  for (const auto& c : ReactionChips::chipsOf(m)) out.append(QVariantMap{{"name", c.name}, {"count", c.count}, {"me", c.me}});
  return out;
}

// Reactions that shownReaction() turns down get no chip, so the row count can be lower than the
// number of reactions on the message.
std::vector<ReactionChips::Chip> ReactionChips::chipsOf(const ImMessage& m) {
  std::vector<Chip> out;
  if (!m.valid() || !m.get()->reactions) return out;
  for (const auto& r : *m.get()->reactions)
    if (shownReaction(r)) out.push_back({menuText(r->name), qint64(r->count), r->me});
  return out;
}

// Brings the rows to the new message by position instead of resetting the model, so chips that did
// not change keep their delegates. Surplus rows go first, then the common ones are compared, then
// new ones are added. Going from a, b, c to b, c removes row 2 and reports rows 0 and 1 as
// changed.
void ReactionChips::setMessage(const ImMessage& m) {
  if (m == message_) return;
  message_ = m;
  std::vector<Chip> next = chipsOf(m);
  const int was = count(), now = int(next.size()), kept = std::min(was, now);
  if (now < was) {
    // Both ends are inclusive: from 5 rows to 3 the range is 3 to 4. chips_ may change only
    // between the begin and end calls, as views count rows in both.
    beginRemoveRows({}, now, was - 1);
    chips_.resize(size_t(now));
    endRemoveRows();
  }
  for (int i = 0; i < kept; ++i) {
    if (chips_[size_t(i)] == next[size_t(i)]) continue;
    chips_[size_t(i)] = next[size_t(i)];
    emit dataChanged(index(i), index(i));
  }
  if (now > was) {
    beginInsertRows({}, was, now - 1);
    // The first was entries were matched above, so only the tail of next is added.
    chips_.insert(chips_.end(), next.begin() + was, next.end());
    endInsertRows();
  }
  if (now != was) emit countChanged();
  emit messageChanged();
}

QVariant ReactionChips::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Chip& c = chips_[size_t(index.row())];
  switch (role) {
    case nameRole:
      return c.name;
    case countRole:
      return c.count;
    case meRole:
      return c.me;
  }
  return {};
}

// These are the names under which QML delegates read the roles; they have to match the cases in
// data().
QHash<int, QByteArray> ReactionChips::roleNames() const {
  return {{nameRole, "name"}, {countRole, "count"}, {meRole, "me"}};
}


// ---- translation ----

QString MessageMenuActions::channelLang(const QString& channelId) const {
  // The same language the store translates into on its own.
  const auto& prefs = menuRoot().read(bl::userChannelPrefsProvider(channelId.toStdString()));
  return menuText(std::string(models::translationLangName(bl::UserChannelPrefsSelector::translationLang(prefs))));
}

QVariantList MessageMenuActions::languages() const {
  QVariantList out;
  // Counts through the enum's values from 0 to hindi, so hindi has to stay the last one; a
  // language placed after it would not be offered.
  for (int i = 0; i <= int(models::TranslationLang::hindi); ++i) {
    const auto lang = static_cast<models::TranslationLang>(i);
    out.append(QVariantMap{{"name", menuText(std::string(models::translationLangName(lang)))},
                           {"label", mixins::translation_lang_x::text(lang)}});
  }
  return out;
}

// Every translation call in here builds its key this way, so that menu and rows meet at the same
// provider. The content is part of the key, next to the ids. The last field is true when someone
// other than the shown user wrote the message.
bl::TranslationKey translationKeyOf(const models::MessageStruct& m) {
  return bl::TranslationKey{m.channelId, m.messageId, bl::KeyText::of(m.content),
                            menuText(m.author) != ImRows::shownOwnUserId()};
}

bool MessageMenuActions::hasTranslation(const models::MessageStruct& m) const {
  const auto p = bl::translationProvider(translationKeyOf(m));
  // Reading a provider would create it and could start a load; opening a menu must not do that, so
  // one that does not exist counts as no translation.
  if (!menuRoot().exists(p)) return false;
  const auto& v = menuRoot().read(p);
  // A translation still on its way counts as present. The two value tests differ: a null pointer
  // means no result yet, an empty optional means a result that holds no translation.
  return v.isLoading() || (v.valueOrNull() && v.valueOrNull()->has_value());
}

void MessageMenuActions::translate(const ImMessage& m) {
  if (m.valid()) translateTo(m, channelLang(menuText(m.get()->channelId)));
}

// An unknown language name or an encrypted conversation ends here without a message to the user.
// setTranslationLang() applies the same two tests before it saves anything.
void MessageMenuActions::translateTo(const ImMessage& m, const QString& langName) {
  if (!m.valid()) return;
  const auto lang = models::translationLangFromName(langName.toStdString());
  if (!lang) return;
  // Encrypted conversations keep their text on the device.
  if (bl::isCryptoConversation(m.get()->channelId)) return;
  detach(menuRoot().notifier(bl::translationProvider(translationKeyOf(*m.get()))).translateTo(*lang));
}

void MessageMenuActions::setTranslationLang(const ImMessage& m, const QString& langName) {
  if (!m.valid()) return;
  const auto lang = models::translationLangFromName(langName.toStdString());
  if (!lang || bl::isCryptoConversation(m.get()->channelId)) return;
  detach(runSetLang(translationKeyOf(*m.get()), *lang));
}

// Key and language are taken by value, since the coroutine outlives the call that started it.
QCoro::Task<> MessageMenuActions::runSetLang(bl::TranslationKey key, models::TranslationLang lang) {
  auto& root = menuRoot();
  // The channel's language is saved first, so later translations in the channel use it too; a refused save
  // still translates what the user asked for.
  try {
    co_await root.notifier(bl::userChannelPrefsProvider(key.channelId)).userSetLang(lang);
  } catch (const std::exception& e) {
    log::info(std::string("translation language not saved: ") + e.what());
  }
  co_await root.notifier(bl::translationProvider(key)).translateTo(lang);
}

void MessageMenuActions::untranslate(const ImMessage& m) {
  if (!m.valid()) return;
  detach(menuRoot().notifier(bl::translationProvider(translationKeyOf(*m.get()))).untranslate());
}

MessageTranslation::MessageTranslation(QObject* parent) : QObject(parent) {}

void MessageTranslation::setMessage(const ImMessage& m) {
  // Only a sent message that is not a system one gets a key; for the rest key stays empty, which
  // shows no translation and listens to nothing.
  const bool applies = m.valid() && m.get()->sendStatus == models::SendStatus::sent &&
                       !x::isSystem(*m.get());
  std::optional<bl::TranslationKey> key;
  if (applies) key = translationKeyOf(*m.get());
  message_ = m;
  emit messageChanged();
  // The same key means the present subscription still fits. A message that changed in its
  // reactions alone gets here, and its translation stays on screen without flicker.
  if (key == key_) return;
  key_ = std::move(key);
  // The old subscription ends before the new state is set, so a late result for the previous
  // message cannot reach apply().
  watch_ = {};
  // Numbers the requests so that a queued one can tell it is outdated. If two messages are set in
  // quick succession, the first callback carries 1 while asked_ is 2, and it does not subscribe.
  const uint64_t asked = ++asked_;
  // Rows drawn without a signed-in store (previews in tools and tests) have no translations.
  if (!key_ || !provider::Container::root()) {
    apply(provider::AsyncValue<std::optional<std::string>>::data(std::nullopt));
    return;
  }
  const auto watch = [this] {
    watch_ = menuRoot().listen(
        bl::translationProvider(*key_), [this](const auto*, const auto& next) { apply(next); }, true);
  };
  // A provider that exists is watched at once, so a row scrolled back into view does not show a
  // frame without its translation.
  if (menuRoot().exists(bl::translationProvider(*key_))) return watch();
  // A message no row has asked about yet: its stored translation comes from the database after the frame that
  // shows the row, so the asking waits for that frame too (a list's first rows are built as one screenful).
  apply(provider::AsyncValue<std::optional<std::string>>::data(std::nullopt));
  // Queued, so it runs once control is back in the event loop. With this as the context object Qt
  // drops the call if the object is destroyed first, and the number check makes sure key_ is still
  // the one that was asked for.
  QMetaObject::invokeMethod(
      this, [this, asked, watch] { if (asked == asked_) watch(); }, Qt::QueuedConnection);
}

// Reduces the provider's value to a text and a loading flag, and signals only when one of them
// differs from before.
void MessageTranslation::apply(const provider::AsyncValue<std::optional<std::string>>& v) {
  std::optional<QString> text;
  if (v.valueOrNull() && v.valueOrNull()->has_value()) text = menuText(**v.valueOrNull());
  // The spinner shows only while there is nothing to show yet; a re-translation keeps the previous text.
  const bool loading = v.isLoading() && !text;
  if (loading == loading_ && text == text_) return;
  loading_ = loading;
  text_ = std::move(text);
  emit changed();
}

// For text the caller already has at hand, so unlike copy() it fills the clipboard at once and
// takes the toast's words from outside.
void MessageMenuActions::copyText(const QString& text, const QString& toastText) {
  QGuiApplication::clipboard()->setText(text);
  if (auto* t = design::Toast::instance()) t->showCopyToast(toastText);
}

}  // namespace korvella::im
