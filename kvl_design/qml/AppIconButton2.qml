// A circle that fades to 0.3 while pressed, optionally a white disc with a hairline border. A short tap
// still shows the whole fade before it returns.
import QtQuick
import Korvella.Design

Item {
    id: root
    property int glyph: 0
    property var tapHandler: null
    property int size: ButtonStyle.ButtonSize.Small
    property int variant: ButtonStyle.AppIconVariant.Secondary
    property bool bordered: false
    // 0 at rest, 1 fully pressed; the circle's opacity follows linearly.
    property real progress: 0
    readonly property real edge: ButtonStyle.appIconButton2Edge(size)
    readonly property alias fading: forward.running

    implicitWidth: edge
    implicitHeight: edge

    property bool releasePending: false

    function press() {
        releasePending = false
        back.stop()
        forward.duration = 150 * (1 - progress)
        forward.start()
    }
    function release() {
        if (forward.running) {
            releasePending = true
            return
        }
        back.duration = 150 * progress
        back.start()
    }

    NumberAnimation { id: forward; target: root; property: "progress"; to: 1
        onFinished: if (root.releasePending) { root.releasePending = false; root.release() } }
    NumberAnimation { id: back; target: root; property: "progress"; to: 0 }

    Rectangle {
        id: disc
        objectName: "disc"
        anchors.fill: parent
        radius: width / 2
        opacity: 1 - 0.7 * root.progress
        color: root.bordered ? Theme.tokens.colors.fill04 : "transparent"
        border.width: root.bordered ? 0.5 : 0
        border.color: Theme.tokens.colors.line03
        KvlIcon {
            anchors.centerIn: parent
            codePoint: root.glyph
            size: root.edge * 0.75
            color: ButtonStyle.appIconColor(Theme.tokens, root.variant)
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: root.press()
        onReleased: root.release()
        onCanceled: root.release()
        onClicked: if (typeof root.tapHandler === "function") root.tapHandler()
    }
}
