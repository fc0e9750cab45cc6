/*
 * Keeps the state behind the claim-role screens, where owners manage a community's questions and
 * members answer them. The settings model holds the loaded list and hands copies of it to the
 * editor and the ordering through their routes. Those two report a successful save through
 * GlobalEventClaimRoleQuestion, and the settings model answers by swapping one row or loading
 * again. Network calls run in coroutines that carry a shared alive flag, because their object can
 * be destroyed while they wait. A submitted answer form marks the member's community preferences,
 * which makes the banner state recompute.
 */
#include "app/pages/community/claim_roles/claim_roles.h"

#include <QtCore/QUrl>

#include <algorithm>
#include <exception>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/global_events/src/service_checks.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/form_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::app::claim_roles {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

api::FormApiApi formApi() { return api::FormApiApi(dal::dio()); }

// The hook from claimRoleToast() takes precedence and receives the style name as it is. Otherwise
// the window's toast shows the text, and a style that is neither "success" nor "info" comes out as
// a warning.
void toast(const char* style, const QString& t) {
  if (claimRoleToast()) {
    claimRoleToast()(QString::fromLatin1(style), t);
    return;
  }
  auto* pill = design::Toast::instance();
  // With no toast instance the message is dropped, so no caller may depend on it having been seen.
  if (!pill) return;
  if (qstrcmp(style, "success") == 0)
    pill->success(t);
  else if (qstrcmp(style, "info") == 0)
    pill->info(t);
  else
    pill->warning(t);
}
void warn(const QString& t) { toast("warning", t); }
void saved() { toast("success", l10n::tr().crSaved()); }

QString kindLabel(models::QuestionType type) {
  switch (type) {
    case models::QuestionType::radio: return l10n::tr().crSingleChoice();
    case models::QuestionType::checkbox: return l10n::tr().crMultipleChoice();
    // Other types have no label, so their heading is built with an empty kind.
    default: return {};
  }
}
// `index` counts from 0 and the heading from 1, so index 0 reads as question 1. It comes from the
// row's position, not from a stored number, so rows renumber themselves after a delete or a move.
QString heading(size_t index, models::QuestionType type) {
  return l10n::tr().crQuestionHeading(int(index + 1), kindLabel(type));
}

// Null when there is no root container. The pointer refers to the provider's own state, so callers
// look up what they need at once and don't keep it across a co_await.
const bl::RolesMap* rolesMap() {
  auto* root = provider::Container::root();
  return root ? &root->read(bl::rolesProvider) : nullptr;
}

// The ids of `ids` that still name a role, as chips.
QVariantList resolvedChips(const std::vector<std::string>& ids) {
  QVariantList out;
  const bl::RolesMap* roles = rolesMap();
  // Without a role map nothing resolves, and callers get the same empty list as for roles that no
  // longer exist.
  if (!roles) return out;
  // An id can be missing from the map or be stored with a null role, so both the found pointer and
  // the role behind it are tested.
  for (const auto& id : ids)
    if (const models::RolePtr* r = roles->find(id); r && *r) out.push_back(roleChip(**r));
  return out;
}

// Searches from the top of the stack down and returns the nearest route of this type, even when
// other routes lie above it. The pointer form of any_cast gives null on a type mismatch instead of
// throwing, which lets the loop pass over other routes. The result points into the router's stack,
// so copy what you need before navigating.
template <typename Route>
const Route* topRoute() {
  router::Router* r = utils::rootRouter();
  if (!r) return nullptr;
  for (auto it = r->configuration().rbegin(); it != r->configuration().rend(); ++it)
    if (const auto* route = std::any_cast<Route>(&it->match.route)) return route;
  return nullptr;
}

template <typename Route>
void push(const Route& route) {
  if (router::Router* r = utils::rootRouter()) r->pushLocation(route.location(), route.extraValue());
}

// With a question, listeners can replace that one row. Without one, the event's pointer stays null
// and means that the list has changed as a whole and must be loaded again.
void fireQuestionEvent(const std::string& communityId, std::optional<models::QuestionModel> question) {
  GlobalEventClaimRoleQuestion e;
  e.communityId = communityId;
  if (question) e.question = std::make_shared<const models::QuestionModel>(std::move(*question));
  GlobalEvents::instance().fire(std::move(e));
}

}  // namespace

