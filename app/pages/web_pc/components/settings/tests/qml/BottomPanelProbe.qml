import QtQuick
import Korvella.WebPc.Components

// A page's unsaved-changes bar, placed into a page by the tests.
BottomPanel {
    cancelAction: function() { hasChanges = false }
    saveAction: function() { hasChanges = false }
}
