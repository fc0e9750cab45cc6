#include "boxes/src/identity_config.h"

#include <algorithm>

#include "extensions/src/logger.h"

namespace korvella::identity {

namespace {

const Json& member(const Json& obj, const char* key, const std::string& where) {
  if (!obj.is_object() || !obj.contains(key)) throw std::invalid_argument("missing \"" + where + key + "\"");
  return obj.at(key);
}

std::string text(const Json& obj, const char* key, const std::string& where) {
  const Json& v = member(obj, key, where);
  if (!v.is_string()) throw std::invalid_argument("\"" + where + key + "\" is not a text");
  return v.get<std::string>();
}

std::set<std::string> rights(const Json& v, const std::string& where) {
  if (!v.is_array()) throw std::invalid_argument("\"" + where + "\" is not an array");
  std::set<std::string> out;
  for (const auto& r : v) {
    if (!r.is_string()) throw std::invalid_argument("\"" + where + "\" holds a non-text");
    std::string s = r.get<std::string>();
    if (s != "get" && s != "list" && s != "write" && s != "delete")
      throw std::invalid_argument("\"" + where + "\" holds an unknown right " + s);
    out.insert(s);
  }
  return out;
}

}  // namespace

IdentitySettings& identitySettings() {
  static IdentitySettings settings;
  return settings;
}

Json identityConfigurationDocument(const IdentitySettings& s) {
  Json email = Json::array({"email"});
  Json auth = {{"aws_region", s.region},
               {"user_pool_id", s.region + "_" + s.userPoolSuffix},
               {"user_pool_client_id", s.userPoolClientId},
               {"identity_pool_id", s.region + ":" + s.identityPoolUuid},
               {"mfa_methods", Json::array()},
               {"standard_required_attributes", email},
               {"username_attributes", email},
               {"user_verification_types", email},
               {"unauthenticated_identities_enabled", true},
               {"mfa_configuration", "NONE"},
               {"password_policy",
                {{"min_length", 8},
                 {"require_lowercase", true},
                 {"require_numbers", true},
                 {"require_symbols", true},
                 {"require_uppercase", true}}}};
  // Guests read; writing and listing take an authenticated identity.
  Json rule = {{"authenticated", Json::array({"get", "list", "write"})}, {"guest", Json::array({"get"})}};
  Json bucket = {{"name", s.bucketClientName},
                 {"bucket_name", s.bucketName},
                 {"aws_region", s.region},
                 {"paths", {{"images/*", rule}, {"attachments/*", rule}}}};
  Json storage = {{"aws_region", s.region}, {"bucket_name", s.bucketName}, {"buckets", Json::array({bucket})}};
  return Json{{"version", "1.2"}, {"auth", auth}, {"storage", storage}};
}

IdentityConfig IdentityConfig::parse(const Json& doc) {
  IdentityConfig c;
  c.version = text(doc, "version", "");
  if (c.version != "1.2") throw std::invalid_argument("unsupported configuration version " + c.version);
  const Json& auth = member(doc, "auth", "");
  c.authRegion = text(auth, "aws_region", "auth.");
  c.userPoolId = text(auth, "user_pool_id", "auth.");
  c.userPoolClientId = text(auth, "user_pool_client_id", "auth.");
  c.identityPoolId = text(auth, "identity_pool_id", "auth.");
  const Json& guests = member(auth, "unauthenticated_identities_enabled", "auth.");
  if (!guests.is_boolean()) throw std::invalid_argument("\"auth.unauthenticated_identities_enabled\" is not a bool");
  c.unauthenticatedIdentitiesEnabled = guests.get<bool>();
  if (auth.contains("password_policy")) {
    const Json& minLength = member(auth.at("password_policy"), "min_length", "auth.password_policy.");
    if (!minLength.is_number_integer()) throw std::invalid_argument("\"auth.password_policy.min_length\" is not an integer");
    c.passwordMinLength = minLength.get<int>();
  }
  const Json& storage = member(doc, "storage", "");
  c.storageRegion = text(storage, "aws_region", "storage.");
  c.bucketName = text(storage, "bucket_name", "storage.");
  const Json& buckets = member(storage, "buckets", "storage.");
  if (!buckets.is_array()) throw std::invalid_argument("\"storage.buckets\" is not an array");
  for (const auto& b : buckets) {
    StorageBucket bucket;
    bucket.name = text(b, "name", "storage.buckets[].");
    bucket.bucketName = text(b, "bucket_name", "storage.buckets[].");
    bucket.region = text(b, "aws_region", "storage.buckets[].");
    const Json& paths = member(b, "paths", "storage.buckets[].");
    if (!paths.is_object()) throw std::invalid_argument("\"storage.buckets[].paths\" is not an object");
    for (const auto& [prefix, rule] : paths.items()) {
      PathRule r;
      if (rule.contains("authenticated")) r.authenticated = rights(rule.at("authenticated"), prefix + ".authenticated");
      if (rule.contains("guest")) r.guest = rights(rule.at("guest"), prefix + ".guest");
      bucket.paths.emplace(prefix, std::move(r));
    }
    c.buckets.push_back(std::move(bucket));
  }
  return c;
}

std::set<std::string> IdentityConfig::rightsFor(const std::string& objectKey, bool guest) const {
  if (guest && !unauthenticatedIdentitiesEnabled) return {};
  for (const auto& bucket : buckets) {
    for (const auto& [pattern, rule] : bucket.paths) {
      // "prefix/*" covers every key below the prefix.
      bool matches = pattern.size() >= 2 && pattern.ends_with("/*")
                         ? objectKey.size() > pattern.size() - 1 &&
                               objectKey.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0
                         : objectKey == pattern;
      if (matches) return guest ? rule.guest : rule.authenticated;
    }
  }
  return {};
}

IdentityClient& IdentityClient::instance() {
  static IdentityClient client;
  return client;
}

void IdentityClient::addPlugin(const std::string& name) {
  if (std::find(plugins_.begin(), plugins_.end(), name) != plugins_.end())
    throw std::logic_error("Plug-in " + name + " was already added");
  plugins_.push_back(name);
}

void IdentityClient::configure(const Json& document) {
  if (config_) throw AlreadyConfiguredError();
  config_ = IdentityConfig::parse(document);
}

const IdentityConfig& IdentityClient::config() const {
  if (!config_) throw std::logic_error("The identity client is not configured");
  return *config_;
}

void IdentityClient::resetForTests() {
  plugins_.clear();
  config_.reset();
}

QCoro::Task<> configureIdentityServices() {
  try {
    auto& client = IdentityClient::instance();
    client.addPlugin("auth");
    client.addPlugin("storage");
    client.configure(identityConfigurationDocument());
    log::info("Identity and storage client configured");
  } catch (const std::exception& e) {
    log::error(std::string("Identity and storage client configuration failed: ") + e.what());
  }
  co_return;
}

}  // namespace korvella::identity
