/*
 * Drives community creation in two forms: a wizard model that steps through pages inside one
 * dialog, and a route step that serves a single page reached by its own route. The wizard stores
 * what a step yields and then calls move(), which changes step and page index and notifies once.
 * The route step instead reads its values from the router's configuration by page key and leads on
 * by routing. Both turn the template pair and the size into one id through templateIdFor, so they
 * agree on the result.
 */
#include "app/pages/create_community/src/create_community_wizard.h"

#include <initializer_list>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/page_kind.h"
#include "extensions/src/detached_task.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::pages {

const std::array<TemplateRow, 5>& templateRows() {
  static const std::array<TemplateRow, 5> rows{{{"Self created.svg", "1", "6"},
                                                {"Game.svg", "2", "7"},
                                                {"Campus live.svg", "3", "8"},
                                                {"Friend.svg", "4", "9"},
                                                {"Artists and Creators.svg", "5", "10"}}};
  return rows;
}

QString templateIdFor(const QString& firstId, const QString& secondId, CommunitySize size) {
  // For the "Game.svg" row with the pair "2" and "7", club gives "2", while friend community and
  // skip both give "7".
  return size == CommunitySize::club ? firstId : secondId;
}

int CreateCommunityWizardModel::heightOf(Step step) {
  switch (step) {
    case templateSelection:
      return 590;
    case communitySizeSelection:
      return 404;
    case joinCommunity:
      return 386;
    case createYourOwnCommunity:
      return 492;
    case invite:
      return 700;
  }
  // Reached only by a value outside the enum; it falls back to the first step's height.
  return 590;
}

// Built from the stored values rather than the step alone, so pages ahead stay in the pager after
// going back. Choosing a template and returning still gives "template", "size" with index 0, which
// leaves the size page in place while the pager slides away from it.
QStringList CreateCommunityWizardModel::pages() const {
  QStringList out{QStringLiteral("template")};
  // Join takes the size page's slot at index 1, even when a template was chosen earlier.
  if (step_ == joinCommunity)
    out << QStringLiteral("join");
  else if (!firstId_.isEmpty())
    out << QStringLiteral("size");
  if (!templateId_.isEmpty()) out << QStringLiteral("create");
  if (!communityId_.isEmpty()) out << QStringLiteral("invite");
  return out;
}

// Callers store their values first: the single `changed` signal covers every notifying property,
// so anything set after this call would go unnoticed by QML.
void CreateCommunityWizardModel::move(Step to, int pageDelta) {
  step_ = to;
  pageIndex_ = std::max(0, pageIndex_ + pageDelta);
  emit changed();
}

void CreateCommunityWizardModel::selectTemplate(int row) {
  // The step check drops a repeated click: after the first one the step has moved on, and the page
  // index would otherwise advance twice.
  if (step_ != templateSelection || row < 0 || row >= int(templateRows().size())) return;
  firstId_ = QString::fromLatin1(templateRows()[size_t(row)].firstId);
  secondId_ = QString::fromLatin1(templateRows()[size_t(row)].secondId);
  move(communitySizeSelection, 1);
}

void CreateCommunityWizardModel::joinCommunityStep() {
  if (step_ != templateSelection) return;
  move(joinCommunity, 1);
}

void CreateCommunityWizardModel::chooseSize(int size) {
  // The range is checked before the cast, so only the three named sizes reach templateIdFor.
  if (step_ != communitySizeSelection || size < 0 || size > 2) return;
  templateId_ = templateIdFor(firstId_, secondId_, CommunitySize(size));
  move(createYourOwnCommunity, 1);
}

void CreateCommunityWizardModel::back() {
  // The first step and the invitation have no way back, so the call does nothing there. In
  // particular, a finished creation cannot be stepped back into.
  if (step_ == communitySizeSelection || step_ == joinCommunity)
    move(templateSelection, -1);
  else if (step_ == createYourOwnCommunity)
    move(communitySizeSelection, -1);
}

