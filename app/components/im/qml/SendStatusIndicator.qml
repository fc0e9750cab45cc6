// The left column of an own message: a spinner while sending, a failure mark to tap when it failed.
import QtQuick
import Korvella.Design
import Korvella.Im

Item {
    id: root
    required property string state_
    signal failureTapped()
    implicitWidth: 28 + 20
    implicitHeight: 20

    LoadingIndicator {
        objectName: "sendingSpinner"
        visible: root.state_ === "spinner"
        x: 28
        anchors.verticalCenter: parent.verticalCenter
        size: 15
        strokeWidth: 2.3
        color: Theme.tokens.colors.icon06
    }
    KvlIcon {
        objectName: "failureIcon"
        visible: root.state_ === "failure"
        x: 28
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF135
        size: 20
        color: Theme.tokens.colors.redPrimary
        TapHandler { onTapped: root.failureTapped() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
