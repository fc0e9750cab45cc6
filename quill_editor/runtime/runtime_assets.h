// The editor page's bundled files, packaged as Qt resources under kRuntimeAssetPrefix.
#pragma once

#include <QtCore/QString>

namespace korvella::quill {

inline constexpr char kRuntimeAssetPrefix[] = ":/packages/quill_editor/assets/richtext_webview_runtime/";

// Keeps the resources linked in when nothing else of the library is referenced; call before reading them.
void ensureRuntimeAssets();

}  // namespace korvella::quill
