// The scripts the host runs in the editor page: the bootstrap (configuration, theme, shell colour, placeholder,
// transport factory), the emoji definitions, and the two one-liners that deliver a protocol text and wake the
// editing session. The runtime loader embeds the first two in the page it serves; the view injects them again
// on every load and theme change, so each is safe to run any number of times.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvella::quill {

// How the page-side transport posts an envelope to the host.
enum class RichTextBridgeChannelKind { browserHandler, javaScriptChannel };

struct RichTextEmojiDefinition {
  QString id;
  QString assetKey;  // "assets/images/emoji/<id>.png"
};

struct RichTextBootstrapOptions {
  RichTextBridgeChannelKind channelKind = RichTextBridgeChannelKind::javaScriptChannel;
  QString token;
  int mediaMaxSize = 320;
  std::optional<QString> placeholder;
  std::uint32_t shellColor = 0xffffffffu;  // ARGB
  bool showCloseButton = false;
  bool darkTheme = false;
  std::optional<QString> titlePlaceholder;
  bool desktopToolbar = true;
  QStringList visibleInsertActions;
  bool showTitleInput = true;
};

// Opening text of the bootstrap, by which the loader finds an embedded copy.
inline constexpr char kBootstrapScriptPrefix[] = "(function injectKorvellaRichTextBridge() {";
inline constexpr char kEmojiDefinitionsPrefix[] = "window.__QV_RICHTEXT_EMOJI_DEFINITIONS__=";

QString buildRichTextTransportBootstrapJs(const RichTextBootstrapOptions& options);
QString buildEmojiDefinitionsBootstrapJs(const std::vector<RichTextEmojiDefinition>& definitions);
// Asset keys of the definitions with an id, in order.
QStringList emojiAssetKeys(const std::vector<RichTextEmojiDefinition>& definitions);
// "#rrggbb" of an ARGB value; alpha never shows.
QString richTextColorToCss(std::uint32_t argb);

QString buildDeliverProtocolJs(const QString& protocolText);
QString buildWakeEditingSessionJs(bool keepTitle);

// A JSON string literal that is also safe inside an HTML script element.
QString scriptStringLiteral(const QString& text);

}  // namespace korvella::quill
