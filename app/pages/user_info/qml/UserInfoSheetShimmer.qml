// The card's placeholder while the user loads: the picture, two name lines, the text and the buttons.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    objectName: "userInfoSheetShimmer"
    implicitWidth: 320
    implicitHeight: 300
    readonly property color bone: Theme.tokens.colors.fill02
    Column {
        x: 16
        y: 44
        width: parent.width - 32
        spacing: 12
        Row {
            spacing: 12
            SkeletonAnimation { width: 72; height: 72; circle: true; baseColor: root.bone }
            Column {
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                SkeletonAnimation { width: 140; height: 18; baseColor: root.bone }
                SkeletonAnimation { width: 96; height: 14; baseColor: root.bone }
            }
        }
        SkeletonAnimation { width: parent.width; height: 14; baseColor: root.bone }
        SkeletonAnimation { width: parent.width * 0.7; height: 14; baseColor: root.bone }
        Row {
            spacing: 16
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: 3
                SkeletonAnimation { width: 40; height: 40; circle: true; baseColor: root.bone }
            }
        }
    }
}