// Returned by reference so that a caller can assign the function. While it is empty it tests
// false, and toast() falls back to the window's toast.
std::function<void(const QString&, const QString&)>& claimRoleToast() {
  static std::function<void(const QString&, const QString&)> seam;
  return seam;
}

// The OR forces the alpha byte to opaque and keeps the colour: 0x00336699 becomes 0xFF336699.
QVariantMap roleChip(const models::RoleStruct& role) {
  return {{QStringLiteral("roleId"), text(role.roleId)},
          {QStringLiteral("name"), text(role.name)},
          {QStringLiteral("color"), QColor::fromRgba(role.color.argb | 0xFF000000u)}};
}

// The id is taken by value because the coroutine keeps using it after the caller's string may be
// gone.
QCoro::Task<std::vector<models::QuestionModel>> loadClaimRoleQuestions(std::string communityId) {
  auto result = co_await dal::maybeError(formApi().getFormItems(kFormType, communityId));
  co_return listedQuestions(std::move(result.list));
}

void showClaimRoleSubmitQuestionsDialog(const QString& communityId) {
  if (!router::platform().isLandscape()) {
    // A phone or its browser: a bottom sheet at 60 % of the screen, its title bar carrying "Submit".
    router::Router* r = utils::rootRouter();
    if (!r) return;
    routes::ModalSheetRoute route;
    route.showDragHandle = true;
    route.isScrollControlled = true;
    route.initialPosition = 0.6;
    route.extra.body =
        routes::QmlView{QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/ClaimRoles/ClaimRoleSubmitSheet.qml")),
                        QVariantMap{{QStringLiteral("communityId"), communityId}}};
    r->pushLocation(route.location(), route.extraValue());
    return;
  }
  components::DialogRouteOptions options;
  // Neither a click on the barrier nor the back action closes the dialog, so half-given answers
  // aren't lost by accident.
  options.barrierDismissible = false;
  options.backDismissible = false;
  options.dialog = {
      {QStringLiteral("width"), 820},
      {QStringLiteral("maxHeight"), 700},
      {QStringLiteral("showDialogClose"), false},
      {QStringLiteral("padding"), QVariantMap{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}}},
      {QStringLiteral("childSource"),
       QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/ClaimRoles/ClaimRoleSubmitDialog.qml"))},
      {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("communityId"), communityId}}}};
  // The options travel as a parameter and not as a capture: a coroutine's parameters are kept in
  // its frame, while the captures of this temporary lambda would be gone once the statement ends.
  // Nothing awaits the task, so exceptions are caught and logged inside it.
  [](components::DialogRouteOptions options) -> QCoro::Task<> {
    try {
      co_await components::showDialogRoute(std::move(options));
    } catch (const std::exception& e) {
      log::info(std::string("claim role dialog: ") + e.what());
    }
  }(std::move(options));
}

// Fills the port that global_events calls, so that the joining code opens the dialog with only the
// community's id passed on.
void installClaimRolePorts() {
  global_events::checkPorts().showClaimRoleQuestions = [](const models::CommunityStruct& c) {
    showClaimRoleSubmitQuestionsDialog(text(c.communityId));
  };
}

QString ClaimRoles::settingCommunityId() const {
  const auto* route = topRoute<routes::ClaimRolesSettingPageRoute>();
  return route ? route->communityId : QString();
}

bool ClaimRoles::landscape() const { return router::platform().isLandscape(); }

// ---- the settings page ----

ClaimRolesSettingModel::ClaimRolesSettingModel(QObject* parent) : QObject(parent) {
  events_ = GlobalEvents::instance().listen<GlobalEventClaimRoleQuestion>([this](const GlobalEventClaimRoleQuestion& e) {
    // The event is global, so saves made for other communities are ignored here.
    if (text(e.communityId) != communityId_) return;
    // A new question or a new order arrives without a question, and the list has to come from the
    // service again.
    if (!e.question) {
      reload();
      return;
    }
    // An edited question replaces its row and keeps its place in the list. The q.id test matters
    // because two empty optionals compare equal, and a row without an id would otherwise match an
    // event without one.
    for (auto& q : list_)
      if (q.id && q.id == e.question->id) q = *e.question;
    emit changed();
  });
}
// Coroutines still waiting hold their own copy of the shared flag, so they can read it after this
// object is gone and stop before touching a member.
ClaimRolesSettingModel::~ClaimRolesSettingModel() { *alive_ = false; }

