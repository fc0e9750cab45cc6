#include "app/pages/home/src/visitor_mode.h"

#include <QtCore/QPointer>

#include <exception>
#include <optional>

#include "app/routes/src/home_route_selection.h"
#include "app/utils/opening/join_community.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/button/pending.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::home {

namespace {

using bl::CommunityAndChannel;

std::optional<QString> visitedCommunityId() {
  const auto& id = bl::visitorCommunityAndChannel().value().communityId;
  if (!id || id->trimmed().isEmpty()) return std::nullopt;
  return id;
}

const models::CommunityStruct* held(const std::string& communityId) {
  auto* root = provider::Container::root();
  return root ? root->read(bl::communitiesProvider).find(communityId) : nullptr;
}

// The preview being loaded: one load per community at a time.
std::string& loadingPreview() {
  static std::string id;
  return id;
}

}  // namespace

QCoro::Task<> openLandscapeVisitorCommunity(std::string communityId) {
  const CommunityAndChannel wanted{std::nullopt, QString::fromStdString(communityId)};
  if (!(bl::visitorCommunityAndChannel().value() == wanted)) bl::visitorCommunityAndChannel().setValue(wanted);
  if (loadingPreview() == communityId) co_return;
  loadingPreview() = communityId;
  try {
    auto* root = provider::Container::root();
    if (!root) throw std::runtime_error("no provider container");
    // The user may have left the preview while the answer was on its way: then nothing is kept.
    std::function<bool()> stillVisiting = [wanted] {
      return bl::visitorCommunityAndChannel().value().communityId == wanted.communityId;
    };
    const auto community =
        co_await root->notifier(bl::communitiesProvider).addCommunity(communityId, std::move(stillVisiting));
    if (loadingPreview() == communityId) loadingPreview().clear();
    if (!community) throw std::runtime_error("the answer has no community");
    if (!held(communityId)) co_return;
    const auto channel = bl::resolveInitialVisitorChannelId(
        *community, [root](const std::string& id) { return root->read(bl::channelPublicProvider(id)); });
    if (channel) bl::visitorCommunityAndChannel().setValue({QString::fromStdString(*channel), wanted.communityId});
  } catch (const std::exception& e) {
    if (loadingPreview() == communityId) loadingPreview().clear();
    log::error(std::string("open landscape visitor community error: ") + e.what());
    if (bl::visitorCommunityAndChannel().value().communityId == wanted.communityId) bl::visitorCommunityAndChannel().setValue({});
  }
}

void closeVisitorCommunity() {
  const auto id = visitedCommunityId();
  log::info("visitor close: " + (id ? id->toStdString() : std::string()));
  if (auto* root = provider::Container::root(); root && id) {
    const std::string key = id->toStdString();
    if (held(key)) {
      root->notifier(bl::communityProvider(bl::CommunityKey{key})).clearVisitorData();
      root->notifier(bl::communitiesProvider).remove(key);
    }
  }
  bl::visitorCommunityAndChannel().setValue({});
}

void exitLandscapeVisitorMode() {
  closeVisitorCommunity();
  routes::homePageControllerIsVisitor().setValue(false);
  auto* router = utils::rootRouter();
  if (!router) return;
  // A preview opened in place of the home page has nothing under it: back to the home location then.
  if (router->canPop())
    router->pop();
  else
    router->go(QStringLiteral("/"));
}

struct VisitorController::Links {
  provider::ObservableValue<CommunityAndChannel>::ListenerId pair = 0;
  provider::ObservableValue<bool>::ListenerId flag = 0;
  std::optional<provider::Subscription> communities;
  QString loading;  // the community whose fetch this controller started
};

VisitorController::VisitorController(QObject* parent) : QObject(parent), links_(std::make_unique<Links>()) {
  links_->pair = bl::visitorCommunityAndChannel().addListener([this] { update(); });
  links_->flag = routes::homePageControllerIsVisitor().addListener([this] { update(); });
  if (auto* root = provider::Container::root())
    links_->communities = root->listen(bl::communitiesProvider, [this](const auto*, const auto&) { emit changed(); });
  update();
}

VisitorController::~VisitorController() {
  bl::visitorCommunityAndChannel().removeListener(links_->pair);
  routes::homePageControllerIsVisitor().removeListener(links_->flag);
}

bool VisitorController::active() const { return visitedCommunityId().has_value(); }
QString VisitorController::communityId() const { return active() ? *visitedCommunityId() : QString(); }
QString VisitorController::channelId() const {
  return active() ? bl::visitorCommunityAndChannel().value().channelId.value_or(QString()) : QString();
}
QString VisitorController::name() const {
  const auto* c = active() ? held(communityId().toStdString()) : nullptr;
  return c ? QString::fromStdString(c->name) : QString();
}
QString VisitorController::icon() const {
  const auto* c = active() ? held(communityId().toStdString()) : nullptr;
  return c ? QString::fromStdString(c->icon) : QString();
}

void VisitorController::update() {
  // A preview location names the community; load it once when the state does not hold it yet.
  if (active() && !held(communityId().toStdString()) && links_->loading != communityId()) {
    links_->loading = communityId();
    openLandscapeVisitorCommunity(communityId().toStdString());
  }
  if (!active()) links_->loading.clear();
  emit changed();
}

design::Pending* VisitorController::join() {
  const QString id = communityId();
  if (id.isEmpty()) return nullptr;
  return design::Pending::fromTask(opening::joinVisitedCommunity(id.toStdString()), this);
}

void VisitorController::exit() { exitLandscapeVisitorMode(); }

void VisitorController::reopenChannel() {
  const QString channel = channelId();
  if (channel.trimmed().isEmpty()) return;
  bl::visitorCommunityAndChannel().setValue({channel, communityId()});
}

}  // namespace korvella::home
