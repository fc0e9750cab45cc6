// The rail while a community is previewed: only that community, always selected, and "Exit Preview".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home

Rectangle {
    id: rail
    objectName: "visitorRail"
    property QtObject visitor
    color: Theme.tokens.colors.background03

    Column {
        width: parent.width
        topPadding: 6
        RailButton {
            objectName: "railItem_visitor"
            selected: true
            tooltip: rail.visitor ? rail.visitor.name : ""
            onTapped: rail.visitor.reopenChannel()
            CommunityIcon {
                name: rail.visitor ? rail.visitor.name : ""
                icon: rail.visitor ? rail.visitor.icon : ""
                size: 48
                radius: 16
            }
        }
        Item { width: 1; height: 12 }
        KvlTooltip {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            message: Tr.homeExitPreview
            direction: KvlTooltip.Right
            Rectangle {
                objectName: "exitPreviewButton"
                anchors.fill: parent
                radius: 20
                color: exitHover.hovered ? Theme.tokens.colors.fill02 : Theme.tokens.colors.fill04
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: 0xF1A6
                    size: 24
                    color: Theme.tokens.colors.primary03
                }
                HoverHandler { id: exitHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: rail.visitor.exit() }
            }
        }
    }
}