void ClaimRolesSettingModel::setCommunityId(const QString& id) {
  // Setting the same id again neither subscribes nor loads a second time.
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  follow();
  reload();
}

// Ties the model to the current community and to the role map. The old subscriptions are dropped
// before the early return, so clearing the id also stops updates from the previous community.
void ClaimRolesSettingModel::follow() {
  auto* root = provider::Container::root();
  communityWatch_ = {};
  rolesWatch_ = {};
  if (!root || communityId_.isEmpty()) return;
  communityWatch_ = root->listen(
      bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}),
      [this](const auto*, const bl::CommunityState& c) {
        // The switch has no stored flag of its own: it is on exactly when the community carries a
        // claimRole value.
        const bool on = c && c->claimRole.has_value();
        // The community state changes for many reasons, and only a real flip of the switch is
        // passed on.
        if (on == switchOn_) return;
        switchOn_ = on;
        emit changed();
      },
      true);
  // Chips are resolved each time questions() is read, so a renamed or deleted role only needs the
  // changed signal to show up.
  rolesWatch_ = root->listen(bl::rolesProvider, [this](const auto*, const auto&) { emit changed(); });
}

// Rebuilt from list_ on each read. An option gets the warning when none of its roles resolves,
// which includes an option that has no roles at all: two ids that both name deleted roles give no
// chips and a warning.
QVariantList ClaimRolesSettingModel::questions() const {
  QVariantList out;
  for (size_t i = 0; i < list_.size(); ++i) {
    const auto& q = list_[i];
    QVariantList options;
    for (const auto& a : q.answers) {
      const QVariantList chips = resolvedChips(a.roleIds());
      options.push_back(QVariantMap{{QStringLiteral("content"), text(a.content)},
                                    {QStringLiteral("warning"), chips.isEmpty()},
                                    {QStringLiteral("roles"), chips}});
    }
    out.push_back(QVariantMap{{QStringLiteral("id"), text(q.id.value_or(""))},
                              {QStringLiteral("heading"), heading(i, q.type)},
                              {QStringLiteral("title"), text(q.title)},
                              {QStringLiteral("options"), options}});
  }
  return out;
}

void ClaimRolesSettingModel::reload() { load(); }

// Fetches the questions and publishes the outcome through status_. The old rows stay on screen
// while it runs, but canAdd() is false during "loading" and after "fail".
QCoro::Task<> ClaimRolesSettingModel::load() {
  if (communityId_.isEmpty()) co_return;
  // Copied into the coroutine's frame before the first wait, because alive_ itself disappears with
  // the object.
  auto alive = alive_;
  const std::string id = communityId_.toStdString();
  status_ = QStringLiteral("loading");
  emit changed();
  QString next;
  std::vector<models::QuestionModel> loaded;
  try {
    loaded = co_await loadClaimRoleQuestions(id);
    next = loaded.empty() ? QStringLiteral("noMore") : QStringLiteral("hasMore");
  } catch (const std::exception& e) {
    log::error(std::string("getFormItems error: ") + e.what());
    next = QStringLiteral("fail");
  }
  // A reply for a community the page has since left is dropped. If A is still loading when the id
  // becomes B, A's late answer finds a different id and can't overwrite B's list or status.
  if (!*alive || id != communityId_.toStdString()) co_return;
  // A failed load keeps the earlier rows and changes only the status.
  if (next != QLatin1String("fail")) list_ = std::move(loaded);
  status_ = next;
  emit changed();
}

// Only switching on needs a question; switching off works with an empty list too.
void ClaimRolesSettingModel::toggleSwitch() {
  if (!switchOn_ && list_.empty()) {
    warn(l10n::tr().crSetQuestionFirst());
    return;
  }
  changeFlag();
}

