import QtQuick
import Korvella.Design

// The design tooltip around its content: opens on hover at once, at most 256 wide, towards `direction`; the
// content keeps its own cursor.
KvlTooltip {
    property string key
    objectName: key !== "" ? key : "tooltip"
    trigger: KvlTooltip.Hover
    delay: 0
    maxWidth: 256
    enabled: true
}
