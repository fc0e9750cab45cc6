// The meeting page's browser part: loaded by the program on the first call, so the browser engine stays out of
// the program until a meeting needs it.
#include "chime_bridge/views/page_browser_module.h"

#include "chime_bridge/views/web_engine_page_host.h"

extern "C" __attribute__((visibility("default"))) korvella::chime::ChimePageHost* korvella_create_chime_page_host(
    int version, korvella::chime::MethodChannelCoordinator* coordinator, korvella::chime::ChimeDiagnostics* diagnostics,
    korvella::chime::ChimePageHost::Hooks* hooks) {
  if (version != korvella::chime::kPageBrowserModuleVersion || !coordinator || !diagnostics || !hooks) return nullptr;
  return new korvella::chime::WebEnginePageHost(*coordinator, *diagnostics, std::move(*hooks),
                                                korvella::chime::WebEnginePageHost::defaultUserDataFolder());
}
