// The storage of persisted notifier state (rows in the signed-in user's
// database) and two small persisted notifiers: the service-wide common
// settings and the experimental switches of the debug page.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data_access_layer/src/models/common_settings.h"
#include "provider/src/async.h"
#include "provider/src/persistence.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using StoragePtr = std::shared_ptr<provider::StateStorage>;

// The storage object; its creation starts the purge of expired rows.
extern const provider::FutureProvider<StoragePtr> storageProvider;
// Watches storageProvider; null while it is not there yet.
StoragePtr watchStorage(provider::Ref& ref);

// Settings fetched at start: the empty record, then the stored one, then the fetched one.
class CommonSetting : public provider::Notifier<models::CommonSettingsInfo> {
 public:
  using State = models::CommonSettingsInfo;
  State build(provider::Ref& ref) override;
};
extern const provider::NotifierProvider<CommonSetting> commonSettingProvider;

enum class ExperimentalFeature { debugDock, highlightMentionMe };
std::string_view experimentalFeatureName(ExperimentalFeature f);

using FeatureSwitches = std::map<std::string, bool>;
class ExperimentalFeatures : public provider::Notifier<FeatureSwitches> {
 public:
  using State = FeatureSwitches;
  State build(provider::Ref& ref) override;
  void toggle(ExperimentalFeature feature, bool on);
  bool isOn(ExperimentalFeature feature) const;
};
extern const provider::NotifierProvider<ExperimentalFeatures> experimentalFeaturesProvider;

}  // namespace korvella::bl
