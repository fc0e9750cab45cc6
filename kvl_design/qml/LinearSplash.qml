// The touch splash of the mobile look: tints the whole control at once, then fades out over 500 ms once the
// touch is confirmed; a cancelled touch fades out the same way.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property color splashColor: Theme.tokens.colors.stateLayersOnSurfaceOpacity16
    readonly property int startAlpha: Motion.splashStartAlpha(splashColor.a)
    property int alpha: startAlpha

    anchors.fill: parent
    color: Qt.rgba(splashColor.r, splashColor.g, splashColor.b, alpha / 255)

    NumberAnimation {
        id: fade
        target: root
        property: "alpha"
        to: 0
        duration: 500
        onFinished: root.destroy()
    }

    function confirm() {
        fade.from = root.alpha
        fade.start()
    }
    function cancel() {
        confirm()
    }
}
