// A small icon button of the call's control bar that rests as its face alone: what the icon button draws at rest,
// with the same tap. The real button (hover, press and focus looks, keys) is made
// over the face on the first hover or keyboard focus and kept: the bar's two idle buttons made as controls took a
// third of its first frame.
import QtQuick
import Korvella.Design

Item {
    id: root
    property int glyph: 0
    property var pressHandler: null
    readonly property Item control: real
    property Item real: null
    readonly property real edge: ButtonStyle.iconButtonEdge(ButtonStyle.ButtonSize.Small)
    property bool made: false
    implicitWidth: edge
    implicitHeight: edge
    activeFocusOnTab: !made
    // The focus passes on once the change that brought it here is over: handed on inside that change, it did not hold.
    onActiveFocusChanged: if (activeFocus) { made = true; Qt.callLater(passFocus) }
    function passFocus() { if (activeFocus && real) real.forceActiveFocus(Qt.TabFocusReason) }
    onMadeChanged: if (made && !real) real = realMaker.createObject(root)

    // The standard icon button at rest has no fill, overlay or border: its face is the glyph alone, painted as the
    // icon item draws it, without a text layout.
    KvlGlyph {
        readonly property buttonColors look: ButtonStyle.icon(Theme.tokens, ButtonStyle.IconButtonVariant.Standard,
                                                              false, false, false, false, false, false)
        visible: !root.control
        anchors.centerIn: parent
        codePoint: root.glyph
        size: ButtonStyle.iconButtonIconSize(ButtonStyle.ButtonSize.Small)
        color: look.foreground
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
