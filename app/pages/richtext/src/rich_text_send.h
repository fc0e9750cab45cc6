// The decisions of the rich-text composer that need no page: what a draft stores, which media a send may upload
// and from where, which toolbar controls show and when they work, and the failure view's texts.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/models/rich_text_delta.h"
#include "quill_editor/host/web_view_failure.h"
#include "quill_editor/mapping/rich_text_delta_mapper.h"
#include "quill_editor/media/media_resource_registry.h"

namespace korvella::app::richtext {

// The stored draft of a page snapshot: {"content", "title"} as JSON text, or none (the draft is removed) for an
// empty title with an empty body, or a body whose media cannot be named by a file path.
std::optional<QString> richTextDraftValue(const std::optional<quill::RichTextSnapshot>& snapshot,
                                          const quill::TokenToPathResolver& tokenToPath);

// Where a send may take local media from: the registry's entries, and files inside the editor's own media folder.
// A path anywhere else is refused, so a stored or crafted document cannot upload a file the user never picked.
class RichTextSendMedia {
 public:
  RichTextSendMedia(const quill::MediaResourceRegistry* registry, QString mediaFolder);

  static bool isRemoteMedia(const QString& address);
  bool localMediaAvailable(const QString& address) const;
  // Every image, video and poster address is remote, a known token or an existing file of the media folder.
  bool localMediaFilesExist(const models::RichTextDelta& delta) const;
  // The file to upload for a local address; none for remote ones and anything outside the media folder.
  std::optional<bl::PickedFile> fileForUpload(const QString& address) const;

 private:
  bool insideMediaFolder(const QString& path) const;

  const quill::MediaResourceRegistry* registry_;
  QString folder_;  // canonical; empty when the folder does not exist
};

// The local media tokens of a Delta, in first-seen order.
QStringList localMediaTokensInDelta(const models::RichTextDelta& delta);

// One control of the toolbar row as shown: its name and whether it reacts.
struct ToolbarControl {
  QString name;
  bool enabled = false;
  bool operator==(const ToolbarControl&) const = default;
};
struct ToolbarInputs {
  bool desktop = true;
  bool hasCommunity = false;
  bool editMode = false;
  bool disabled = true;  // the page is not ready, or failed
  bool webContentFocused = true;
  bool documentEmpty = true;
};
// Desktop: emoji, mention, channel (with a community), image, then "send" or "cancel" and "confirm".
// Mobile: emoji, mention, image, format, outdent, indent, more, then "send" or "cancel" and "confirm".
std::vector<ToolbarControl> richTextToolbarControls(const ToolbarInputs& in);

// What sits under the mobile row, where the software keyboard would be: nothing, the keyboard, one of the panels
// (format, emoji, media, "more") or, while its sheet is open, a picker.
enum class ToolbarItem { unknown, keyboard, fontStyle, emoji, image, more, mention, channel };
ToolbarItem toolbarItemNamed(const QString& name);  // unknown for a name it does not know
QString toolbarItemName(ToolbarItem item);
// A panel's button: the panel, or back to the keyboard when that panel was shown.
ToolbarItem toggledToolbarItem(ToolbarItem current, ToolbarItem tapped);
// The area under the row keeps the keyboard's place while the keyboard or any item but the keyboard is up.
bool toolbarPanelAreaShown(ToolbarItem current, bool keyboardVisible);

// The composer's failure view: its text and whether it offers "Retry" (or, for a missing runtime, its button).
QString richTextInputFailureText(const quill::RichTextWebViewFailure& failure);
bool richTextInputFailureOffersRetry(const quill::RichTextWebViewFailure& failure);

}  // namespace korvella::app::richtext
