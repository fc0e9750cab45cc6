// A small icon button of the call's control bar that rests as its face alone: what the icon button draws at rest,
// with the same tap. The real button (hover, press and focus looks, keys) is made
// over the face on the first hover or keyboard focus and kept: the bar's two idle buttons made as controls took a
// third of its first frame.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

// The standard icon button at rest has no fill, overlay or border: its face is the glyph alone, in the standard
// icon's tone, painted with the item itself (no glyph item or style look of its own to make).
ControlIconFace {
    id: root
    property alias glyph: root.icon
    property var pressHandler: null
    readonly property Item control: real
    property Item real: null
    property bool made: false
    buttonSize: ButtonStyle.iconButtonEdge(ButtonStyle.ButtonSize.Small)
    iconSize: ButtonStyle.iconButtonIconSize(ButtonStyle.ButtonSize.Small)
    buttonColor: "transparent"
    iconTone: ControlIconFace.SchemesOnSurfaceVariant
    glyphShown: !root.control
    activeFocusOnTab: !made
    // The focus passes on once the change that brought it here is over: handed on inside that change, it did not hold.
    onActiveFocusChanged: if (activeFocus) { made = true; Qt.callLater(passFocus) }
    function passFocus() { if (activeFocus && real) real.forceActiveFocus(Qt.TabFocusReason) }
    onMadeChanged: if (made && !real) real = realMaker.createObject(root)

    HoverHandler {
        enabled: !root.control
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) root.made = true
    }
    TapHandler {
        enabled: !root.control
        onTapped: if (root.pressHandler) root.pressHandler()
    }
    Component {
        id: realMaker
        AppIconButton3 {
            anchors.fill: parent
            size: ButtonStyle.ButtonSize.Small
            glyph: root.glyph
            pressHandler: root.pressHandler
        }
    }
}
