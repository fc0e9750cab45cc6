// One row of the member pane: a group header in plain text, or a member in its group's card (avatar 36, name,
// app tag). A click opens the user card, a right click the user menu; rows of masked members stay inert.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    required property int index
    required property string kind
    required property string text
    required property string userId
    required property string avatar
    required property bool bot
    required property bool official
    required property bool first
    required property bool last
    required property bool tappable
    required property string textColor
    required property QtObject controller
    objectName: kind === "header" ? "memberHeader_" + index : "memberRow_" + index
    height: 44  // one height for every row, so a jump lands exactly where it aims

    Text {
        id: headerText
        objectName: "headerText"
        visible: row.kind === "header"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 6; leftMargin: 4 }
        text: row.text
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: row.textColor !== "" ? row.textColor : Theme.tokens.colors.text03
    }

    UserContextMenu {
        id: menu
        objectName: "memberMenu"
        implicitWidth: 0
        implicitHeight: 0
        visible: row.kind !== "header"
        anchors.fill: parent
        active: row.kind === "member"
        userId: row.userId
        channelId: row.controller.channelId
        communityId: row.controller.communityId
        onAboutToOpen: row.controller.holdRowUser(row.index)

        // The group's card: rounded at the run's first and last rows.
        Rectangle {
            id: card
            anchors.fill: parent
            radius: 12
            color: hover.hovered && row.tappable ? Theme.tokens.colors.fill02 : Theme.tokens.colors.background01
            Rectangle {
                visible: !row.first
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: parent.height / 2
                color: card.color
            }
            Rectangle {
                visible: !row.last
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: parent.height / 2
                color: card.color
            }
        }
        Avatar {
            id: picture
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            size: 36
            url: row.avatar
            visible: row.kind === "member"
        }
        Row {
            anchors { left: picture.right; leftMargin: 10; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                id: name
                objectName: "memberName"
                width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + 4 : 0))
                text: row.text
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text01
            }
            AppTag {
                id: tag
                visible: row.bot
                isOfficial: row.official
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        HoverHandler { id: hover }
        TapHandler {
            objectName: "memberTap"
            enabled: row.kind === "member" && row.tappable
            acceptedButtons: Qt.LeftButton
            cursorShape: Qt.PointingHandCursor
            // The card opens in the popover beside the row, as from any other picture or name.
            onTapped: {
                if (row.controller.tapRow(row.index))
                    UserInfoOpener.open(row.userId, row)
            }
        }
    }
}
