/*
 * Turns a page key or a plain code into the data of the QR page, through a start that takes effect
 * at most once. Setters called before completion only store their value; componentComplete or a
 * later setter calls start, which gives up while the code is empty and otherwise freezes both
 * inputs. The lookup then fills info_, and the getters derive their text from it on each read, so
 * one changed signal refreshes them all.
 */
#include "app/pages/invitation_page/src/invitation_qr_model.h"

#include "app/pages/invitation_page/src/route_of_page.h"

#include <any>

#include "app/mixins/invitation_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/utils/link_utils.h"
#include "provider/src/async.h"
#include "router/src/router.h"

namespace korvella::pages {

void InvitationQrModel::componentComplete() {
  complete_ = true;
  start();
}

void InvitationQrModel::setPageKey(const QString& key) {
  if (key == pageKey_ || started_) return;
  pageKey_ = key;
  if (complete_) start();
}

void InvitationQrModel::setCode(const QString& code) {
  if (code == code_ || started_) return;
  code_ = code;
  if (complete_) start();
}

void InvitationQrModel::start() {
  if (started_) return;
  // A code found in the page's route replaces one set directly; without a matching route the set
  // code stays.
  if (const auto* r = routeOfPage<routes::InvitationQrCodeRoute>(pageKey_)) code_ = r->code;
  if (code_.isEmpty()) return;
  started_ = true;
  emit changed();
  provider::Container* root = provider::Container::root();
  if (!root) return;
  const auto key = bl::fetchInviteCodeInfoProvider(code_.toStdString());
  auto take = [this](const provider::AsyncValue<api::CodeInfoResult>& value) {
    if (value.isLoading() || value.hasError() || !value.hasValue()) return;
    info_ = value.value();
    emit changed();
  };
  lookup_ = root->listen(key, [take](const provider::AsyncValue<api::CodeInfoResult>*,
                                     const provider::AsyncValue<api::CodeInfoResult>& next) { take(next); });
  // Picks up a value the container already holds, without waiting for the listener to report a
  // change.
  take(root->read(key));
}

QString InvitationQrModel::link() const {
  return code_.isEmpty() ? QString() : bl::LinkUtils::getInvitationLink(code_);
}

QString InvitationQrModel::title() const { return mixins::qrCodeTitle(info_); }

QString InvitationQrModel::communityName() const {
  return hasCommunity() ? QString::fromStdString(info_->community->name) : QString();
}

QString InvitationQrModel::communityIcon() const {
  return hasCommunity() ? QString::fromStdString(info_->community->icon) : QString();
}

// This getter and the two below split the same line, so all three must use the same count for the
// runs to join up.
QString InvitationQrModel::membersBefore() const {
  return hasCommunity() ? mixins::splitHighlight(mixins::qrMemberLine(info_->community->memberCount)).before
                        : QString();
}

QString InvitationQrModel::membersCount() const {
  return hasCommunity() ? mixins::splitHighlight(mixins::qrMemberLine(info_->community->memberCount)).highlight
                        : QString();
}

QString InvitationQrModel::membersAfter() const {
  return hasCommunity() ? mixins::splitHighlight(mixins::qrMemberLine(info_->community->memberCount)).after : QString();
}

}  // namespace korvella::pages
