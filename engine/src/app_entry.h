// The one C entry point of the application library and what the host hands to it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define KORVELLA_APP_ENTRY_SYMBOL "korvella_app_main"
#define KORVELLA_APP_CONTEXT_VERSION 1

typedef struct KorvellaAppContext {
  int version;      // KORVELLA_APP_CONTEXT_VERSION
  void* messenger;  // korvella::engine::Messenger*, the app's only way to the host
  void* view;       // QQuickItem* the application builds its root in
} KorvellaAppContext;

// argv holds the command-line arguments without the program path, as UTF-8. Returns 0 when started.
typedef int (*KorvellaAppMain)(const KorvellaAppContext* context, int argc, const char* const* argv);

#ifdef __cplusplus
}
#endif