// Sends the opposite of the current switch but leaves switchOn_ alone. The new value comes back
// through the community subscription in follow(), so the switch can't show a state the community
// doesn't have.
QCoro::Task<> ClaimRolesSettingModel::changeFlag() {
  auto* root = provider::Container::root();
  if (!root) co_return;
  bl::Community::Json changes;
  // The members' join times are the service's: the device clock may be off.
  changes["claim_role"] = claimRoleValue(!switchOn_, models::SystemTime::instance().nowMs());
  try {
    co_await root->notifier(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}))
        .userUpdateCommunity(std::move(changes));
  } catch (const std::exception& e) {
    // The toast told the refusal; the switch stays as the community says.
    log::info(std::string("claim role switch: ") + e.what());
  }
}

void ClaimRolesSettingModel::addQuestion(int type) {
  // 0 gives a single-choice question and any other number a multiple-choice one.
  const auto kind = type == 0 ? models::QuestionType::radio : models::QuestionType::checkbox;
  push(routes::ClaimRolesSetQuestionRoute::forNewQuestion(communityId_, kind, list_));
}

void ClaimRolesSettingModel::edit(int index) {
  if (index < 0 || index >= count()) return;
  // The editor works on a separate model built from the row, so an abandoned edit doesn't show up
  // in list_.
  push(routes::ClaimRolesSetQuestionRoute::forEdit(communityId_, models::QuestionModel{}.copyOther(list_[size_t(index)])));
}

void ClaimRolesSettingModel::openSort() {
  if (!canSort()) return;
  routes::ClaimRolesSortPageRoute route;
  route.communityId = communityId_;
  route.extra = list_;
  push(route);
}

// Asks first and lets the dialog's OK action do the deletion. A question without an id has nothing
// to name to the service and is skipped.
void ClaimRolesSettingModel::deleteQuestion(int index) {
  if (index < 0 || index >= count() || !list_[size_t(index)].id) return;
  // The id is kept instead of the index, because a reload can reorder or replace the rows while
  // the confirmation is open.
  const std::string id = *list_[size_t(index)].id;
  components::ConfirmationOptions options;
  options.okText = l10n::tr().crConfirm();
  options.dangerous = true;
  std::weak_ptr<bool> alive = alive_;
  components::DialogAction::Action onOk = [this, alive, id]() -> QCoro::Task<void> {
    if (alive.expired()) co_return;
    co_await deleteNow(id);
  };
  // The task is passed as a parameter so that it lives in the coroutine's frame. The catch ends
  // the chain here, as nothing awaits this coroutine.
  [](QCoro::Task<std::optional<bool>> asked) -> QCoro::Task<> {
    try {
      co_await std::move(asked);
    } catch (const std::exception& e) {
      log::info(std::string("delete question: ") + e.what());
    }
  }(components::showConfirmationDialog(nullptr, std::move(onOk), l10n::tr().crDeleteQuestionText(),
                                       l10n::tr().crDeleteQuestion(), options));
}

// Raises on a refusal, so that the confirmation stays open.
QCoro::Task<> ClaimRolesSettingModel::deleteNow(std::string id) {
  auto alive = alive_;
  models::OperateFormItemBody body{{id}, communityId_.toStdString()};
  co_await bl::toastErrorStatus(formApi().deleteFormItem(kFormType, body));
  if (!*alive) co_return;
  // Reached only when the service accepted the deletion, since a refusal leaves through the
  // exception. Rows are matched by id, so a list that was reloaded in the meantime is handled too.
  std::erase_if(list_, [&](const models::QuestionModel& q) { return q.id == id; });
  emit changed();
}

// ---- the question editor ----

ClaimRoleQuestionEditor::ClaimRoleQuestionEditor(QObject* parent) : QObject(parent) {}
ClaimRoleQuestionEditor::~ClaimRoleQuestionEditor() { *alive_ = false; }

// Reads everything from the editor's route. A missing type counts as single choice and a missing
// maxSort as 0; both matter only for a new question.
void ClaimRoleQuestionEditor::openRoute() {
  const auto* route = topRoute<routes::ClaimRolesSetQuestionRoute>();
  if (!route) return;
  open(route->communityId, route->extra, route->type.value_or(models::QuestionType::radio),
       route->maxSort.value_or(0));
}

