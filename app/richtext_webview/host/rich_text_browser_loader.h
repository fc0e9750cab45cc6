// The editor's browser part, loaded from its module on the first editor view made: until then the program maps
// none of the browser engine.
#pragma once

#include <QtCore/QString>

#include "quill_editor/host/rich_text_browser.h"

namespace korvella::app {

// "richtext_browser.so" beside the library or program this code is part of.
QString richTextBrowserModulePath();
// Loads the module once; null (and a log line) when it cannot be loaded or is of another version.
quill::RichTextBrowser* loadRichTextBrowser();
// Tests name another module file, or give a browser of their own, before the first view is made.
void setRichTextBrowserModulePath(const QString& path);
void setRichTextBrowser(quill::RichTextBrowser* browser);

}  // namespace korvella::app
