/*
 * Helpers over rich text kept as a list of JSON operations, each inserting text or an embedded
 * object such as an image, video, emoji, mention or channel. Some judge or trim blank text, one
 * lists the media as attachments, and one flattens the document to plain text. uploadFiles works
 * on a single operation: it resolves a local source to a file, encrypts it if a key is given,
 * uploads it and returns an operation that points to the new address. The functions build new
 * values and leave the caller's document unchanged.
 */
#include "business_layer/src/storage/delta_extension.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <cmath>
#include <stdexcept>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::bl {

namespace delta_detail {

using korvella::Json;

// The checks run in this order so that the key is looked up only in an object that has it.
bool isInsertOfString(const Json& op) { return op.is_object() && op.contains("insert") && op["insert"].is_string(); }

// An empty attributes object counts as having none.
bool hasAttributes(const Json& op) {
  return op.contains("attributes") && op["attributes"].is_object() && !op["attributes"].empty();
}

// The caller must have checked isInsertOfString first, as the insert is read as text without a
// test.
QString trimmedString(const Json& op) { return QString::fromStdString(op["insert"].get<std::string>()).trimmed(); }

// Leading blanks stay, since they may be indentation: "  a \n" becomes "  a".
QString rightTrimmed(QString text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

// A number or decimal text, truncated; unparsable text gives 0, other types throw.
int64_t sizeValue(const Json& value) {
  // Cuts towards zero: 320.9 gives 320 and -1.5 gives -1.
  if (value.is_number()) return int64_t(std::trunc(value.get<double>()));
  if (value.is_string()) {
    bool ok = false;
    const double d = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? int64_t(std::trunc(d)) : 0;
  }
  throw std::invalid_argument("a size that is neither a number nor text");
}

// "width: 320px; height: 240" -> the number before any unit of the declaration's value.
int64_t styleSize(const QString& style, const QString& name) {
  for (const QString& declaration : style.split(';')) {
    const QString d = declaration.trimmed();
    // The first declaration that starts with the name decides. "max-width: 10px" does not match
    // "width", as it starts with "max".
    if (!d.startsWith(name)) continue;
    const qsizetype colon = d.indexOf(':');
    if (colon < 0) return 0;
    QString value = d.mid(colon + 1).trimmed();
    qsizetype end = 0;
    while (end < value.size() && (value[end].isDigit() || value[end] == '.' || (end == 0 && value[end] == '-'))) ++end;
    bool ok = false;
    // For "320.7px" the scan stops at the "p", so "320.7" is converted and cut to 320. For "auto"
    // nothing is scanned, the conversion fails and the result is 0.
    const double n = value.left(end).toDouble(&ok);
    return ok ? int64_t(std::trunc(n)) : 0;
  }
  return 0;
}

// Only an absent key gives the fallback; a value of another type throws, which ends the scan in
// getAttachments.
std::string stringOr(const Json& map, const char* key, const std::string& fallback) {
  if (!map.contains(key)) return fallback;
  if (!map[key].is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not text");
  return map[key].get<std::string>();
}

// Asks the caller's resolver first and falls back to the disk when there is none or it finds
// nothing. nullopt means there is no local file to upload, as for a web address or a missing path.
QCoro::Task<std::optional<PickedFile>> resolve(QString source, SourceResolver resolver) {
  if (resolver) {
    QCoro::Task<std::optional<PickedFile>> resolving = resolver(source);
    std::optional<PickedFile> file = co_await std::move(resolving);
    if (file) co_return file;
  }
  const QUrl url(source);
  const QString scheme = url.scheme().toLower();
  if (scheme == "http" || scheme == "https") co_return std::nullopt;
  if (QFileInfo(source).isFile()) co_return PickedFile{source, std::nullopt, std::nullopt};
  if (scheme == "file" && QFileInfo(url.toLocalFile()).isFile())
    co_return PickedFile{url.toLocalFile(), std::nullopt, std::nullopt};
  co_return std::nullopt;
}

QCoro::Task<QString> encryptAndUpload(PickedFile file, std::optional<QString> key, StorageCancelToken token) {
  QString copy;
  if (key) {
    QCoro::Task<QString> encrypting = CryptionUtils::encryptFile(*key, file.path);
    copy = co_await std::move(encrypting);
  }
  // The upload error is held until the encrypted temporary copy is deleted, then rethrown, so no
  // copy stays behind on either path. Without a key there is no copy, and the picked file itself
  // is uploaded and kept.
  std::exception_ptr failure;
  QUrl address;
  try {
    QCoro::Task<QUrl> uploading =
        FileUploader::uploadXFile(copy.isEmpty() ? file : PickedFile{copy, {}, {}}, UploadPath::attachment, token);
    address = co_await std::move(uploading);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!copy.isEmpty()) QFile::remove(copy);
  if (failure) std::rethrow_exception(failure);
  co_return address.toString();
}

// True for text with no scheme, such as "poster.jpg", and for schemes other than http and https.
// An empty poster is an invalid URL and gives false.
bool isLocalPoster(const QString& poster) {
  const QUrl url(poster, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme != "http" && scheme != "https";
}

}  // namespace delta_detail

using namespace delta_detail;

// Attributes on a line break can carry block formatting, so {"insert": "\n"} is blank, but the
// same insert with a list attribute is not.
bool OperationExtension::isBlank(const DeltaOperation& op) {
  return isInsertOfString(op) && !hasAttributes(op) && trimmedString(op).isEmpty();
}

bool OperationExtension::isImage(const DeltaOperation& op) {
  return op.is_object() && op.contains("insert") && op["insert"].is_object() && op["insert"].contains("image");
}

bool OperationExtension::isVideo(const DeltaOperation& op) {
  return op.is_object() && op.contains("insert") && op["insert"].is_object() && op["insert"].contains("video");
}

// Here blank text counts as empty even when it has attributes, unlike in isBlank, while a single
// embed makes the document non-empty. With no operations both flags keep their starting value and
// the result is true.
bool DeltaExtension::isEmptyDocument(const models::RichTextDelta& delta) {
  const Json& ops = delta.operations();
  bool allBlank = true, allEmptyText = true;
  for (const Json& op : ops) {
    allBlank = allBlank && OperationExtension::isBlank(op);
    allEmptyText = allEmptyText && isInsertOfString(op) && trimmedString(op).isEmpty();
  }
  return allBlank || allEmptyText;
}

// Drops blank operations at both ends and makes the text end in exactly one line break. For the
// inserts "\n", "Hi  ", "\n" the outer two go, and "Hi  " becomes "Hi\n".
models::RichTextDelta DeltaExtension::trimBlankLines(const models::RichTextDelta& delta) {
  std::vector<Json> ops(delta.operations().begin(), delta.operations().end());
  while (!ops.empty() && OperationExtension::isBlank(ops.front())) ops.erase(ops.begin());
  while (!ops.empty() && OperationExtension::isBlank(ops.back())) ops.pop_back();
  if (!ops.empty() && isInsertOfString(ops.back())) {
    Json last{
        {"insert", rightTrimmed(QString::fromStdString(ops.back()["insert"].get<std::string>())).toStdString() + "\n"}};
    // The last operation is rebuilt from its text, so its attributes have to be carried over or
    // its formatting would be lost.
    if (ops.back().contains("attributes")) last["attributes"] = ops.back()["attributes"];
    ops.back() = last;
  } else {
    // Reached when the last operation is an embed or nothing is left, so an all-blank document
    // becomes a single "\n".
    ops.push_back(Json{{"insert", "\n"}});
  }
  Json out = Json::array();
  for (auto& op : ops) out.push_back(std::move(op));
  return models::RichTextDelta::fromJson(out);
}

std::vector<std::shared_ptr<models::AttachmentStruct>> DeltaExtension::getAttachments(
    const models::RichTextDelta& delta) {
  std::vector<std::shared_ptr<models::AttachmentStruct>> out;
  try {
    for (const Json& op : delta.operations()) {
      // An embed without an attributes object is passed over, even if it is an image or a video.
      if (!op.contains("insert") || !op["insert"].is_object() || !op.contains("attributes") ||
          !op["attributes"].is_object())
        continue;
      const Json& data = op["insert"];
      const Json& attributes = op["attributes"];
      int64_t width = 0, height = 0;
      // The style wins over the separate fields: "width: 320px; height: 240" gives 320 and 240,
      // and width and height attributes beside it are not read.
      if (attributes.contains("style")) {
        const QString style = QString::fromStdString(stringOr(attributes, "style", ""));
        width = styleSize(style, "width");
        height = styleSize(style, "height");
      } else if (attributes.contains("width")) {
        width = sizeValue(attributes.at("width"));
        height = sizeValue(attributes.at("height"));  // absent: ends the scan
      }
      const bool image = data.contains("image");
      if (!image && !data.contains("video")) continue;
      auto a = std::make_shared<models::AttachmentStruct>();
      // Made anew on each call, so two scans of the same document give different ids.
      a->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
      a->filename = "";
      a->uploadedFilename = stringOr(data, image ? "image" : "video", "");
      a->size = 0;
      a->contentType = stringOr(attributes, "mimeType", image ? "image/jpg" : "video/mp4");
      a->width = width;
      a->height = height;
      a->uploadProgress = 0;
      out.push_back(std::move(a));
    }
  } catch (const std::exception&) {
    // A malformed operation: what was found so far stands.
  }
  return out;
}

// Embeds become short marks in the running text, and kinds not listed here add nothing. Blanks are
// trimmed only at the ends of the whole result.
QString DeltaExtension::toCustomPlainText(const models::RichTextDelta& delta, const std::string& communityId) {
  QString buffer;
  for (const Json& op : delta.operations()) {
    if (!op.contains("insert")) continue;
    const Json& data = op["insert"];
    if (data.is_string()) {
      buffer += QString::fromStdString(data.get<std::string>());
      continue;
    }
    if (!data.is_object()) continue;
    if (data.contains("image")) {
      buffer += "[" + l10n::tr().mediaImage() + "]";
    } else if (data.contains("video")) {
      buffer += "[" + l10n::tr().mediaVideo() + "]";
    } else if (data.contains("emoji") && data["emoji"].is_string()) {
      buffer += "[" + QString::fromStdString(data["emoji"].get<std::string>()) + "]";
    } else if (data.contains("mention")) {
      const Json& id = data["mention"];
      // An id that is not text is written as its JSON form, so the number 42 with the sign "x"
      // gives "@{x42}".
      const QString idText =
          id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
      QString sign;
      if (op.contains("attributes") && op["attributes"].is_object() && op["attributes"].contains("sign") &&
          op["attributes"]["sign"].is_string())
        sign = QString::fromStdString(op["attributes"]["sign"].get<std::string>());
      buffer += "@{" + sign + idText + "}";
    } else if (data.contains("channel") && data["channel"].is_string()) {
      buffer += "#" + MentionChannelUtils::getDisplayText(data["channel"].get<std::string>(), communityId);
    }
  }
  return buffer.trimmed();
}

// Returns the operation unchanged if it is not media, its source is not text, or no local file is
// found, so one that already has a web address passes through. An upload or encryption error goes
// to the caller, and no changed operation is returned.
QCoro::Task<DeltaOperation> OperationExtension::uploadFiles(DeltaOperation op, SourceResolver resolver,
                                                            std::optional<QString> base64Key,
                                                            StorageCancelToken cancelToken) {
  const bool image = isImage(op), video = isVideo(op);
  if (!image && !video) co_return op;
  const char* kind = image ? "image" : "video";
  const Json& source = op["insert"][kind];
  if (!source.is_string()) co_return op;
  QCoro::Task<std::optional<PickedFile>> resolving =
      resolve(QString::fromStdString(source.get<std::string>()), resolver);
  const std::optional<PickedFile> file = co_await std::move(resolving);
  if (!file) co_return op;

  Json attributes = op.contains("attributes") && op["attributes"].is_object() ? op["attributes"] : Json::object();
  if (video && attributes.contains("poster") && attributes["poster"].is_string()) {
    const QString poster = QString::fromStdString(attributes["poster"].get<std::string>());
    // A web poster stays as it is, and so does a local one whose file cannot be found. The poster
    // is uploaded before the video, with the same key and cancel token.
    if (isLocalPoster(poster)) {
      QCoro::Task<std::optional<PickedFile>> resolvingPoster = resolve(poster, resolver);
      const std::optional<PickedFile> posterFile = co_await std::move(resolvingPoster);
      if (posterFile) {
        QCoro::Task<QString> uploadingPoster = encryptAndUpload(*posterFile, base64Key, cancelToken);
        attributes["poster"] = (co_await std::move(uploadingPoster)).toStdString();
      }
    }
  }
  QCoro::Task<QString> uploading = encryptAndUpload(*file, base64Key, cancelToken);
  const QString address = co_await std::move(uploading);
  // Built from scratch with the media address and the attributes; other keys of the old operation
  // are not copied.
  Json out{{"insert", Json{{kind, address.toStdString()}}}};
  // A video gets an attributes object even if it had none, while an image gets one only if the key
  // was there before.
  if (video || op.contains("attributes")) out["attributes"] = attributes;
  co_return out;
}

}  // namespace korvella::bl
