// The settings the service decides for everyone: update notice, interface
// switches, limits and the wallet switch; and a maintenance announcement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// The defaults matter only for a record built in code: fromJson either sets the four plain fields
// from the JSON or throws.
struct Upgrade {
  bool isUpgrade = false;
  std::string version;
  bool isEnforce = false;
  std::string content;
  // Null when no download was given; fromJson accepts that.
  std::optional<std::string> download;

  static Upgrade fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const Upgrade&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommonSettingsWeb3 {
  // Mandatory in the JSON, so once this record has been parsed, false was really sent and isn't a
  // default.
  bool enable = false;
  std::optional<std::string> version;

  static CommonSettingsWeb3 fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommonSettingsWeb3&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommonLimit {
  std::optional<int64_t> groupMember;

  static CommonLimit fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommonLimit&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// `size` is in kibibytes.
struct UploadLimitItem {
  // To compare with a byte count, multiply by 1024: a size of 2048 stands for 2097152 bytes, or 2
  // MiB. Null is distinct from a limit of 0.
  std::optional<int64_t> size;

  static UploadLimitItem fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const UploadLimitItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct UploadLimit {
  // Absence can occur at two levels: the item may be null, or present with a null size. Readers
  // have to check both.
  std::optional<UploadLimitItem> image;
  std::optional<UploadLimitItem> video;
  std::optional<UploadLimitItem> file;

  static UploadLimit fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const UploadLimit&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The writer leaves `upgrade` out, so a stored copy never carries an update notice.
struct CommonSettingsInfo {
  std::optional<Upgrade> upgrade;
  // The switches have three states. Null means no value was read, and the reader chooses the
  // default.
  std::optional<bool> applicationDisplay;
  std::optional<bool> helpCenterDisplay;
  std::optional<bool> discoveryDisplay;
  std::optional<bool> mediaEnable;
  std::optional<CommonSettingsWeb3> web3Display;
  std::optional<CommonLimit> limit;
  std::optional<UploadLimit> uploadLimit;

  static CommonSettingsInfo fromJson(const Json& json);
  Json toJson() const;
  // Compares upgrade too, although toJson drops it.
  bool operator==(const CommonSettingsInfo&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SystemAnnouncementResult {
  std::optional<std::string> title;
  std::optional<std::string> content;

  static SystemAnnouncementResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SystemAnnouncementResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
