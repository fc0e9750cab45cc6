// The 20-pixel strip at the top of the mobile home screens that says the client is connecting or has no
// network, sliding in and out as the state changes. Put it above a screen in a stack.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: bar
    objectName: "connectivityBar"
    // Anything with the connectivity service's int `status`; none reads as connected.
    property QtObject connectivity: null
    property real topInset: 0
    readonly property alias barState: state_

    ConnectivityBarState {
        id: state_
        status: bar.connectivity ? bar.connectivity.status : 0
    }

    y: topInset
    width: parent ? parent.width : 0
    visible: HomeIndexWindow.selectedTab !== 2
    clip: true
    height: state_.open ? 20 : 0
    Behavior on height {
        NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
    }

    Row {
        id: content
        objectName: "connectivityContent"
        anchors.horizontalCenter: parent.horizontalCenter
        height: 20
        spacing: 4
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62067
            size: 16
            color: Theme.tokens.colors.icon03
        }
        Text {
            objectName: "connectivityText"
            anchors.verticalCenter: parent.verticalCenter
            text: state_.textKey.length > 0 ? Tr[state_.textKey] : ""
            font.pixelSize: 14
            font.weight: Font.Medium
            lineHeight: 1.43
            color: Theme.tokens.colors.text03
        }
    }

    // Fades in while sliding down from 100 above whenever the state turns away from connected.
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: content; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        NumberAnimation { target: content; property: "y"; from: -100; to: 0; duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
    }
    Connections {
        target: state_
        function onChanged() { if (state_.open) entrance.restart() }
    }
}
