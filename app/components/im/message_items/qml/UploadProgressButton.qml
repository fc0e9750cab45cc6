// The upload indicator of one media cell: a ring with a cancel glyph while the file goes up, a done mark at
// the end until the address comes back.
import QtQuick
import Korvella.Design
import Korvella.Im

Item {
    id: root
    required property var message
    required property int index
    signal cancel()
    // -1 once the file is uploaded: nothing is shown then.
    readonly property real progress: ImItems.progressVersion >= 0 ? ImItems.uploadProgress(message, index) : 0
    visible: progress >= 0
    width: 24
    height: 24
    Rectangle {
        objectName: "uploadRing"
        visible: root.progress >= 0 && root.progress < 1
        anchors.fill: parent
        radius: 12
        color: Theme.tokens.colors.scrimScrimBlack60
        ProgressRing { anchors.fill: parent; anchors.margins: 2; value: root.progress; color: "white" }
        KvlIcon { anchors.centerIn: parent; codePoint: 61938; size: 16; color: "white" }
        MouseArea {
            objectName: "cancelUpload"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.cancel()
        }
    }
    Item {
        id: done
        objectName: "uploadDone"
        visible: root.progress >= 1
        x: 4
        y: -4
        width: 32
        height: 32
        Rectangle { anchors.centerIn: parent; width: 24; height: 24; radius: 12; color: "white" }
        KvlIcon { anchors.centerIn: parent; codePoint: 62167; size: 32; color: Theme.tokens.colors.schemesPrimary }
    }
}
