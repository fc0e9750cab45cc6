#include "quill_editor/mapping/rich_text_delta_mapper.h"

#include <QtCore/QRegularExpression>

#include <cmath>

#include "business_layer/src/storage/delta_extension.h"
#include "quill_editor/protocol/codec.h"

namespace korvella::quill {
namespace {

constexpr std::string_view kTokenPrefix = "kvl-local-media://";

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

std::optional<QString> nonBlank(const std::optional<QString>& text) {
  if (text && !isBlank(*text)) return text;
  return std::nullopt;
}

std::optional<QString> textAttribute(const Json& attributes, const char* key) {
  if (!attributes.is_object()) return std::nullopt;
  const auto it = attributes.find(key);
  if (it == attributes.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

std::string displayText(const std::optional<QString>& resolved, const Json& attributes, const std::string& id) {
  if (const auto text = nonBlank(resolved)) return text->toStdString();
  if (const auto stored = nonBlank(textAttribute(attributes, "displayText"))) return stored->toStdString();
  return id;
}

std::string mimeType(const Json& attributes, const char* fallback) {
  if (const auto text = nonBlank(textAttribute(attributes, "mimeType"))) return text->trimmed().toStdString();
  return fallback;
}

const Json& member(const Json& attributes, const char* key) {
  static const Json absent;
  if (!attributes.is_object()) return absent;
  const auto it = attributes.find(key);
  return it == attributes.end() ? absent : *it;
}

bool isTextMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string();
}

// The integer part of a number that is 0 or more; nothing for anything else.
std::optional<int64_t> wholeCount(const Json& value) {
  if (value.is_number_unsigned()) return int64_t(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX));
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    return n >= 0 ? std::optional(n) : std::nullopt;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < 0) return std::nullopt;
    return d >= 9.2e18 ? INT64_MAX : int64_t(d);
  }
  if (value.is_string()) {
    bool ok = false;
    const qlonglong n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
    if (ok && n >= 0) return n;
  }
  return std::nullopt;
}

}  // namespace

bool isHttpsMediaUri(std::string_view value) { return !isLocalMediaToken(value) && isMediaUri(value); }

std::string normalizedDimension(const Json& value) {
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    static const QRegularExpression canonical(QStringLiteral("^(0|[1-9]\\d*)$"));
    if (canonical.match(text).hasMatch()) return text.toStdString();
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < 0) return "0";
    return QString::number(std::floor(d), 'f', 0).toStdString();
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < 0) return "0";
    return QString::number(std::floor(d), 'f', 0).toStdString();
  }
  if (const auto n = value.is_number() ? wholeCount(value) : std::nullopt) return std::to_string(*n);
  return "0";
}

int64_t normalizedFileSize(const Json& value) { return wholeCount(value).value_or(0); }

std::optional<int64_t> normalizedDuration(const Json& value) { return wholeCount(value); }

std::string RichTextDeltaMapper::toWebMediaUri(const std::string& value) const {
  if (isHttpsMediaUri(value) || isLocalMediaToken(value)) return value;
  if (localPathToTokenResolver) {
    if (const auto answer = nonBlank(localPathToTokenResolver(QString::fromStdString(value)))) {
      const std::string token = answer->toStdString();
      if (isLocalMediaToken(token)) return token;
      const std::string prefixed = std::string(kTokenPrefix) + token;
      if (isLocalMediaToken(prefixed)) return prefixed;
    }
  }
  throw RichTextUnresolvedMediaPathException("Local media path cannot be converted to a Web token.");
}

std::string RichTextDeltaMapper::fromWebMediaUri(const std::string& value) const {
  if (isHttpsMediaUri(value)) return value;
  if (!std::string_view(value).starts_with(kTokenPrefix))
    throw RichTextMediaMappingException("Web media URI must be HTTPS or a registered kvl-local-media token.");
  if (isLocalMediaToken(value)) {
    if (!tokenToPathResolver) return value;
    const auto path = nonBlank(tokenToPathResolver(QString::fromStdString(value.substr(kTokenPrefix.size()))));
    if (path && !isLocalMediaToken(path->toStdString())) return path->toStdString();
  }
  throw RichTextUnknownMediaTokenException("Unknown kvl-local-media token cannot enter business Delta.");
}

