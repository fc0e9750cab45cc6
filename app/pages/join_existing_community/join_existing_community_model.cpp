/*
 * Turns the join dialog's actions into navigation on the root router, which is looked up anew for
 * each action. A join is a detached coroutine bracketed by setBusy(true) and setBusy(false), and
 * the busy flag keeps a second one from starting. With no root router set, the actions do nothing.
 */
#include "app/pages/join_existing_community/join_existing_community_model.h"

#include <QtCore/QPointer>

#include <qcoro/qcorotask.h>

#include "app/mixins/invitation_mixin.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/http/env.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::pages {

QString JoinExistingCommunityModel::sampleLink() const {
  return dal::hostConfig().tables[size_t(dal::Env::prod)].inviteHost + QLatin1Char('/') + sampleCode();
}

QString JoinExistingCommunityModel::validate(const QString& text) const {
  if (!text.isEmpty()) return QString();
  return l10n::tr().invitationPleaseEnter(l10n::tr().invitationLinkOrCode());
}

void JoinExistingCommunityModel::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

void JoinExistingCommunityModel::join(const QString& text) {
  router::Router* router = utils::rootRouter();
  provider::Container* container = provider::Container::root();
  if (busy_ || !router || !container || !validate(text).isEmpty()) return;
  setBusy(true);
  QPointer<JoinExistingCommunityModel> self(this);
  // The lambda captures nothing: its closure is gone once this statement ends, while the coroutine
  // runs on with its own copies of the parameters. The model may be deleted during the lookup, so
  // the QPointer is tested before the busy flag is cleared.
  [](QPointer<JoinExistingCommunityModel> self, provider::Container* container, router::Router* router,
     QString text) -> QCoro::Task<> {
    co_await mixins::joinWithInviteText(*container, *router, text, [self] { return !self.isNull(); });
    if (self) self->setBusy(false);
  }(self, container, router, text);
}

void JoinExistingCommunityModel::createCommunity() {
  if (router::Router* router = utils::rootRouter()) routes::CreateCommunityWizardRoute{}.replace(*router);
}

void JoinExistingCommunityModel::close() {
  if (router::Router* router = utils::rootRouter()) router->pop();
}

}  // namespace korvella::pages
