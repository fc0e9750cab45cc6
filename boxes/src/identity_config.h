// Configuration of the identity and object-storage client: a JSON document
// built into the application (format version "1.2"), parsed once per process
// and kept for the object-storage client.
//
// Guests (unauthenticated identities) may only read: the built-in document
// gives them "get" alone, and the client never relies on a guest being able
// to write or list; uploads are made by the storage client with signed requests.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::identity {

// The deployment's values; the defaults are the built-in ones.
struct IdentitySettings {
  std::string region = "ap-south-1";
  std::string userPoolSuffix = "Rm4PqZw8K";
  std::string userPoolClientId = "9vtk2hw5mz7rd3xbq0ylse8nac";
  std::string identityPoolUuid = "6c1f2a9e-3d70-4b58-9e2c-15fa7b0d3c84";
  std::string bucketName = "korvella-files-prod";
  std::string bucketClientName = "korvellaFiles";
};
IdentitySettings& identitySettings();

// The built-in configuration document.
Json identityConfigurationDocument(const IdentitySettings& settings = identitySettings());

struct PathRule {
  std::set<std::string> authenticated;
  std::set<std::string> guest;
};

struct StorageBucket {
  std::string name;
  std::string bucketName;
  std::string region;
  std::map<std::string, PathRule> paths;  // "images/*" -> rights
};

struct IdentityConfig {
  std::string version;
  std::string authRegion;
  std::string userPoolId;
  std::string userPoolClientId;
  std::string identityPoolId;
  bool unauthenticatedIdentitiesEnabled = false;
  int passwordMinLength = 0;
  std::string storageRegion;
  std::string bucketName;
  std::vector<StorageBucket> buckets;

  // Parses the document; std::invalid_argument names the first bad key.
  static IdentityConfig parse(const Json& document);
  // The rights a rule grants for `objectKey` ("get", "list", "write"); empty when no rule matches.
  std::set<std::string> rightsFor(const std::string& objectKey, bool guest) const;
};

class AlreadyConfiguredError : public std::logic_error {
 public:
  AlreadyConfiguredError() : std::logic_error("The identity client is already configured") {}
};

// The process-wide client state: plug-ins added, then one configuration.
class IdentityClient {
 public:
  static IdentityClient& instance();
  void addPlugin(const std::string& name);  // "auth", "storage"; a plug-in added twice throws
  void configure(const Json& document);     // AlreadyConfiguredError the second time
  bool isConfigured() const { return config_.has_value(); }
  const IdentityConfig& config() const;     // std::logic_error before configure
  const std::vector<std::string>& plugins() const { return plugins_; }
  void resetForTests();

 private:
  std::vector<std::string> plugins_;
  std::optional<IdentityConfig> config_;
};

// Adds both plug-ins and configures the client with the built-in document.
// A failure is logged and start-up goes on.
QCoro::Task<> configureIdentityServices();

}  // namespace korvella::identity