void CreateCommunityWizardModel::created(const QString& communityId, const QString& welcomeChannelId) {
  // A creation that ends after the user has gone back is ignored here, as the step no longer
  // matches.
  if (step_ != createYourOwnCommunity || communityId.isEmpty()) return;
  communityId_ = communityId;
  welcomeChannelId_ = welcomeChannelId;
  move(invite, 1);
}

void CreateCommunityWizardModel::openCreateStep(int templateId) const {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  routes::CreateYouOwnCommunityRoute create;
  create.templateId = QString::number(templateId);
  router->pushLocation(create.location(), create.extraValue());
}

bool CreateCommunityWizardModel::mobileBrowser() const { return router::platform().mobileBrowser; }

void CreateCommunityWizardModel::routeTemplateChosen(int row) const {
  router::Router* router = utils::rootRouter();
  if (!router || row < 0 || row >= int(templateRows().size())) return;
  routes::CreateCommunityWizardRoute::onTemplateChosen(*router,
                                                       QString::fromLatin1(templateRows()[size_t(row)].firstId),
                                                       QString::fromLatin1(templateRows()[size_t(row)].secondId));
}

void CreateCommunityWizardModel::routeJoin() const {
  if (router::Router* router = utils::rootRouter()) routes::CreateCommunityWizardRoute::onJoin(*router);
}

void CreateCommunityWizardModel::openPreview() const {
  routes::PreviewTemplateCommunityRoute preview;
  if (router::Router* router = utils::rootRouter()) router->pushLocation(preview.location(), preview.extraValue());
}

void CreateCommunityRouteStep::setPageKey(const QString& key) {
  // The route is looked up once per key; setting the same key again does not read the
  // configuration anew.
  if (key == pageKey_) return;
  pageKey_ = key;
  routed_ = false;
  // Cleared first, because each route type fills only its own fields and values from the previous
  // key would otherwise remain.
  for (QString* value : {&firstId_, &secondId_, &templateId_, &communityId_, &channelId_}) value->clear();
  if (router::Router* router = utils::rootRouter())
    for (const auto& entry : router->configuration()) {
      if (entry.pageKey != key) continue;
      const std::any& route = entry.match.route;
      // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
      // route types can be tried in turn. Any other route, such as the wizard's own, leaves
      // `routed_` false.
      if (const auto* size = std::any_cast<routes::CommunitySizeRoute>(&route)) {
        routed_ = true;
        firstId_ = size->fTemplate;
        secondId_ = size->cTemplate;
      } else if (const auto* create = std::any_cast<routes::CreateYouOwnCommunityRoute>(&route)) {
        routed_ = true;
        templateId_ = create->templateId.value_or(QString());
      } else if (const auto* invite = std::any_cast<routes::InitializeInvitationPageRoute>(&route)) {
        routed_ = true;
        communityId_ = QString::fromStdString(invite->extra.communityId);
        channelId_ = invite->channelId.value_or(QString());
      }
    }
  emit changed();
}

void CreateCommunityRouteStep::chooseSize(int size) const {
  router::Router* router = utils::rootRouter();
  // Without a matching route the pair is empty, so the choice is left to the dialog.
  if (!router || !routed_ || size < 0 || size > int(CommunitySize::skip)) return;
  routes::CommunitySizeRoute::onSizeChosen(*router, templateIdFor(firstId_, secondId_, CommunitySize(size)));
}

void CreateCommunityRouteStep::finish() const {
  provider::Container* container = provider::Container::root();
  if (!routed_ || !container) return;
  // The home tab is selected before the channel starts to open; the opening runs detached, so this
  // returns without waiting for it.
  app::desktop::HomeIndexWindow::instance()->setSelectedTab(0);
  runDetached(opening::openChannel(channelId_.toStdString(), *container));
}

}  // namespace korvella::pages
