/*
 * Finds the browser module beside the running code, tries to load it once and hands out its
 * browser. One process-wide slot holds the path override, the result and whether a try was made; a
 * path set after that try is not used unless setRichTextBrowser(nullptr) clears the mark.
 */
#include "app/richtext_webview/host/rich_text_browser_loader.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

#include <dlfcn.h>

#include "extensions/src/logger.h"
#include "platform/src/browser_share_context.h"

namespace korvella::app {

namespace {

struct BrowserSlot {
  QString path;
  quill::RichTextBrowser* browser = nullptr;
  bool tried = false;
};

BrowserSlot& slot() {
  static BrowserSlot s;
  return s;
}

}  // namespace

QString richTextBrowserModulePath() {
  if (!slot().path.isEmpty()) return slot().path;
  // Looking up this function's own address yields the file that contains it, which may be a
  // library and not the program.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&richTextBrowserModulePath), &info) == 0 || !info.dli_fname) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/') +
         QLatin1String(quill::kRichTextBrowserModuleFile);
}

void setRichTextBrowserModulePath(const QString& path) { slot().path = path; }

void setRichTextBrowser(quill::RichTextBrowser* browser) {
  slot().browser = browser;
  slot().tried = browser != nullptr;
}

quill::RichTextBrowser* loadRichTextBrowser() {
  BrowserSlot& s = slot();
  if (s.tried) return s.browser;
  // Marked before the attempt, so a failure is remembered too: later views get null without
  // another try or log line.
  s.tried = true;
  // QLibrary's destructor does not unload the module, so the browser pointer outlives this local.
  QLibrary library(richTextBrowserModulePath());
  const auto entry = reinterpret_cast<quill::RichTextBrowserEntry>(library.resolve(quill::kRichTextBrowserEntry));
  if (entry) platform::ensureBrowserShareContext();
  s.browser = entry ? entry(quill::kRichTextBrowserVersion) : nullptr;
  if (!s.browser) {
    // An entry that was found but returned null refused the version number; otherwise the
    // library's own error is logged.
    log::error("RichTextWebView: the browser part cannot be loaded: " +
               (entry ? std::string("version mismatch") : library.errorString().toStdString()));
  }
  return s.browser;
}

}  // namespace korvella::app
