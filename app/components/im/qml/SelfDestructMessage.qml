// The cover of another user's self-destruct message: blurred and veiled under "Click to view" until tapped.
// A tap asks once for the reveal; taps on a revealed cover do nothing, so the destruction time stays put.
import QtQuick
import Qt5Compat.GraphicalEffects
import Korvella.Design
import Korvella.L10n
import Korvella.Im

// The body lies straight in this item, which is the blur's source; the cover, made only for a message that has one,
// lies beside it in the parent: an item holding the body apart from the cover would be one more in every row.
Item {
    id: root
    required property imMessage message
    // The channel's loaded window holds the message (search results and the like do not).
    property bool inWindow: true
    property bool covers: true
    signal revealRequested()

    readonly property int blurRadius: covers ? ImRows.coverBlurRadius(message, inWindow) : 0
    property bool revealed: ImRows.isRevealed(message)
    // 0 covered, 1 clear; a message already revealed starts clear. It fades in the cover, which only a covered
    // message makes: most rows need no animation.
    readonly property real clearness: cover.item ? cover.item.clearness : (revealed ? 1 : 0)
    readonly property bool blurring: blurRadius > 0 && clearness < 1
    readonly property bool dark: Theme.dark

    implicitWidth: Math.max(childrenRect.width, blurRadius > 0 && !revealed && cover.item ? cover.item.labelWidth : 0)
    implicitHeight: Math.max(childrenRect.height, blurRadius > 0 && !revealed && cover.item ? cover.item.labelHeight : 0)
    // Hidden under its blur (which still draws it), and out of reach until revealed.
    visible: !root.blurring
    enabled: root.blurRadius === 0 || root.revealed

    Loader {
        id: cover
        parent: root.parent
        x: root.x
        y: root.y
        width: root.width
        height: root.height
        active: root.blurRadius > 0
        visible: active
        sourceComponent: Item {
            property real clearness: root.revealed ? 1 : 0
            Behavior on clearness { NumberAnimation { duration: 300 } }
            readonly property real labelWidth: label.implicitWidth
            readonly property real labelHeight: label.implicitHeight
            GaussianBlur {
                objectName: "coverBlur"
                visible: root.blurring
                width: root.width
                height: root.childrenRect.height
                source: root
                radius: root.blurRadius * (1 - root.clearness)
                samples: 2 * Math.ceil(radius) + 1
                transparentBorder: false
            }
            Rectangle {
                objectName: "veil"
                visible: root.blurring
                width: root.width
                height: root.childrenRect.height
                radius: 8
                color: root.dark ? Qt.rgba(0, 0, 0, 0.5 * (1 - root.clearness)) : Qt.rgba(1, 1, 1, 0.8 * (1 - root.clearness))
            }
            Row {
                id: label
                objectName: "clickToView"
                visible: !root.revealed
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
                    if (root.revealed) return
                    root.revealed = true
                    root.revealRequested()
                }
            }
        }
    }
}
