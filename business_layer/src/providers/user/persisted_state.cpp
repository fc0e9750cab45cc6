/*
 * Keeps two notifier states as JSON rows through one shared storage provider. Each build registers
 * its persistence and returns an empty state, which a stored row or a later change replaces. The
 * common settings also start a detached request whose answer overwrites the state, while the
 * switches change through toggle. Both builds watch the storage, so one that ran before it was
 * ready is repeated when it arrives.
 */
#include "business_layer/src/providers/user/persisted_state.h"

#include "boxes/src/provider_json_storage.h"
#include "data_access_layer/src/api/common_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {
constexpr const char* kCommonSettingKey = "CommonSetting";
constexpr const char* kExperimentalKey = "experimental_features";

QCoro::Task<StoragePtr> buildStorage(provider::Ref&) { co_return boxes::createProviderJsonStorage(); }

QCoro::Task<> fetchCommonSettings(provider::MountedToken token, std::function<void(models::CommonSettingsInfo)> apply) {
  const api::CommonApi api(dal::dio());
  models::CommonSettingsInfo info = co_await dal::maybeError(api.getCommonSettingsInfo());
  // The notifier may have gone during the request. The token is tested after the wait because
  // apply captures the notifier itself.
  if (token) apply(std::move(info));
}

// Fire-and-forget: failures end in the log, the state stays as it was.
QCoro::Task<> fetchDetached(provider::MountedToken token, std::function<void(models::CommonSettingsInfo)> apply) {
  try {
    co_await fetchCommonSettings(std::move(token), std::move(apply));
  } catch (const std::exception& e) {
    log::error(std::string("Failed to fetch the common settings: ") + e.what());
  }
}
}  // namespace

const provider::FutureProvider<StoragePtr> storageProvider{"storageProvider", buildStorage};

StoragePtr watchStorage(provider::Ref& ref) {
  const auto& storage = ref.watch(storageProvider);
  return storage.valueOrNull().value_or(nullptr);
}

const provider::NotifierProvider<CommonSetting> commonSettingProvider{"commonSettingProvider"};

CommonSetting::State CommonSetting::build(provider::Ref& ref) {
  // Registered before the request starts, so its answer finds persistence in place. The 172800
  // seconds are two days.
  provider::persist(
      ref, commonSettingProvider, watchStorage(ref), kCommonSettingKey,
      [](const std::string& json) { return models::CommonSettingsInfo::fromJson(nlohmann::ordered_json::parse(json)); },
      [](const State& s) { return s.toJson().dump(); },
      provider::PersistOptions{std::string("v2"), std::chrono::seconds(172800)});
  fetchDetached(ref.mounted(), [this](models::CommonSettingsInfo info) { setState(std::move(info)); });
  return State{};
}

std::string_view experimentalFeatureName(ExperimentalFeature f) {
  return f == ExperimentalFeature::debugDock ? "debugDock" : "highlightMentionMe";
}

const provider::NotifierProvider<ExperimentalFeatures> experimentalFeaturesProvider{"experimentalFeaturesProvider"};

ExperimentalFeatures::State ExperimentalFeatures::build(provider::Ref& ref) {
  provider::persist(
      ref, experimentalFeaturesProvider, watchStorage(ref), kExperimentalKey,
      [](const std::string& json) {
        FeatureSwitches out;
        const auto parsed = nlohmann::ordered_json::parse(json);
        // Entries that are not booleans are skipped and do not fail the row: {"debugDock": true,
        // "x": 1} gives one switch.
        for (const auto& [name, value] : parsed.items())
          if (value.is_boolean()) out[name] = value.get<bool>();
        return out;
      },
      [](const State& s) {
        // Starts as an object so that an empty map is written as {} and not as null.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& [name, value] : s) j[name] = value;
        return j.dump();
      });
  return State{};
}

void ExperimentalFeatures::toggle(ExperimentalFeature feature, bool on) {
  // Changes a copy and publishes it whole through setState; the other switches keep their values.
  FeatureSwitches next = state();
  next[std::string(experimentalFeatureName(feature))] = on;
  setState(std::move(next));
}

bool ExperimentalFeatures::isOn(ExperimentalFeature feature) const {
  // A switch that was never set has no entry and counts as off; the lookup adds none.
  const auto it = state().find(std::string(experimentalFeatureName(feature)));
  return it != state().end() && it->second;
}

}  // namespace korvella::bl
