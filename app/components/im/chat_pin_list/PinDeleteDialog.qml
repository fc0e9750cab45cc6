// The confirmation before a pin is removed: the message as a read-only preview. OK waits for
// the unpin, so a refusal keeps the dialog and the pin.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Rectangle {
    id: root
    objectName: "pinDeleteDialog"
    required property imMessage message
    implicitWidth: 416
    implicitHeight: Math.min(preview.implicitHeight + 32, 400)
    radius: 12
    border.width: 1
    border.color: Theme.tokens.colors.line06
    color: "transparent"
    clip: true
    Flickable {
        anchors.fill: parent
        contentHeight: preview.implicitHeight + 32
        MessageLayout {
            id: preview
            y: 16
            width: root.width
            message: root.message
            isPreview: true
            interactive: false
            enabled: false
        }
    }
}
