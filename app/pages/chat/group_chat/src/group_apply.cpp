/*
 * Drives the page for applying to join a group. Values from the route or the setters are gathered
 * until start() finds a code or an invitation, which it does once; after that the setters are
 * ignored. Invitation info then comes from the route or from a provider lookup through show(), and
 * both end in setInfo(), which settles the state. apply() sends the application in a detached
 * coroutine and reports through appliedChanged.
 */
#include "app/pages/chat/group_chat/src/group_apply.h"

#include <any>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::chat {

QString groupMembersLine(std::optional<int64_t> count) {
  if (!count || *count < 1) return {};
  return l10n::tr().groupApplyMembers(int(*count));
}

GroupApplyJoin::GroupApplyJoin(QObject* parent) : QObject(parent) {}

GroupApplyJoin::~GroupApplyJoin() { *alive_ = false; }

void GroupApplyJoin::componentComplete() {
  complete_ = true;
  start();
}

void GroupApplyJoin::setPageKey(const QString& key) {
  if (key == pageKey_ || started_) return;
  pageKey_ = key;
  // Before completion the value is just kept, so start() sees all the properties set in QML
  // together.
  if (complete_) start();
}

void GroupApplyJoin::setCode(const QString& code) {
  if (code == code_ || started_) return;
  code_ = code;
  if (complete_) start();
}

void GroupApplyJoin::setHasApply(bool on) {
  if (on == hasApply_ || started_) return;
  hasApply_ = on;
  emit loadedChanged();
}

void GroupApplyJoin::setInfo(api::CodeInfoResult info) {
  info_ = std::move(info);
  state_ = info_->group ? 2 : 1;
  emit loadedChanged();
}

void GroupApplyJoin::start() {
  if (started_) return;
  if (!pageKey_.isEmpty()) {
    if (auto* router = utils::rootRouter()) {
      for (const auto& entry : router->configuration()) {
        // The router can hold several pages, so the entry is found by key and used only when its
        // route has the expected type.
        if (entry.pageKey != pageKey_) continue;
        if (const auto* r = std::any_cast<routes::GroupChatApplyJoinPageRoute>(&entry.match.route)) {
          code_ = r->code;
          hasApply_ = r->hasApply;
          if (r->extra) setInfo(*r->extra);
        }
      }
    }
  }
  // With neither a code nor an invitation, started_ stays false, so a later setCode() or
  // setPageKey() can try again.
  if (code_.isEmpty() && !info_) return;
  started_ = true;
  // Whether an application was sent is taken once; this page only moves it to applied.
  if (hasApply_ && !applied_) {
    applied_ = true;
    emit appliedChanged();
  }
  emit loadedChanged();
  if (info_) return;
  auto* root = provider::Container::root();
  if (!root) return;
  const auto key = bl::fetchInviteCodeInfoProvider(code_.toStdString());
  lookup_ = root->listen(key, [this](const provider::AsyncValue<api::CodeInfoResult>*,
                                     const provider::AsyncValue<api::CodeInfoResult>& next) { show(next); });
  // The listener covers later changes, and this read covers an answer that is already there. A
  // value still loading is dropped by show().
  show(root->read(key));
}

void GroupApplyJoin::show(const provider::AsyncValue<api::CodeInfoResult>& value) {
  // Loading is tested first, so a value that reports loading leaves the page as it is.
  if (value.isLoading()) return;
  if (value.hasValue()) {
    setInfo(value.value());
    return;
  }
  state_ = 1;
  emit loadedChanged();
}

QString GroupApplyJoin::groupName() const {
  return info_ && info_->group ? QString::fromStdString(info_->group->name.value_or(std::string())) : QString();
}

QString GroupApplyJoin::membersLine() const {
  return info_ && info_->group ? groupMembersLine(info_->group->groupCount) : QString();
}

QString GroupApplyJoin::icon() const {
  if (!info_) return {};
  // The channel's own icon goes before the group's; with neither, the string is empty.
  if (info_->groupChannel && info_->groupChannel->icon) return QString::fromStdString(*info_->groupChannel->icon);
  return info_->group ? QString::fromStdString(info_->group->icon.value_or(std::string())) : QString();
}

QStringList GroupApplyJoin::avatarMembers() const {
  QStringList out;
  if (info_ && info_->groupChannel && info_->groupChannel->avatarMembers)
    for (const auto& m : *info_->groupChannel->avatarMembers) out << QString::fromStdString(m);
  return out;
}

void GroupApplyJoin::apply() {
  if (applied_ || applying_ || !info_ || !info_->group) return;
  // Set before the coroutine starts, so a second tap while the request runs returns at the guard
  // above.
  applying_ = true;
  emit appliedChanged();
  // The lambda captures nothing and takes copies as parameters: parameters live in the coroutine
  // frame, while captures would go with the temporary lambda at the first suspension.
  [](GroupApplyJoin* self, std::weak_ptr<bool> alive, std::string channelId, std::string code) -> QCoro::Task<> {
    bool ok = false;
    try {
      const api::DmApi api(dal::dio());
      auto request = bl::toastErrorStatus(api.applyGroup(channelId, code));
      co_await std::move(request);
      // Set before the event is fired, so an exception from a listener does not turn a sent
      // application into a failed one.
      ok = true;
      GlobalEventGroupChatOperate applied;
      applied.channelId = channelId;
      applied.operation = GroupChatOperateType::apply;
      GlobalEvents::instance().fire(std::move(applied));
    } catch (const std::exception& e) {
      // Toasted by the request; the button stays for another try.
      log::error(std::string("applyGroup error: ") + e.what());
    }
    // The page may have closed during the request. The event above needs no page and is fired
    // regardless, but nothing may touch `self` before this check.
    if (alive.expired()) co_return;
    self->applying_ = false;
    if (ok) self->applied_ = true;
    emit self->appliedChanged();
  }(this, alive_, info_->group->channelId, code_.toStdString());
}

}  // namespace korvella::chat
