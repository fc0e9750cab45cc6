// The desktop chat's bottom panel, where longer texts are written and rich-text
// messages edited. It stands over the composer; until the rich-text editor is
// part of this build the panel holds only its frame and its close button.
import QtQuick
import Korvella.Design

Rectangle {
    id: panel
    objectName: "bottomPanel"
    // The rich-text message being edited; "" for a new text.
    property string messageId: ""
    signal closeRequested()

    radius: 8
    color: Theme.tokens.colors.schemesSurfaceContainerLowest
    border.width: 1
    border.color: Theme.tokens.colors.line03
    // The composer under it takes no presses while the panel is up.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }

    AppIconButton {
        objectName: "bottomPanelClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        glyph: 0xF290
        iconSize: 20
        padding: 4
        backgroundColor: "transparent"
        tapHandler: function() { panel.closeRequested() }
    }
    Keys.onEscapePressed: panel.closeRequested()
}
