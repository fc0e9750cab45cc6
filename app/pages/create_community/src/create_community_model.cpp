/*
 * Runs the create step: it turns the form's name and icon into a request, creates the community
 * and reports the result. create() raises the busy flag and hands over to a coroutine that
 * processes the form's resources, builds the body, calls the communities notifier and then signals
 * the view. The coroutine can outlive the model, so it holds it through a QPointer and tests that
 * after waiting.
 */
#include "app/pages/create_community/src/create_community_model.h"

#include <QtCore/QPointer>

#include <qcoro/qcorotask.h>

#include "app/extension/form_resources.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/routes/src/route_pages.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/downloads.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/quest/quest_utils.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::pages {

namespace {

// The signed-in user's display name as the held user record has it; empty until the record is there.
QString signedInName() {
  const std::string id = bl::loggedInUserId();
  // Without a container, a signed-in id or a loaded record this falls through to the empty name.
  if (auto* c = provider::Container::root(); c && !id.empty())
    if (const bl::UserState& user = c->read(bl::userProvider(id)); user) return bl::displayName(*user);
  return QString();
}

}  // namespace

// Worked out once, so a user record that arrives later does not change the suggested name of an
// existing model.
CreateCommunityModel::CreateCommunityModel(QObject* parent)
    : QObject(parent), defaultName_(l10n::tr().createCommunityDefaultName(signedInName())) {}

QString CreateCommunityModel::guidelineUrl() const {
  return routes::productWebSite() + QStringLiteral("/docs/guidelines");
}

void CreateCommunityModel::openGuideline() const {
  [](QString url) -> QCoro::Task<> {
    try {
      co_await utils::launchURL(url);
    } catch (const std::exception& e) {
      log::info(std::string("Failed to open the guideline: ") + e.what());
    }
  }(guidelineUrl());
}

void CreateCommunityModel::closeToHome() const {
  if (router::Router* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
}

void CreateCommunityModel::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

void CreateCommunityModel::create(const QString& name, const QVariant& icon) {
  provider::Container* container = provider::Container::root();
  // The flag is raised before the coroutine starts, so a second press during the upload or the
  // request ends here.
  if (busy_ || !container) return;
  setBusy(true);
  // An unset icon becomes an empty string, so the key is in the form values either way.
  extension::FormValues values{{QStringLiteral("name"), name},
                               {QStringLiteral("icon"), icon.isValid() ? icon : QVariant(QString())}};
  [](QPointer<CreateCommunityModel> self, provider::Container* c, extension::FormValues values,
     QString templateId) -> QCoro::Task<> {
    std::optional<models::CommunityStruct> made;
    try {
      // This has to finish before the body is built, since the loop below flattens each value to a
      // string. A failure ends the attempt here, before any community is requested.
      values = co_await extension::processFormResources(std::move(values), {});
    } catch (const std::exception& e) {
      // The form keeps its values; the user sees why and may press again.
      utils::showToast(utils::SignInToast::error, QString::fromUtf8(e.what()));
      if (self) self->setBusy(false);
      co_return;
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) body[key.toStdString()] = value.toString().toStdString();
    body["template_id"] =
        templateId.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(templateId.toStdString());
    try {
      made = co_await c->notifier(bl::communitiesProvider).userCreate(std::move(body));
    } catch (const std::exception& e) {
      // `made` stays empty after a failure, which is what the steps below test; busy is still
      // cleared so the user can try again.
      log::info(std::string("Failed to create the community: ") + e.what());
    }
    // Comes before the check on `self`: the community exists by now, so its guide is added even if
    // the dialog was closed meanwhile.
    if (made) bl::QuestUtils::addCommunityGuide(made->communityId);
    if (!self) co_return;
    // Cleared before `created` is emitted, so handlers already see the model idle.
    self->setBusy(false);
    if (!made) co_return;
    utils::showToast(utils::SignInToast::success, l10n::tr().createCommunitySuccess());
    emit self->created(QString::fromStdString(made->communityId),
                       QString::fromStdString(made->welcomeChannel.value_or(std::string())));
    // `self` is tested again because a handler of `created` may have destroyed the model.
    if (router::Router* router = utils::rootRouter(); router && self && self->opensInvitation_)
      routes::CreateYouOwnCommunityRoute::onCommunityCreated(*router, *made);
  }(QPointer<CreateCommunityModel>(this), container, std::move(values), templateId_);
}

}  // namespace korvella::pages
