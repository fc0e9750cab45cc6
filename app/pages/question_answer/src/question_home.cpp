/*
 * Backs the question channel's page and its filter panel. Setting a channel id looks the channel
 * up in the root container and derives membership, rights, tabs and the starting tab in one go;
 * all but the current tab then stay fixed until another id comes. The filter panel works on a
 * draft: opening builds it from the list's loaded state, the chips change only the draft, and
 * confirming hands its values to the list through runOnQuestionList(). The panel finds its list by
 * channel id and list type, the same key the list models use.
 */
#include "app/pages/question_answer/src/question_home.h"

#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/question_answer/src/question_list_model.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/join_community.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "extensions/src/detached_task.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::qa {

QuestionHomeState::QuestionHomeState(QObject* parent) : QObject(parent) {
  publishSub_ = GlobalEvents::instance().subscribe<GlobalEventCirclePublish>(
      this, [this](const GlobalEventCirclePublish& e) {
        // Progress of other channels arrives here too, so the draft key is matched with the
        // channel id; anything but a success leaves the tab alone.
        if (!e.progress || e.progress->isSuccess != true || e.progress->draftKey != channelId_.toStdString()) return;
        setCurrentIndex(initialQuestionTab(tabs_));
      });
}

// Everything taken from the old channel is cleared before the lookup, so an unknown or empty id
// ends with known_ false, no community and hence no membership or rights.
void QuestionHomeState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  communityId_.clear();
  channelName_.clear();
  known_ = false;
  const std::string channel = id.toStdString();
  if (auto* root = provider::Container::root(); root && !channel.empty())
    if (const auto* c = root->read(bl::channelsProvider).find(channel); c && *c) {
      known_ = true;
      communityId_ = QString::fromStdString((*c)->communityId);
      channelName_ = QString::fromStdString((*c)->name);
    }
  member_ = !communityId_.isEmpty() && bl::inCommunityList(communityId_);
  tabs_ = visibleQuestionTabs(member_);
  // Assigned directly, not through setCurrentIndex(): the old index belongs to the old tabs, and
  // both signals wait until all fields fit together.
  currentIndex_ = initialQuestionTab(tabs_);
  canAsk_ = member_ && bl::PermissionCalculator::hasChannelPermission(channel, bl::Permission::sendContent);
  canManage_ = member_ && bl::PermissionCalculator::hasChannelPermission(channel, bl::Permission::manageChannels);
  emit keyChanged();
  emit currentIndexChanged();
}

QVariantList QuestionHomeState::tabs() const {
  QVariantList out;
  for (const auto t : tabs_)
    out.push_back(QVariantMap{{QStringLiteral("listType"), int(t)}, {QStringLiteral("title"), questionTabTitle(t)}});
  return out;
}

// Pulls the index into range: with three tabs, 7 becomes 2 and -1 becomes 0. Needs at least one
// tab, since the upper bound is the size minus one; currentListType() relies on the result and
// indexes without a check.
void QuestionHomeState::setCurrentIndex(int index) {
  index = std::clamp(index, 0, int(tabs_.size()) - 1);
  if (index == currentIndex_) return;
  currentIndex_ = index;
  emit currentIndexChanged();
}

int QuestionHomeState::currentListType() const { return int(tabs_[size_t(currentIndex_)]); }

bool QuestionHomeState::mobileBrowser() const { return router::platform().mobileBrowser; }

void QuestionHomeState::openSettings() const {
  if (!canManage_) return;
  routes::ChannelSettingsRoute route;
  route.channelId = channelId_;
  route.communityId = communityId_;
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

// ---- the filter panel

QuestionFilterState::QuestionFilterState(QObject* parent) : QObject(parent) {}

QStringList QuestionFilterState::orderTitles() const {
  const auto& t = l10n::tr();
  return {t.latestReleases(), t.releasedEarliest(), t.mostUpvotedQuestion()};
}

QStringList QuestionFilterState::resolveTitles() const {
  const auto& t = l10n::tr();
  return {t.filterAll(), t.resolved(), t.unresolved()};
}

// Gives null when there is nothing to join: the community is unknown, or the viewer was already a
// member when the channel was set.
design::Pending* QuestionHomeState::join() {
  if (communityId_.isEmpty() || member_) return nullptr;
  return design::Pending::fromTask(opening::joinVisitedCommunity(communityId_.toStdString()), this);
}

QString QuestionHomeState::routeChannelId(const QString& pageKey) const {
  const auto* r = circle::pageRoute<routes::QAChannelRoute>(pageKey);
  return r ? r->channelId : QString();
}

void QuestionFilterState::open() {
  const bl::QuestionListState* initial = nullptr;
  std::shared_ptr<bl::QuestionListState> keep;
  if (auto* root = provider::Container::root(); root && !channelId_.isEmpty()) {
    const bl::QuestionListKey key{channelId_.toStdString(), QuestionListType(std::clamp(listType_, 0, 2))};
    // Asking exists() first keeps the panel from starting a list nobody shows. Without a loaded
    // value the draft is built from null.
    if (root->exists(bl::questionListProvider(key)))
      if (const auto& v = root->read(bl::questionListProvider(key)); v.hasValue()) keep = v.value();
  }
  // `keep` owns the state while the draft is built from the raw pointer.
  if (keep) initial = keep.get();
  draft_ = QuestionFilterDraft(initial);
  emit chipsChanged();
}

void QuestionFilterState::selectOrder(int position) {
  draft_.selectOrder(position);
  emit chipsChanged();
}

void QuestionFilterState::selectResolve(int position) {
  draft_.selectResolve(position);
  emit chipsChanged();
}

void QuestionFilterState::reset() {
  draft_.reset();
  emit chipsChanged();
}

void QuestionFilterState::confirm() {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  const bl::QuestionListKey key{channelId_.toStdString(), QuestionListType(std::clamp(listType_, 0, 2))};
  // Only a list someone shows: "OK" must not start loading one.
  if (!root->exists(bl::questionListProvider(key))) return;
  const auto [resolve, order] = draft_.applied();
  // The two values are copied into the closure, which outlives this call while the reload runs.
  runOnQuestionList(key,
                    [resolve = resolve, order = order](bl::QuestionList& l) { return l.updateOrder(resolve, order); });
}

}  // namespace korvella::qa
