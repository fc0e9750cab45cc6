// The frame of a desktop chat's bottom panel, where longer texts are written and rich-text messages edited: the
// composer lies inside it, below the frame's close button.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

Rectangle {
    id: panel
    objectName: "bottomPanel"
    // What the composer opened it with: {messageId} of the rich-text message to edit, "" for a new text.
    property var payload: null
    readonly property string messageId: payload && payload.messageId ? payload.messageId : ""

    function close() { panel.BottomPanelToggleNotification.hide() }

    radius: 8
    color: Theme.tokens.colors.schemesSurfaceContainerLowest
    border.width: 1
    border.color: Theme.tokens.colors.line03
    focus: true
    Component.onCompleted: forceActiveFocus()

    AppIconButton {
        objectName: "bottomPanelClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        glyph: 0xF290
        iconSize: 20
        padding: 4
        backgroundColor: "transparent"
        tapHandler: function() { panel.close() }
    }
    Keys.onEscapePressed: panel.close()
}