// Resets the editor completely, so one object can be opened again for another question. A given
// question means editing; without one it starts a blank question with one empty option.
void ClaimRoleQuestionEditor::open(const QString& communityId, std::optional<models::QuestionModel> question,
                                   models::QuestionType type, int64_t maxSort) {
  communityId_ = communityId;
  isEdit_ = question.has_value();
  options_.clear();
  if (question) {
    question_ = *question;
    for (const auto& a : question_.answers) options_.push_back({a.content, a.roleIds()});
  } else {
    question_ = models::QuestionModel{};
    question_.type = type;
    question_.sort = maxSort;
    question_.communityId = communityId.toStdString();
    options_.push_back({});
  }
  // Assigned directly and not through setTitle(), which would mark the fresh editor as having
  // unsaved changes.
  title_ = text(question_.title);
  unsaved_ = false;
  // The assignable roles are collected once per opening. Later role changes emit only changed(),
  // which refreshes the chips in options().
  assignable_.clear();
  if (const bl::RolesMap* roles = rolesMap())
    for (const auto& r : offeredRoles(*roles, communityId.toStdString()))
      assignable_.push_back(QVariantMap{{QStringLiteral("label"), text(r->name)},
                                        {QStringLiteral("icon"), 0xF199},
                                        {QStringLiteral("iconColor"), QColor::fromRgba(r->color.argb | 0xFF000000u)},
                                        {QStringLiteral("value"), text(r->roleId)}});
  if (auto* root = provider::Container::root())
    rolesWatch_ = root->listen(bl::rolesProvider, [this](const auto*, const auto&) { emit changed(); });
  // Properties such as communityId, isEdit and assignableRoles notify through opened() alone, so
  // both signals are needed to refresh the whole page.
  emit opened();
  emit changed();
}

void ClaimRoleQuestionEditor::markChanged() {
  unsaved_ = true;
  emit changed();
}

void ClaimRoleQuestionEditor::setTitle(const QString& t) {
  // The limit counts UTF-16 units. Text typed past it is cut back to the present title, so it is
  // not counted as a change.
  const QString cut = t.left(kTitleLimit);
  if (cut == title_) return;
  title_ = cut;
  markChanged();
}

QVariantList ClaimRoleQuestionEditor::options() const {
  QVariantList out;
  for (const auto& o : options_) {
    const QVariantList chips = resolvedChips(o.roleIds);
    out.push_back(QVariantMap{{QStringLiteral("content"), text(o.content)},
                              {QStringLiteral("roles"), chips},
                              {QStringLiteral("warning"), !o.roleIds.empty() && chips.isEmpty()}});
  }
  return out;
}

// The value 0 stands for unlimited. With three options the entries carry the values 0, 1, 2 and 3.
QVariantList ClaimRoleQuestionEditor::maxChoices() const {
  QVariantList out{QVariantMap{{QStringLiteral("label"), l10n::tr().crUnlimited()}, {QStringLiteral("value"), 0}}};
  for (int n = 1; n <= optionCount(); ++n)
    out.push_back(QVariantMap{{QStringLiteral("label"), QString::number(n)}, {QStringLiteral("value"), n}});
  return out;
}

void ClaimRoleQuestionEditor::setOptionContent(int index, const QString& t) {
  if (index < 0 || index >= optionCount()) return;
  const std::string next = t.left(kOptionLimit).toStdString();
  if (next == options_[size_t(index)].content) return;
  options_[size_t(index)].content = next;
  markChanged();
}

void ClaimRoleQuestionEditor::addOption() {
  if (!canAddOption()) return;
  options_.push_back({});
  markChanged();
}

void ClaimRoleQuestionEditor::deleteOption(int index) {
  if (index < 0 || index >= optionCount()) return;
  options_.erase(options_.begin() + index);
  // The limit depends on the number of options, so it is fitted to the new count after the erase.
  question_.maxSelectable = clampedMaxSelectable(question_.maxSelectable, optionCount());
  markChanged();
}

QStringList ClaimRoleQuestionEditor::optionRoleIds(int index) const {
  QStringList out;
  if (index < 0 || index >= optionCount()) return out;
  for (const auto& id : options_[size_t(index)].roleIds) out.push_back(text(id));
  return out;
}

