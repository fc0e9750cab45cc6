// The cover of a self-destruct message: its body blurred and veiled under "Click to view" until tapped, fading out
// once revealed. Made from its own file for a message that has one, so the blur's module loads with the first such
// message and a channel without one never loads it.
import QtQuick
import Qt5Compat.GraphicalEffects
import Korvella.Design
import Korvella.L10n

Item {
    id: cover
    required property SelfDestructMessage body
    property real clearness: body.revealed ? 1 : 0
    Behavior on clearness { NumberAnimation { duration: 300 } }
    readonly property real labelWidth: label.implicitWidth
    readonly property real labelHeight: label.implicitHeight
    GaussianBlur {
        objectName: "coverBlur"
        visible: cover.body.blurring
        width: cover.body.width
        height: cover.body.childrenRect.height
        source: cover.body
        radius: cover.body.blurRadius * (1 - cover.body.clearness)
        samples: 2 * Math.ceil(radius) + 1
        transparentBorder: false
    }
    Rectangle {
        objectName: "veil"
        visible: cover.body.blurring
        width: cover.body.width
        height: cover.body.childrenRect.height
        radius: 8
        color: cover.body.dark ? Qt.rgba(0, 0, 0, 0.5 * (1 - cover.body.clearness))
                               : Qt.rgba(1, 1, 1, 0.8 * (1 - cover.body.clearness))
    }
    Row {
        id: label
        objectName: "clickToView"
        visible: !cover.body.revealed
        anchors.centerIn: parent
        leftPadding: 14
        rightPadding: 14
        spacing: 2
        Text {
            text: Tr.clickToView
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.schemesPrimary
        }
    }
    TapHandler {
        onTapped: {
            if (cover.body.revealed) return
            cover.body.revealed = true
            cover.body.revealRequested()
        }
    }
}
