// The round send arrow of the share and forward sheets.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

T.AbstractButton {
    id: control
    property var pressHandler: null
    readonly property bool active: enabled && typeof pressHandler === "function"

    hoverEnabled: true
    implicitWidth: 32 + leftPadding + rightPadding
    implicitHeight: 32 + topPadding + bottomPadding
    padding: 0
    onClicked: if (active) pressHandler()

    // The pointer's shape follows the control's own hover, as the other buttons do, without a handler object.
    readonly property int mouseCursor: active ? Qt.PointingHandCursor : Qt.ForbiddenCursor
    onHoveredChanged: ButtonStyle.setCursor(control, hovered ? mouseCursor : -1)
    onMouseCursorChanged: if (hovered) ButtonStyle.setCursor(control, mouseCursor)

    // A plain child centred in the (evenly padded) button rather than a content item: a deferred content item
    // is made through a creation pass of its own. The glyph is painted, without a Text item's layout and node.
    KvlGlyph {
        objectName: "sendGlyph"
        anchors.centerIn: parent
        codePoint: 0xF1C0
        size: 24
        color: !control.active ? Theme.tokens.colors.icon04
             : control.pressed ? Theme.tokens.colors.primary01 : Theme.tokens.colors.primary02
    }
}