Json RichTextDeltaMapper::operationToWeb(const Json& op) const {
  Json result = op;
  if (!op.is_object() || !op.contains("insert") || !op["insert"].is_object()) return result;
  Json insert = op["insert"];
  const Json attributes = op.contains("attributes") && op["attributes"].is_object() ? op["attributes"] : Json();

  if (isTextMember(insert, "mention")) {
    const std::string id = insert["mention"].get<std::string>();
    std::string sign = textAttribute(attributes, "sign").value_or(QString()).toStdString();
    if (sign != "&" && sign != "!") sign = "!";
    std::optional<QString> resolved;
    if (mentionDisplayTextResolver)
      resolved = mentionDisplayTextResolver(QString::fromStdString(id), QString::fromStdString(sign));
    result["insert"] = std::move(insert);
    result["attributes"] = Json{{"sign", sign}, {"displayText", displayText(resolved, attributes, id)}};
  } else if (isTextMember(insert, "channel")) {
    const std::string id = insert["channel"].get<std::string>();
    std::optional<QString> resolved;
    if (channelDisplayTextResolver) resolved = channelDisplayTextResolver(QString::fromStdString(id));
    result["insert"] = std::move(insert);
    result["attributes"] = Json{{"displayText", displayText(resolved, attributes, id)}};
  } else if (isTextMember(insert, "emoji")) {
    result["insert"] = std::move(insert);
    result.erase("attributes");
  } else if (insert.contains("divider")) {
    result["insert"] = Json{{"divider", "true"}};
    result.erase("attributes");
  } else if (isTextMember(insert, "image") || isTextMember(insert, "video")) {
    const bool video = !isTextMember(insert, "image");
    const char* kind = video ? "video" : "image";
    insert[kind] = toWebMediaUri(insert[kind].get<std::string>());
    Json web{{"width", normalizedDimension(member(attributes, "width"))},
             {"height", normalizedDimension(member(attributes, "height"))},
             {"mimeType", mimeType(attributes, video ? "video/mp4" : "image/jpeg")},
             {"fileSize", normalizedFileSize(member(attributes, "fileSize"))}};
    if (video) {
      if (const auto poster = nonBlank(textAttribute(attributes, "poster")))
        web["poster"] = toWebMediaUri(poster->toStdString());
      if (const auto duration = normalizedDuration(member(attributes, "duration"))) web["duration"] = *duration;
    }
    result["insert"] = std::move(insert);
    result["attributes"] = std::move(web);
  }
  return result;
}

Json RichTextDeltaMapper::operationFromWeb(const Json& op) const {
  Json result = op;
  if (!op.contains("insert") || !op["insert"].is_object()) return result;
  const Json& insert = op["insert"];
  const bool hasAttributes = op.contains("attributes") && op["attributes"].is_object();

  if (isTextMember(insert, "mention") || isTextMember(insert, "channel")) {
    if (hasAttributes) {
      Json attributes = op["attributes"];
      attributes.erase("displayText");
      if (attributes.empty())
        result.erase("attributes");
      else
        result["attributes"] = std::move(attributes);
    }
  } else if (isTextMember(insert, "image")) {
    result["insert"]["image"] = fromWebMediaUri(insert["image"].get<std::string>());
  } else if (isTextMember(insert, "video")) {
    result["insert"]["video"] = fromWebMediaUri(insert["video"].get<std::string>());
    if (hasAttributes && isTextMember(op["attributes"], "poster"))
      result["attributes"]["poster"] = fromWebMediaUri(op["attributes"]["poster"].get<std::string>());
  } else if (insert.contains("divider")) {
    result["insert"]["divider"] = "true";
  }
  return result;
}

RichTextSnapshot RichTextDeltaMapper::toWeb(const models::RichTextDelta& delta) const {
  Json content = Json::array();
  for (const Json& op : delta.operations()) {
    if (!onUnresolvedMedia) {
      content.push_back(operationToWeb(op));
      continue;
    }
    try {
      content.push_back(operationToWeb(op));
    } catch (const RichTextUnresolvedMediaPathException&) {
      onUnresolvedMedia(op);
    }
  }
  if (content.empty()) content.push_back(Json{{"insert", "\n"}});
  return RichTextSnapshot(Json{{"content", std::move(content)}});
}

models::RichTextDelta RichTextDeltaMapper::fromWeb(const RichTextSnapshot& snapshot) const {
  const Json& content = snapshot.content();
  Json ops = Json::array();
  if (content.is_array())
    for (const Json& op : content)
      if (op.is_object()) ops.push_back(operationFromWeb(op));
  if (ops.empty()) return emptyRichTextDelta();
  return models::RichTextDelta::fromJson(std::move(ops));
}

RichTextSnapshot deltaToSnapshot(const models::RichTextDelta& delta, const std::optional<QString>& title,
                                 MentionDisplayTextResolver mentionDisplayTextResolver,
                                 ChannelDisplayTextResolver channelDisplayTextResolver,
                                 LocalPathToTokenResolver localPathToTokenResolver,
                                 std::function<void(const Json& op)> onUnresolvedMedia) {
  RichTextDeltaMapper mapper;
  mapper.onUnresolvedMedia = std::move(onUnresolvedMedia);
  mapper.mentionDisplayTextResolver = std::move(mentionDisplayTextResolver);
  mapper.channelDisplayTextResolver = std::move(channelDisplayTextResolver);
  mapper.localPathToTokenResolver = std::move(localPathToTokenResolver);
  RichTextSnapshot snapshot = mapper.toWeb(delta);
  if (!title) return snapshot;
  Json object = std::move(snapshot).takeJson();
  object["title"] = title->toStdString();
  return RichTextSnapshot(std::move(object));
}

models::RichTextDelta snapshotToDelta(const RichTextSnapshot& snapshot, TokenToPathResolver tokenToPath) {
  RichTextDeltaMapper mapper;
  mapper.tokenToPathResolver = std::move(tokenToPath);
  return mapper.fromWeb(snapshot);
}

bool snapshotIsEmptyDocument(const RichTextSnapshot& snapshot, TokenToPathResolver tokenToPath) {
  return bl::DeltaExtension::isEmptyDocument(snapshotToDelta(snapshot, std::move(tokenToPath)));
}

models::RichTextDelta emptyRichTextDelta() {
  return models::RichTextDelta::fromJson(Json::array({{{"insert", "\n"}}}));
}

}  // namespace korvella::quill