// Replaces the option's roles as a whole, so the caller passes the full selection and not just the
// newly ticked ids.
void ClaimRoleQuestionEditor::setOptionRoles(int index, const QStringList& roleIds) {
  if (index < 0 || index >= optionCount()) return;
  std::vector<std::string> ids;
  for (const auto& id : roleIds) ids.push_back(id.toStdString());
  options_[size_t(index)].roleIds = std::move(ids);
  markChanged();
}

void ClaimRoleQuestionEditor::removeOptionRole(int index, const QString& roleId) {
  if (index < 0 || index >= optionCount()) return;
  std::erase(options_[size_t(index)].roleIds, roleId.toStdString());
  markChanged();
}

void ClaimRoleQuestionEditor::setMaxSelectable(int value) {
  // Kept between 0 and the number of options: with three options, 5 becomes 3 and -1 becomes 0.
  const int64_t next = std::clamp<int64_t>(value, 0, optionCount());
  if (next == question_.maxSelectable) return;
  question_.maxSelectable = next;
  emit changed();
}

void ClaimRoleQuestionEditor::save() { saveNow(); }

// Checks the question, sends it and reports whether the service took it. The saving_ guard turns
// away a second call while the first is waiting, so a double click doesn't create two questions.
QCoro::Task<bool> ClaimRoleQuestionEditor::saveNow() {
  if (saving_) co_return false;
  const bl::RolesMap* roles = rolesMap();
  // The predicate tells the check whether a role id still names a role. Without a role map it
  // answers false for each id. It runs before the first co_await, while the map pointer is still
  // fresh.
  const SaveCheck check = checkQuestion(question_, title_.toStdString(), options_, [roles](const std::string& id) {
    const models::RolePtr* r = roles ? roles->find(id) : nullptr;
    return r && *r;
  });
  if (check.problem == SaveProblem::emptyTitle) {
    warn(l10n::tr().crTitleEmpty());
    co_return false;
  }
  if (check.problem == SaveProblem::unrefined) {
    warn(l10n::tr().crRefine());
    co_return false;
  }
  auto alive = alive_;
  saving_ = true;
  emit changed();
  // What goes out is the question returned by the check, not question_, which doesn't hold the
  // edited title and options.
  const models::FormItemsCreateBody body{{check.question}};
  bool ok = false;
  try {
    if (isEdit_)
      co_await bl::toastErrorStatus(formApi().editFormItem(kFormType, body));
    else
      co_await bl::toastErrorStatus(formApi().createFormItem(kFormType, body));
    ok = true;
  } catch (const std::exception& e) {
    log::info(std::string("save question: ") + e.what());
  }
  // The flag is tested before any member is touched; the caller still learns the result when the
  // editor has been closed.
  if (!*alive) co_return ok;
  saving_ = false;
  if (ok) {
    question_ = check.question;
    unsaved_ = false;
    saved();
    // An edit sends the question along, so the settings page can swap the row without a request. A
    // new one sends none and causes a reload.
    fireQuestionEvent(communityId_.toStdString(), isEdit_ ? std::optional(question_) : std::nullopt);
    emit closeRequested();
  }
  emit changed();
  co_return ok;
}

// ---- the ordering ----

ClaimRolesSortModel::ClaimRolesSortModel(QObject* parent) : QObject(parent) {}
ClaimRolesSortModel::~ClaimRolesSortModel() { *alive_ = false; }

void ClaimRolesSortModel::openRoute() {
  if (const auto* route = topRoute<routes::ClaimRolesSortPageRoute>()) open(route->communityId, route->extra);
}

// Takes a working copy to rearrange, so leaving without saving doesn't alter the settings page's
// list.
void ClaimRolesSortModel::open(const QString& communityId, std::vector<models::QuestionModel> questions) {
  communityId_ = communityId;
  working_.clear();
  for (const auto& q : questions) working_.push_back(models::QuestionModel{}.copyOther(q));
  moved_ = false;
  emit changed();
}

QVariantList ClaimRolesSortModel::questions() const {
  QVariantList out;
  for (size_t i = 0; i < working_.size(); ++i)
    out.push_back(QVariantMap{{QStringLiteral("id"), text(working_[i].id.value_or(""))},
                              {QStringLiteral("heading"), heading(i, working_[i].type)},
                              {QStringLiteral("title"), text(working_[i].title)}});
  return out;
}

