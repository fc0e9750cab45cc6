// The centre pane while exploring: the "explore" header and its one highlighted entry.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: tab
    objectName: "exploreTab"

    Row {
        id: header
        x: 16
        height: 50
        spacing: 4
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF1B4
            size: 24
            color: Theme.tokens.colors.icon02
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.homeExploreTitle
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            color: Theme.tokens.colors.text02
        }
    }
    Rectangle {
        id: divider
        anchors { top: header.bottom; left: parent.left; right: parent.right }
        height: 1
        color: Theme.tokens.colors.schemesDividerSubtle
    }
    Rectangle {
        objectName: "exploreEntry"
        anchors { top: divider.bottom; topMargin: 8; left: parent.left; right: parent.right; leftMargin: 8; rightMargin: 8 }
        height: 44
        radius: 8
        color: Theme.tokens.colors.fill02
        Text {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: Tr.homeRailExploreCommunities
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.tokens.colors.text02
        }
    }
}
