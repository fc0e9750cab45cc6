/*
 * Copies one community's record into values a QML form can start from, and sends edits, a picked
 * picture and page changes the other way. Setting the id snapshots the text channels, then
 * subscribes to the record; each change clears the copied values and reads them all again, so
 * edits reach them only through the record. Saving, picking and disbanding run as detached
 * coroutines that outlive the call. They hold the form through a QPointer and must test it after a
 * co_await before touching it. The found flag guards actions that need a loaded record, and the
 * busy flag keeps saves from overlapping.
 */
#include "app/pages/community/overview/community_overview_form.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <nlohmann/json.hpp>

#include "app/components/format/src/format_widgets.h"
#include "app/mixins/community_mixins.h"
#include "app/pages/community/overview/overview_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/image_cropping.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/route_stack.h"
#include "router/src/router.h"

namespace korvella::app::community_overview {

namespace {

// Keeps a value's JSON type: a bool stays a bool and a number is sent as an integer, so flags that
// QML holds as the double 68.0 go out as 68. An invalid variant, such as an unset welcome_channel,
// becomes null rather than an empty string.
nlohmann::ordered_json toJson(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return v.toLongLong();
    default:
      if (v.isNull()) return nullptr;
      return v.toString().toStdString();
  }
}

}  // namespace

CommunityOverviewForm::CommunityOverviewForm(QObject* parent) : QObject(parent) {}

CommunityOverviewForm::~CommunityOverviewForm() { *alive_ = false; }

void CommunityOverviewForm::setCommunityId(const QString& id) {
  // Setting the same id again neither takes a new channel snapshot nor emits a signal.
  if (id == communityId_) return;
  communityId_ = id;
  // Comes before the record is read, so a handler that needs record values should wait for
  // changed().
  emit communityIdChanged();
  textChannels_.clear();
  if (provider::Container* c = provider::Container::root(); c && !id.isEmpty()) {
    // Taken once: channels made later show when the page opens again.
    for (const auto& [channelId, channel] : c->read(bl::channelsProvider)) {
      // Entries can be null, so that test must come before the fields are read.
      if (!channel || channel->communityId != id.toStdString() || channel->type != models::ChannelType::text) continue;
      textChannels_ << QVariantMap{{QStringLiteral("title"), QString::fromStdString(channel->name)},
                                   {QStringLiteral("value"), QString::fromStdString(channelId)}};
    }
  }
  // Runs after the snapshot is filled, so the changed() it leads to finds the new choices in
  // place.
  watch();
}

void CommunityOverviewForm::openLocation() {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  const QUrl url(router->currentLocation());
  // A location without this query item gives an empty id, which empties the form.
  setCommunityId(QUrlQuery(url).queryItemValue(QStringLiteral("community-id"), QUrl::FullyDecoded));
}

void CommunityOverviewForm::watch() {
  // Dropped first, so that an empty id or a missing container leaves no subscription to the
  // previous community.
  subscription_ = {};
  if (provider::Container* c = provider::Container::root(); c && !communityId_.isEmpty())
    subscription_ = c->listen(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}),
                              [this](const auto*, const auto&) { rebuild(); });
  // Fills the values at once instead of waiting for the record's next change.
  rebuild();
}

void CommunityOverviewForm::rebuild() {
  // Kept before the reset below, to tell a rename from a first load.
  const bool wasFound = found_;
  const QString previousName = name_;
  // Everything returns to its default first, so a missing record never leaves old values showing.
  found_ = verified_ = owner_ = false;
  name_.clear();
  icon_.clear();
  pendingName_.clear();
  bannerImage_.clear();
  flags_ = 0;
  initial_.clear();
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty()) {
    if (const auto& record = c->read(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}))) {
      found_ = true;
      verified_ = bl::community_ext::officialVerified(*record);
      // An empty owner id is ruled out, as it would equal an empty user id.
      owner_ = !record->ownerId.empty() && record->ownerId == bl::loggedInUserId();
      name_ = QString::fromStdString(record->name);
      icon_ = QString::fromStdString(record->icon);
      pendingName_ = QString::fromStdString(record->newCommunityName.value_or(""));
      bannerImage_ = QString::fromStdString(record->bannerImage.value_or(""));
      flags_ = record->flags.value_or(0);
      // The keys are the field names that save() sends, so a form can compare its fields with
      // these and pass the difference as the patch.
      initial_ = {{QStringLiteral("name"), name_},
                  {QStringLiteral("description"), QString::fromStdString(record->description)},
                  {QStringLiteral("welcome_channel"),
                   record->welcomeChannel ? QVariant(QString::fromStdString(*record->welcomeChannel)) : QVariant()},
                  {QStringLiteral("send_random_welcome_msg"), record->sendRandomWelcomeMsg}};
    }
  }
  emit changed();
  // Needs a record both before and after: a first load from nothing to "Old" stays silent, a later
  // "Old" to "New" emits.
  if (wasFound && found_ && previousName != name_) emit nameArrived();
}

