/*
 * Turns composer state into plain values the page can act on. Drafts and sends both start from an
 * editor snapshot mapped to a Delta, and mediaAddresses is the shared reader of its operations, so
 * the existence check and the token listing look in the same places. A local address is either a
 * registry token or a file path; both must lead to a real file under the media folder before
 * fileForUpload hands one out. The toolbar functions hold no state and work from their arguments
 * alone.
 */
#include "app/pages/richtext/src/rich_text_send.h"

#include <array>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QUrl>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/delta_extension.h"

namespace korvella::app::richtext {
namespace {

const QString kTokenPrefix = QStringLiteral("kvl-local-media://");

// The media addresses of one operation: its image or video value, then its poster.
QStringList mediaAddresses(const Json& op) {
  QStringList out;
  // Plain text has a string insert and gives an empty list, even if the operation carries a poster
  // attribute.
  if (!op.is_object() || !op.contains("insert") || !op["insert"].is_object()) return out;
  const Json& insert = op["insert"];
  // An insert of {"video": "a.mp4"} with the attribute "poster": "p.png" gives a.mp4, then p.png;
  // a value that is not a string is skipped.
  for (const char* key : {"image", "video"})
    if (insert.contains(key) && insert[key].is_string()) out << QString::fromStdString(insert[key].get<std::string>());
  if (op.contains("attributes") && op["attributes"].is_object() && op["attributes"].contains("poster") &&
      op["attributes"]["poster"].is_string())
    out << QString::fromStdString(op["attributes"]["poster"].get<std::string>());
  return out;
}

}  // namespace

std::optional<QString> richTextDraftValue(const std::optional<quill::RichTextSnapshot>& snapshot,
                                          const quill::TokenToPathResolver& tokenToPath) {
  if (!snapshot) return std::nullopt;
  // Trimmed before the empty test, so a title of spaces alone does not keep a draft alive.
  const QString title = QString::fromStdString(snapshot->title().value_or(std::string())).trimmed();
  models::RichTextDelta body;
  try {
    body = quill::snapshotToDelta(*snapshot, tokenToPath);
  } catch (const quill::RichTextMediaMappingException&) {
    return std::nullopt;
  }
  if (title.isEmpty() && bl::DeltaExtension::isEmptyDocument(body)) return std::nullopt;
  const Json value{{"content", body.toJson()}, {"title", title.toStdString()}};
  return QString::fromStdString(value.dump());
}

// The guard matters because QDir of an empty string means the working directory, which would then
// count as the media folder. The folder is resolved once, so it has to exist by now; the registry
// is borrowed and may be null.
RichTextSendMedia::RichTextSendMedia(const quill::MediaResourceRegistry* registry, QString mediaFolder)
    : registry_(registry), folder_(mediaFolder.isEmpty() ? QString() : QDir(mediaFolder).canonicalPath()) {}

bool RichTextSendMedia::isRemoteMedia(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool RichTextSendMedia::insideMediaFolder(const QString& path) const {
  if (folder_.isEmpty()) return false;
  // Resolves links and "..", and is empty for a missing file, so real locations are compared.
  const QString real = QFileInfo(path).canonicalFilePath();
  // The slash keeps out a sibling with the same beginning: with folder /a/media, /a/media2/x.png
  // does not match.
  return !real.isEmpty() && real.startsWith(folder_ + QLatin1Char('/'));
}

bool RichTextSendMedia::localMediaAvailable(const QString& address) const {
  if (isRemoteMedia(address)) return true;
  // A token passes on registry membership alone; fileForUpload looks at the file behind it.
  if (address.startsWith(kTokenPrefix)) return registry_ && registry_->contains(address);
  return QFileInfo(address).isFile() && insideMediaFolder(address);
}

bool RichTextSendMedia::localMediaFilesExist(const models::RichTextDelta& delta) const {
  for (const Json& op : delta.operations())
    for (const QString& address : mediaAddresses(op))
      if (!localMediaAvailable(address)) return false;
  return true;
}

std::optional<bl::PickedFile> RichTextSendMedia::fileForUpload(const QString& address) const {
  if (isRemoteMedia(address)) return std::nullopt;
  QString path = address;
  std::optional<QString> mime;
  if (address.startsWith(kTokenPrefix)) {
    if (!registry_) return std::nullopt;
    const auto entry = registry_->lookup(address);
    const auto entryPath = registry_->pathForToken(address);
    if (!entry || !entryPath) return std::nullopt;
    path = *entryPath;
    mime = entry->mimeType;
  }
  // A path from the registry gets the same folder test as a plain one.
  if (!QFileInfo(path).isFile() || !insideMediaFolder(path)) return std::nullopt;
  if (!mime) mime = QMimeDatabase().mimeTypeForFile(path).name();
  // The canonical path goes out, so the upload is given the location that was tested, not a link
  // to it.
  return bl::PickedFile{QFileInfo(path).canonicalFilePath(), mime, std::nullopt};
}

QStringList localMediaTokensInDelta(const models::RichTextDelta& delta) {
  QStringList out;
  for (const Json& op : delta.operations())
    for (const QString& address : mediaAddresses(op))
      if (address.startsWith(kTokenPrefix) && !out.contains(address)) out << address;
  return out;
}

std::vector<ToolbarControl> richTextToolbarControls(const ToolbarInputs& in) {
  const bool enabled = in.webContentFocused && !in.disabled;
  // Focus plays no part here: with the title focused the insert buttons go off, while send still
  // follows the document.
  const bool canSend = !in.disabled && !in.documentEmpty;
  std::vector<ToolbarControl> out;
  const auto add = [&out](const char* name, bool on) { out.push_back({QString::fromLatin1(name), on}); };
  add("emoji", enabled);
  add("mention", enabled);
  if (in.desktop) {
    if (in.hasCommunity) add("channel", enabled);
    add("image", enabled);
  } else {
    for (const char* name : {"image", "format", "outdent", "indent", "more"}) add(name, enabled);
  }
  if (in.editMode) {
    add("cancel", true);
    add("confirm", canSend);
  } else {
    add("send", canSend);
  }
  return out;
}

namespace {
// Read in both directions. A new enumerator needs a row here and a larger count; without a row its
// name comes out as "unknown".
constexpr std::array<std::pair<ToolbarItem, const char*>, 8> kToolbarItems{{
    {ToolbarItem::unknown, "unknown"},
    {ToolbarItem::keyboard, "keyboard"},
    {ToolbarItem::fontStyle, "fontStyle"},
    {ToolbarItem::emoji, "emoji"},
    {ToolbarItem::image, "image"},
    {ToolbarItem::more, "more"},
    {ToolbarItem::mention, "mention"},
    {ToolbarItem::channel, "channel"},
}};
}  // namespace

ToolbarItem toolbarItemNamed(const QString& name) {
  for (const auto& [item, text] : kToolbarItems)
    if (name == QLatin1String(text)) return item;
  return ToolbarItem::unknown;
}

QString toolbarItemName(ToolbarItem item) {
  for (const auto& [known, text] : kToolbarItems)
    if (known == item) return QString::fromLatin1(text);
  return QStringLiteral("unknown");
}

ToolbarItem toggledToolbarItem(ToolbarItem current, ToolbarItem tapped) {
  return current == tapped ? ToolbarItem::keyboard : tapped;
}

bool toolbarPanelAreaShown(ToolbarItem current, bool keyboardVisible) {
  // The keyboard as current item is not enough by itself: (keyboard, false) gives false, (emoji,
  // false) gives true.
  return keyboardVisible || (current != ToolbarItem::unknown && current != ToolbarItem::keyboard);
}

QString richTextInputFailureText(const quill::RichTextWebViewFailure& failure) {
  if (failure.stage == quill::RichTextWebViewFailureStage::runtimeMissing) return l10n::tr().richTextRuntimeRequired();
  return l10n::tr().richTextEditorFailedToLoad() + QStringLiteral(" (") + quill::stageName(failure.stage) +
         QLatin1Char(')');
}

bool richTextInputFailureOffersRetry(const quill::RichTextWebViewFailure& failure) {
  // Stages are listed by exclusion, so a new one offers a retry unless it is added here.
  return failure.stage != quill::RichTextWebViewFailureStage::unsupportedBrowser &&
         failure.stage != quill::RichTextWebViewFailureStage::runtimeMissing;
}

}  // namespace korvella::app::richtext