void ClaimRolesSortModel::move(int from, int to) {
  // A move that is refused neither sets the flag nor redraws the list.
  if (!moveQuestion(working_, from, to)) return;
  moved_ = true;
  emit changed();
}

void ClaimRolesSortModel::save() { saveNow(); }

QCoro::Task<bool> ClaimRolesSortModel::saveNow() {
  // Nothing is sent until a move has succeeded. moved_ then stays set until a save or a new
  // opening, even if the rows are dragged back to where they began.
  if (saving_ || !moved_) co_return false;
  auto alive = alive_;
  saving_ = true;
  emit changed();
  bool ok = false;
  try {
    // The order is sent as the list of ids in their working sequence.
    co_await bl::toastErrorStatus(
        formApi().sortFormItems(kFormType, models::OperateFormItemBody{orderedIds(working_), communityId_.toStdString()}));
    ok = true;
  } catch (const std::exception& e) {
    log::info(std::string("sort questions: ") + e.what());
  }
  if (!*alive) co_return ok;
  saving_ = false;
  if (ok) {
    moved_ = false;
    saved();
    // No single question describes a new order, so the settings page is told to load the list
    // again.
    fireQuestionEvent(communityId_.toStdString(), std::nullopt);
    emit closeRequested();
  }
  emit changed();
  co_return ok;
}

// ---- the member's answers ----

ClaimRoleAnswerForm::ClaimRoleAnswerForm(QObject* parent) : QObject(parent) {}
ClaimRoleAnswerForm::~ClaimRoleAnswerForm() { *alive_ = false; }

void ClaimRoleAnswerForm::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  load();
}

QCoro::Task<> ClaimRoleAnswerForm::load() {
  auto alive = alive_;
  const std::string id = communityId_.toStdString();
  status_ = QStringLiteral("loading");
  emit changed();
  try {
    auto loaded = co_await loadClaimRoleQuestions(id);
    if (!*alive) co_return;
    // list_ and fields_ run in parallel and are replaced together with no wait in between.
    // questions() and setAnswer() index both with the same number and need the sizes to match.
    list_ = std::move(loaded);
    fields_.assign(list_.size(), Field{});
    status_ = list_.empty() ? QStringLiteral("noMore") : QStringLiteral("hasMore");
  } catch (const std::exception& e) {
    log::error(std::string("getFormItems error: ") + e.what());
    if (!*alive) co_return;
    status_ = QStringLiteral("fail");
  }
  emit changed();
}

QVariantList ClaimRoleAnswerForm::questions() const {
  QVariantList out;
  for (size_t i = 0; i < list_.size(); ++i) {
    QStringList options;
    for (const auto& a : list_[i].answers) options.push_back(text(a.content));
    QVariantList ticked;
    for (int t : fields_[i].ticked) ticked.push_back(t);
    // The field name counts from 0 and the shown number from 1: the first question is "question_0"
    // with number 1. choose() and toggle() get this name back and turn it into an index again.
    out.push_back(QVariantMap{{QStringLiteral("field"), QStringLiteral("question_%1").arg(i)},
                              {QStringLiteral("number"), int(i + 1)},
                              {QStringLiteral("title"), text(list_[i].title)},
                              {QStringLiteral("multiple"), list_[i].type != models::QuestionType::radio},
                              {QStringLiteral("options"), options},
                              {QStringLiteral("ticked"), ticked},
                              {QStringLiteral("chosen"), fields_[i].chosen}});
  }
  return out;
}

// Rebuilds the question's selectAnswers from the form state instead of patching them. canSubmit()
// and submitBody() are given only list_, so a pick counts only after this has run.
void ClaimRoleAnswerForm::setAnswer(size_t index) {
  auto& q = list_[index];
  q.selectAnswers.clear();
  const auto pick = [&](int option) {
    // A single-choice question without a pick has chosen at -1, which this test leaves as no
    // answer.
    if (option >= 0 && size_t(option) < q.answers.size()) q.selectAnswers.push_back(q.answers[size_t(option)]);
  };
  if (q.type == models::QuestionType::radio)
    pick(fields_[index].chosen);
  else
    for (int t : fields_[index].ticked) pick(t);
  emit changed();
}