QString CommunityOverviewForm::nameError(const QString& name) const { return community_overview::nameError(name); }

bool CommunityOverviewForm::needsReview(const QVariantMap& patch) const {
  // verified_ is true only while a record is found, so without one the answer is false whatever
  // the patch holds.
  return needsNameReview(verified_, patch, found_ ? std::optional(name_.toStdString()) : std::nullopt);
}

QVariantList CommunityOverviewForm::welcomeChoices() const { return textChannels_; }

QString CommunityOverviewForm::channelName(const QString& channelId) const {
  provider::Container* c = provider::Container::root();
  if (!c || channelId.isEmpty()) return {};
  // Reads the live channels, not the snapshot, so a channel made or renamed since the page opened
  // gets its present name. The lookup gives a pointer to a nullable channel, hence the two tests
  // below.
  const auto* channel = c->read(bl::channelsProvider).find(channelId.toStdString());
  return channel && *channel ? QString::fromStdString((*channel)->name) : QString();
}

void CommunityOverviewForm::setBusy(bool on) {
  if (busy_ == on) return;
  busy_ = on;
  emit busyChanged();
}

void CommunityOverviewForm::pickPicture(bool banner) {
  // The values are parameters, not captures: a coroutine copies its parameters into its own frame,
  // while captures would be gone with the temporary lambda.
  korvella::runDetached([](QPointer<CommunityOverviewForm> self, bool banner) -> QCoro::Task<> {
    const auto ratio = banner ? permissions::kCropAspectRatioPresetBanner : permissions::CropAspectRatio{1, 1};
    auto picked = co_await permissions::pickAndCropFile(ratio);
    // Without a result the earlier pick stays as it was.
    if (!picked || !self) co_return;
    self->picked_ = picked->path;
    emit self->pickedChanged();
  }(this, banner));
}

void CommunityOverviewForm::save(const QVariantMap& patch, bool banner) {
  if (busy_ || !found_) return;
  // Set before the coroutine starts, so a second click is turned away by the guard above.
  setBusy(true);
  nlohmann::ordered_json changes = nlohmann::ordered_json::object();
  // Picture fields are left out because the patch may hold a local path. From flags 64 and
  // banner_image "/tmp/b.png" only flags is copied here; banner_image is added later with the
  // uploaded address.
  for (auto it = patch.cbegin(); it != patch.cend(); ++it)
    if (it.key() != QLatin1String("icon") && it.key() != QLatin1String("banner_image"))
      changes[it.key().toStdString()] = toJson(it.value());
  // The id, the changes and the picked path are copied now, so a new pick or another community
  // during the save does not alter it.
  korvella::runDetached([](QPointer<CommunityOverviewForm> self, std::string id, nlohmann::ordered_json changes,
                           QString picked, bool banner) -> QCoro::Task<> {
    try {
      // The upload goes first because the update carries its address. If it throws, no field is
      // sent.
      if (!picked.isEmpty()) {
        bl::PickedFile file;
        file.path = picked;
        const QUrl url =
            co_await bl::FileUploader::uploadXFile(std::move(file), banner ? bl::UploadPath::banner : bl::UploadPath::icon);
        changes[banner ? "banner_image" : "icon"] = url.toString().toStdString();
      }
      // With no changes the request is skipped, yet the save still ends as a success.
      if (!changes.empty()) {
        provider::Container* c = provider::Container::root();
        if (!c) co_return;
        co_await c->notifier(bl::communityProvider(bl::CommunityKey{id})).userUpdateCommunity(std::move(changes));
      }
      // Shown before the form is tested, so the user hears of the success even after leaving the
      // page.
      if (auto& toast = bl::successToastFunc()) toast(l10n::tr().coSaved());
      if (!self) co_return;
      // Cleared before saved() is emitted, so a handler may start another save. Clearing the pick
      // keeps the next save from uploading it again.
      self->setBusy(false);
      self->clearPicked();
      emit self->saved();
    } catch (const dal::HttpBusinessError& e) {
      // The pick is kept after a failure, so a retry uploads the picture again.
      if (!self) co_return;
      self->setBusy(false);
      emit self->refused(e.code);
    } catch (const std::exception& e) {
      // Other failures are only logged and the form is unlocked; neither saved() nor refused()
      // follows.
      log::warning(std::string("community settings not saved: ") + e.what());
      if (self) self->setBusy(false);
    }
  }(this, communityId_.toStdString(), std::move(changes), picked_, banner));
}

