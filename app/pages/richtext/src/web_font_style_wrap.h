// The format panel's decisions for the web editor: what it highlights at the caret, and the commands its buttons
// send. Paragraph commands (heading, body text, list, quote) reach the page strictly one after another, so a body
// clear's several toggles and a later heading choice keep their order; a heading or body choice shows at once
// while the page is still applying it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/rich_text_editor_controller.h"

namespace korvella::app::richtext {

enum class MobileInlineFormat { bold, italic, underline };
enum class MobileHeaderLevel { h1, h2, h3 };
enum class MobileListType { ordered, bullet };

struct MobileFormatPanelState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<MobileHeaderLevel> header;
  std::optional<MobileListType> list;
  bool blockquote = false;
  bool operator==(const MobileFormatPanelState&) const = default;
};

// The page's reported formats as the panel shows them (its strike-through is not shown); empty for none.
MobileFormatPanelState panelStateOf(const std::optional<quill::ProtocolEditorState>& state);

class WebFontStyleWrap {
 public:
  struct Callbacks {
    // Hands the keyboard back to the page after a paragraph choice.
    std::function<void()> claimFocus;
    // Finishes once the panel has let go of the keyboard.
    std::function<QCoro::Task<>()> waitForBlur;
    // The shown state may have changed.
    std::function<void()> changed;
  };

  explicit WebFontStyleWrap(Callbacks callbacks);
  ~WebFontStyleWrap();
  WebFontStyleWrap(const WebFontStyleWrap&) = delete;
  WebFontStyleWrap& operator=(const WebFontStyleWrap&) = delete;

  // Another load of the page: what is queued for the old one is skipped, pending choices are dropped.
  void setController(quill::RichTextEditorController* controller);

  MobileFormatPanelState displayState() const;
  // Paragraph commands queued and not finished.
  int inFlight() const;

  QCoro::Task<> toggleInline(MobileInlineFormat format);
  void selectHeader(MobileHeaderLevel level);
  void selectBody();
  void toggleList(MobileListType type);
  void toggleBlockquote();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace korvella::app::richtext
