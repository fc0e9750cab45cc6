/*
 * Turns uploaded attachments and rich-text deltas into the one Media shape that galleries use, and
 * draws mentioned user ids out of plain text. The attachment path trusts typed fields, while the
 * delta path works on free-form JSON and reads attributes through two small helpers that answer
 * nullopt for an absent or wrongly typed value. Nothing is kept between calls except one compiled
 * pattern.
 */
#include "app/utils/post/post_utils.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <set>

namespace korvella::app::post {

namespace {

// Takes a JSON number or a string that parses as one in whole: "640" gives 640.0, "640px" gives
// nothing.
std::optional<double> number(const Json& attributes, const char* key) {
  if (!attributes.is_object() || !attributes.contains(key)) return std::nullopt;
  const Json& v = attributes[key];
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    bool ok = false;
    const double d = QString::fromStdString(v.get<std::string>()).toDouble(&ok);
    if (ok) return d;
  }
  return std::nullopt;
}

std::optional<QString> textOf(const Json& attributes, const char* key) {
  if (!attributes.is_object() || !attributes.contains(key) || !attributes[key].is_string()) return std::nullopt;
  return QString::fromStdString(attributes[key].get<std::string>());
}

}  // namespace

std::optional<QString> Media::displayableLocalFile() const {
  if (localFile && !localFile->isEmpty() && QFileInfo::exists(*localFile)) return localFile;
  return std::nullopt;
}

Media toMedia(const models::AttachmentStruct& a) {
  Media m;
  const std::string type = a.contentType.value_or("image/jpeg");
  // The prefix must stand at position 0. Whatever does not start with "image/" becomes a video,
  // "application/pdf" included.
  m.type = type.rfind("image/", 0) == 0 ? MediaType::image : MediaType::video;
  m.url = QString::fromStdString(a.uploadedFilename);
  if (a.width) m.width = double(*a.width);
  if (a.height) m.height = double(*a.height);
  m.id = QString::fromStdString(a.id);
  return m;
}

QString mediaIdentity(const models::AttachmentStruct& a) {
  return QString::fromStdString(a.id.empty() ? a.uploadedFilename : a.id);
}

std::vector<QString> getMentionUsers(const QString& content) {
  static const QRegularExpression pattern(QStringLiteral("@\\{[!&]\\d+}"));
  std::vector<QString> out;
  std::set<QString> seen;
  auto it = pattern.globalMatch(content);
  while (it.hasNext()) {
    const QString token = it.next().captured(0);
    if (!token.startsWith(QLatin1String("@{!"))) continue;
    // Drops the three characters "@{!" and the closing brace: "@{!42}" has six characters, so
    // mid(3, 2) gives "42".
    const QString id = token.mid(3, token.size() - 4);
    // The set only answers whether an id is new; the vector keeps the order of first mention.
    if (seen.insert(id).second) out.push_back(id);
  }
  return out;
}

std::vector<Media> getRichTextMedias(const Json& delta) {
  std::vector<Media> out;
  if (!delta.is_array()) return out;
  for (const Json& op : delta) {
    if (!op.is_object() || !op.contains("insert")) continue;
    const Json& data = op["insert"];
    if (!data.is_object() || (!data.contains("image") && !data.contains("video"))) continue;
    const Json attributes = op.contains("attributes") && op["attributes"].is_object() ? op["attributes"] : Json::object();
    const bool hasWidth = attributes.contains("width"), hasHeight = attributes.contains("height");
    Media m;
    // Both sizes end up with a value here, 0 when absent or unreadable, whereas toMedia leaves an
    // absent size unset.
    m.width = hasWidth || hasHeight ? number(attributes, "width").value_or(0) : 0;
    m.height = hasWidth || hasHeight ? number(attributes, "height").value_or(0) : 0;
    const Json& address = data.contains("image") ? data["image"] : data["video"];
    // An address that is not a string leaves the url empty, and the entry still joins the list.
    m.url = address.is_string() ? QString::fromStdString(address.get<std::string>()) : QString();
    m.type = data.contains("video") ? MediaType::video : MediaType::image;
    m.id = textOf(attributes, "id");
    m.poster = textOf(attributes, "poster");
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace korvella::app::post
