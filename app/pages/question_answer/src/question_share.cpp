#include "app/pages/question_answer/src/question_share.h"

#include "app/pages/question_answer/src/question_rules.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::qa {

namespace {
bl::CommunityKey communityKey(const QString& id) { return {id.toStdString(), true}; }
bl::UserDisplayNameKey nameKey(const QString& user, const QString& community) {
  bl::UserDisplayNameKey key;
  key.userId = user.toStdString();
  key.allowRequest = true;
  if (!community.isEmpty()) key.communityId = community.toStdString();
  return key;
}
}  // namespace

void ShareCardState::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  rewatch();
}

void ShareCardState::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  rewatch();
}

void ShareCardState::rewatch() {
  communitySub_ = {};
  nameSub_ = {};
  auto* root = provider::Container::root();
  if (root && !communityId_.isEmpty())
    communitySub_ = root->listen(bl::communityProvider(communityKey(communityId_)),
                                 [this](const auto*, const auto&) { read(); });
  if (root && !userId_.isEmpty())
    nameSub_ = root->listen(bl::userDisplayNameProvider(nameKey(userId_, communityId_)),
                            [this](const auto*, const auto&) { read(); });
  read();
}

void ShareCardState::read() {
  auto* root = provider::Container::root();
  known_ = false;
  name_.clear();
  icon_.clear();
  displayName_.clear();
  if (root && !communityId_.isEmpty())
    if (const auto& c = root->read(bl::communityProvider(communityKey(communityId_))); c) {
      known_ = true;
      name_ = QString::fromStdString(c->name);
      icon_ = QString::fromStdString(c->icon);
    }
  if (root && !userId_.isEmpty())
    displayName_ = root->read(bl::userDisplayNameProvider(nameKey(userId_, communityId_))).value_or(QString());
  emit changed();
}

QString ShareCardState::formatNum(double n) const { return bl::formatNum(int64_t(n)); }

QString ShareCardState::answerLine(const QString& content) const { return shareAnswerLine(displayName_, content); }

}  // namespace korvella::qa
