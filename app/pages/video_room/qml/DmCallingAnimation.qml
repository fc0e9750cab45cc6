// The ringing phone of a callee who has not joined yet: it rocks a quarter radian each way, 100 ms a swing.
import QtQuick
import Korvella.Design

Rectangle {
    width: 40
    height: 40
    radius: 24
    color: Qt.rgba(0, 0, 0, 0.3)
    KvlIcon {
        id: phone
        anchors.centerIn: parent
        codePoint: 0xF19D
        size: 24
        color: Theme.tokens.colors.primary03
        SequentialAnimation on rotation {
            loops: Animation.Infinite
            running: phone.visible
            NumberAnimation { from: -14.3; to: 14.3; duration: 100; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 14.3; to: -14.3; duration: 100; easing.type: Easing.InOutQuad }
        }
    }
}
