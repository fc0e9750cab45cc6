/*
 * Finds the browser module next to the executable and wraps its C entry point in a factory. The
 * factory resolves that entry when the first page host is made, then calls it with the version,
 * the two services and the hooks, and owns what comes back.
 */
#include <QtCore/QCoreApplication>
#include <QtCore/QLibrary>

#include <stdexcept>

#include "chime_bridge/views/page_browser_module.h"
#include "platform/src/browser_share_context.h"

namespace korvella::chime {

QString pageBrowserModulePath() {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kPageBrowserModuleFile);
}

ChimePageHostFactory pageBrowserModuleFactory(MethodChannelCoordinator& coordinator, ChimeDiagnostics& diagnostics,
                                              QString modulePath) {
  return [&coordinator, &diagnostics, modulePath](ChimePageHost::Hooks hooks) -> std::unique_ptr<ChimePageHost> {
    // Stays loaded for the process: its pages outlive any one call.
    static CreateChimePageHost create = nullptr;
    // A failed load leaves this null, so the next call tries again; once resolved, later factories
    // reuse the entry whatever their path.
    if (!create) {
      QLibrary library(modulePath);
      create = reinterpret_cast<CreateChimePageHost>(library.resolve(kPageBrowserModuleEntry));
      if (!create)
        throw std::runtime_error("The meeting page's browser cannot be loaded: " + library.errorString().toStdString());
    }
    platform::ensureBrowserShareContext();
    std::unique_ptr<ChimePageHost> host(create(kPageBrowserModuleVersion, &coordinator, &diagnostics, &hooks));
    if (!host) throw std::runtime_error("The meeting page's browser cannot be loaded: version mismatch");
    return host;
  };
}

}  // namespace korvella::chime