void ClaimRoleAnswerForm::choose(const QString& field, int option) {
  const auto index = questionIndex(field);
  if (!index || *index >= list_.size() || option < 0 || size_t(option) >= list_[*index].answers.size()) return;
  fields_[*index].chosen = option;
  setAnswer(*index);
}

void ClaimRoleAnswerForm::toggle(const QString& field, int option) {
  const auto index = questionIndex(field);
  if (!index || *index >= list_.size() || option < 0 || size_t(option) >= list_[*index].answers.size()) return;
  const int64_t limit = list_[*index].maxSelectable;
  // A refused tick ends here with a toast naming the limit, and the question's selectAnswers stay
  // as they were.
  if (!toggleTick(fields_[*index].ticked, option, limit)) {
    warn(l10n::tr().crSelectUpTo(int(limit)));
    return;
  }
  setAnswer(*index);
}

void ClaimRoleAnswerForm::submit() { submitNow(); }

// Sends the answers once canSubmitNow() allows it, and turns away a second call while one is under
// way. After a refusal the answers stay in place and can be sent again.
QCoro::Task<bool> ClaimRoleAnswerForm::submitNow() {
  if (submitting_ || !canSubmitNow()) co_return false;
  auto alive = alive_;
  const std::string id = communityId_.toStdString();
  submitting_ = true;
  emit changed();
  bool ok = false;
  try {
    co_await bl::toastErrorStatus(formApi().submitFormItems(kFormType, submitBody(list_)));
    ok = true;
  } catch (const std::exception& e) {
    log::info(std::string("submit answers: ") + e.what());
  }
  // Runs before the alive test on purpose: the answers were accepted even if the form was closed
  // meanwhile, and the preferences must record it. It uses the local copy of the id for the same
  // reason. The banner listens to these preferences and recomputes from the change.
  if (ok)
    if (auto* root = provider::Container::root())
      root->notifier(bl::userCommunityPrefsProvider(id)).updateCommunityPrefs([](const bl::UserCommunityPrefsState& s) {
        auto next = s;
        next.claimedRole = true;
        return next;
      });
  if (!*alive) co_return ok;
  submitting_ = false;
  emit changed();
  if (ok) emit submitted();
  co_return ok;
}

// ---- the banner ----

ClaimRolePanelState::ClaimRolePanelState(QObject* parent) : QObject(parent) {}

void ClaimRolePanelState::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  follow();
}

void ClaimRolePanelState::setVisitor(bool v) {
  if (v == visitor_) return;
  visitor_ = v;
  update();
}

// Drops both subscriptions before making new ones, so the previous community can't trigger
// updates. The closing update() also covers an empty id, which hides the banner.
void ClaimRolePanelState::follow() {
  communityWatch_ = {};
  prefsWatch_ = {};
  auto* root = provider::Container::root();
  if (root && !communityId_.isEmpty()) {
    const std::string id = communityId_.toStdString();
    communityWatch_ = root->listen(bl::communityProvider(bl::CommunityKey{id}), [this](const auto*, const auto&) { update(); });
    prefsWatch_ = root->listen(bl::userCommunityPrefsProvider(id), [this](const auto*, const auto&) { update(); });
  }
  update();
}

// Works out the banner afresh from the community, the signed-in user, the visitor flag and the
// claimed mark, so it doesn't matter which of the subscriptions called it.
void ClaimRolePanelState::update() {
  bool next = false;
  auto* root = provider::Container::root();
  if (root && !communityId_.isEmpty()) {
    const std::string id = communityId_.toStdString();
    const auto& community = root->read(bl::communityProvider(bl::CommunityKey{id}));
    // The community state can be empty; the first operand keeps it from being dereferenced then,
    // and the questions count as not applying.
    const bool applies = community && global_events::showClaimRole(*community, bl::loggedInUserId());
    next = bannerShown(visitor_, applies, root->read(bl::userCommunityPrefsProvider(id)).claimedRole);
  }
  // The signal goes out even when the result is the same, because communityId and visitor notify
  // through it too and their setters leave the emitting to this method.
  if (next == shown_) {
    emit changed();
    return;
  }
  shown_ = next;
  emit changed();
}

}  // namespace korvella::app::claim_roles
