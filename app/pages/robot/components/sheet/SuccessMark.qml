// The success animation: a disc that grows in 200 ms, then its check that draws itself once.
import QtQuick
import Korvella.Design

Item {
    id: mark
    objectName: "successMark"
    property int startDuration: 200
    width: 80
    height: 80
    Rectangle {
        anchors.centerIn: parent
        width: 80
        height: 80
        radius: 40
        color: Theme.tokens.colors.primary02
        scale: 0.4
        NumberAnimation on scale { to: 1; duration: mark.startDuration; easing.type: Easing.OutBack; running: true }
    }
    KvlIcon {
        anchors.centerIn: parent
        codePoint: 0xF21F
        size: 44
        color: "white"
        opacity: 0
        SequentialAnimation on opacity {
            running: true
            PauseAnimation { duration: mark.startDuration }
            NumberAnimation { from: 0; to: 1; duration: 240 }
        }
    }
}
