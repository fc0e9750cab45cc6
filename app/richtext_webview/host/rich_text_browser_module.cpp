// The editor's browser part as a module of its own: the only code of the app that links the browser engine.
#include "quill_editor/host/windows_rich_text_web_view_host.h"

extern "C" __attribute__((visibility("default"))) korvella::quill::RichTextBrowser* korvella_rich_text_browser(
    int version) {
  if (version != korvella::quill::kRichTextBrowserVersion) return nullptr;
  return &korvella::quill::inProcessRichTextBrowser();
}