void CommunityOverviewForm::clearPicked() {
  if (picked_.isEmpty()) return;
  picked_.clear();
  emit pickedChanged();
}

void CommunityOverviewForm::copyId() const {
  if (found_) components::CopyText::copy(communityId_);
}

void CommunityOverviewForm::openBanner() const {
  if (router::Router* r = utils::rootRouter(); r && found_) {
    const routes::CommunityBannerSettingsPageRoute route{communityId_};
    r->pushLocation(route.location(), route.extraValue());
  }
}

void CommunityOverviewForm::openTransfer() const {
  router::Router* r = utils::rootRouter();
  if (!r || !found_) return;
  // The callback captures nothing and looks the router up when it runs, so it does not depend on
  // this form still existing.
  const routes::CommunityTransferPageRoute route{communityId_, [] {
                                                   if (router::Router* home = utils::rootRouter())
                                                     routes::HomeRoute{}.go(*home);
                                                 }};
  r->pushLocation(route.location(), route.extraValue());
}

void CommunityOverviewForm::openWizardStep(int step) const {
  router::Router* r = utils::rootRouter();
  if (!r || communityId_.isEmpty()) return;
  // Generic because each step's route is a type of its own. A step outside 1 to 3 does nothing.
  auto push = [r](const auto& route) { r->pushLocation(route.location(), route.extraValue()); };
  if (step == 1) push(routes::TissueTransformationOnePageRoute{communityId_});
  else if (step == 2) push(routes::TissueTransformationTwoPageRoute{communityId_});
  else if (step == 3) push(routes::TissueTransformationThreePageRoute{communityId_});
}

void CommunityOverviewForm::closeWizard() const {
  if (router::Router* r = utils::rootRouter())
    router::popUntil(*r, [](const router::RouteMatch& m) {
      // Pages are popped while their location has this prefix, so the wizard closes from any step
      // without counting its pages.
      return !m.state.matchedLocation.startsWith(QLatin1String("/tissue-transformation"));
    });
}

void CommunityOverviewForm::disband() {
  provider::Container* c = provider::Container::root();
  if (!c || !found_) return;
  korvella::runDetached([](QPointer<CommunityOverviewForm> self, provider::Container* c, std::string id) -> QCoro::Task<> {
    try {
      co_await mixins::CommunityMixin::disbandCommunity(*c, id, self.data(), [] {
        if (router::Router* home = utils::rootRouter()) routes::HomeRoute{}.go(*home);
      });
    } catch (const std::exception& e) {
      log::warning(std::string("community not disbanded: ") + e.what());
      // Leaves before the signal, so disbanded() is not emitted after a failure.
      co_return;
    }
    // The form may have been destroyed while the call was awaited.
    if (self) emit self->disbanded();
  }(this, c, communityId_.toStdString()));
}

QVariantMap CommunityOverviewForm::bannerPatch(double initialFlags, double flags) const {
  // QML numbers are doubles, which hold whole numbers exactly up to 2^53; the casts return them to
  // integers for the bit rules.
  return community_overview::bannerPatch(int64_t(initialFlags), int64_t(flags), picked_);
}

double CommunityOverviewForm::bannerFlags(double flags, bool custom) const {
  // Only computes the new value: 64 with a custom banner gives 68. Nothing is stored until save().
  return double(community_overview::bannerFlags(int64_t(flags), custom));
}

}  // namespace korvella::app::community_overview
