// A small icon button of the call's control bar that rests as its face alone: the background, overlay and glyph
// the icon button draws at rest, with the same tap. The real button (hover, press and focus looks, keys) is made
// over the face on the first hover or keyboard focus and kept: the bar's two idle buttons made as controls took a
// third of its first frame.
import QtQuick
import Korvella.Design

Item {
    id: root
    property int glyph: 0
    property var pressHandler: null
    readonly property Item control: real.item
    readonly property real edge: ButtonStyle.iconButtonEdge(ButtonStyle.ButtonSize.Small)
    property bool made: false
    implicitWidth: edge
    implicitHeight: edge
    activeFocusOnTab: !made
    // The focus passes on once the change that brought it here is over: handed on inside that change, it did not hold.
    onActiveFocusChanged: if (activeFocus) { made = true; Qt.callLater(passFocus) }
    function passFocus() { if (activeFocus && real.item) real.item.forceActiveFocus(Qt.TabFocusReason) }

    Rectangle {
        readonly property buttonColors look: ButtonStyle.icon(Theme.tokens, ButtonStyle.IconButtonVariant.Standard,
                                                              false, false, false, false, false, false)
        readonly property buttonGeometry geometry: ButtonStyle.geometry(ButtonStyle.ButtonSize.Small,
                                                                        ButtonStyle.ButtonType.Adaptive)
        visible: !root.control
        anchors.fill: parent
        radius: geometry.hasShape ? geometry.radius : height / 2
        color: look.background
        border.width: look.borderWidth
        border.color: look.border
        Rectangle { anchors.fill: parent; radius: parent.radius; color: parent.look.overlay }
        // Painted: drawn as the icon item draws it, without a text layout.
        KvlGlyph {
            anchors.centerIn: parent
            codePoint: root.glyph
            size: ButtonStyle.iconButtonIconSize(ButtonStyle.ButtonSize.Small)
            color: parent.look.foreground
        }
    }
    HoverHandler {
        enabled: !root.control
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) root.made = true
    }
    TapHandler {
        enabled: !root.control
        onTapped: if (root.pressHandler) root.pressHandler()
    }
    Loader {
        id: real
        anchors.fill: parent
        active: root.made
        sourceComponent: AppIconButton3 {
            size: ButtonStyle.ButtonSize.Small
            glyph: root.glyph
            pressHandler: root.pressHandler
        }
    }
}
