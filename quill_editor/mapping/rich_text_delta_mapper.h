// Documents move between two forms: the stored Delta (local file paths, no display texts) and the page's
// snapshot (display texts on every mention and channel, complete media attributes, local files named only by
// "kvl-local-media://<uuid>" tokens). One mapper serves one conversion.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <stdexcept>

#include "data_access_layer/src/models/rich_text_delta.h"
#include "quill_editor/protocol/protocol_types.h"

namespace korvella::quill {

// A page media address that is neither HTTPS nor a local media token.
class RichTextMediaMappingException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A local media token that cannot be turned back into a path.
class RichTextUnknownMediaTokenException : public RichTextMediaMappingException {
 public:
  using RichTextMediaMappingException::RichTextMediaMappingException;
};
// A local path for which no token can be made.
class RichTextUnresolvedMediaPathException : public RichTextMediaMappingException {
 public:
  using RichTextMediaMappingException::RichTextMediaMappingException;
};

using MentionDisplayTextResolver = std::function<std::optional<QString>(const QString& id, const QString& sign)>;
using ChannelDisplayTextResolver = std::function<std::optional<QString>(const QString& channelId)>;
// Answers a token URI, a bare token id, or nothing.
using LocalPathToTokenResolver = std::function<std::optional<QString>(const QString& path)>;
// Gets the bare token id.
using TokenToPathResolver = std::function<std::optional<QString>(const QString& tokenId)>;

// An https address with a host.
bool isHttpsMediaUri(std::string_view value);

class RichTextDeltaMapper {
 public:
  MentionDisplayTextResolver mentionDisplayTextResolver;
  ChannelDisplayTextResolver channelDisplayTextResolver;
  LocalPathToTokenResolver localPathToTokenResolver;
  TokenToPathResolver tokenToPathResolver;
  // When set, an operation whose local media gets no token is left out and handed here instead of failing the
  // whole document.
  std::function<void(const Json& op)> onUnresolvedMedia;

  // A snapshot with "content" only; throws RichTextUnresolvedMediaPathException.
  RichTextSnapshot toWeb(const models::RichTextDelta& delta) const;
  // Throws RichTextMediaMappingException or RichTextUnknownMediaTokenException.
  models::RichTextDelta fromWeb(const RichTextSnapshot& snapshot) const;

 private:
  Json operationToWeb(const Json& op) const;
  Json operationFromWeb(const Json& op) const;
  std::string toWebMediaUri(const std::string& value) const;
  std::string fromWebMediaUri(const std::string& value) const;
};

// A title (an empty one counts) is set on the snapshot.
RichTextSnapshot deltaToSnapshot(const models::RichTextDelta& delta, const std::optional<QString>& title = std::nullopt,
                                 MentionDisplayTextResolver mentionDisplayTextResolver = {},
                                 ChannelDisplayTextResolver channelDisplayTextResolver = {},
                                 LocalPathToTokenResolver localPathToTokenResolver = {},
                                 std::function<void(const Json& op)> onUnresolvedMedia = {});
models::RichTextDelta snapshotToDelta(const RichTextSnapshot& snapshot, TokenToPathResolver tokenToPath = {});
bool snapshotIsEmptyDocument(const RichTextSnapshot& snapshot, TokenToPathResolver tokenToPath = {});
// The single text insert "\n".
models::RichTextDelta emptyRichTextDelta();

// Normalised page media attributes.
std::string normalizedDimension(const Json& value);
int64_t normalizedFileSize(const Json& value);
std::optional<int64_t> normalizedDuration(const Json& value);

}  // namespace korvella::quill
