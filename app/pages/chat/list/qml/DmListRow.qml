// One conversation of the list: avatar or group icon with its badge, title and time, preview line; the
// conversation menu on a right click keeps the row drawn selected while it is open.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Sheets.DmMenu

Item {
    id: row
    required property var list
    required property int index
    required property string channelId
    required property string kind
    required property string title
    required property string avatar
    required property string userId
    required property bool anonymous
    required property bool favorited
    required property bool hasPreview
    required property bool isDraft
    required property string preview
    required property string status
    required property string timeText
    required property int badgeCount
    required property bool badgeDot
    required property string menu
    required property bool selected
    required property bool phone

    property real avatarSize: 36
    readonly property var colors: Theme.tokens.colors
    readonly property bool menuOpen: menuLoader.item ? menuLoader.item.opened : false
    readonly property bool drawnSelected: selected || menuOpen
    // The service conversations' accounts carry no picture: each gets a glyph of its own.
    readonly property int serviceGlyph: kind === "systemMessage" ? 0xF196
                                      : kind === "communityNotice" ? 0xF16A
                                      : kind === "circleNotice" ? 0xF11E : 0

    objectName: "dmRow_" + channelId
    width: ListView.view ? ListView.view.width : 240
    height: kind === "empty" ? 0 : 54
    visible: kind !== "empty"

    Rectangle {
        id: surface
        objectName: "dmRowSurface"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        radius: 8
        color: row.drawnSelected ? row.colors.stateLayersOnSurfaceOpacity10
                                 : (hover.hovered ? row.colors.stateLayersOnSurfaceOpacity08 : "transparent")
        Behavior on color { ColorAnimation { duration: 200 } }

        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: row.list.open(row.channelId)
        }

        Item {
            id: leading
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: row.avatarSize
            height: row.avatarSize
            KvlBadge {
                objectName: "dmBadge"
                anchors.fill: parent
                show: row.badgeCount > 0 || row.badgeDot
                count: row.badgeCount
                offset: Qt.point(-3, -3)
                Loader {
                    width: row.avatarSize
                    height: row.avatarSize
                    sourceComponent: row.kind === "group" ? groupIcon
                                     : (row.serviceGlyph !== 0 && row.avatar === "" ? serviceIcon : userAvatar)
                }
            }
        }
        Component {
            id: groupIcon
            Avatar {
                objectName: "dmGroupIcon"
                url: row.avatar
                size: row.avatarSize
                radius: 8
                Text {
                    anchors.centerIn: parent
                    visible: row.avatar === ""
                    text: row.title.length > 0 ? row.title.charAt(0).toUpperCase() : "#"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: row.avatarSize / 2.4
                    font.weight: Font.DemiBold
                    color: row.colors.text03
                }
            }
        }
        Component {
            id: serviceIcon
            Rectangle {
                objectName: "dmServiceIcon"
                width: row.avatarSize
                height: row.avatarSize
                radius: width / 2
                color: row.colors.primary01
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: row.serviceGlyph
                    size: Math.round(row.avatarSize * 0.55)
                    color: "white"
                }
            }
        }
        Component {
            id: userAvatar
            RealtimeAvatar {
                userId: row.userId
                size: row.avatarSize
                showUserInfoOnTap: false
            }
        }

        Column {
            anchors.left: leading.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                id: titleLine
                width: parent.width
                spacing: 4
                KvlIcon {
                    id: lock
                    visible: row.kind === "crypto" || row.anonymous
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF15D
                    size: 16
                    color: row.colors.schemesOnSurface
                }
                Text {
                    id: titleText
                    objectName: "dmTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, titleLine.width - time.implicitWidth - 8
                                    - (pin.visible ? pin.width + titleLine.spacing : 0)
                                    - (official.visible ? official.width + titleLine.spacing : 0)
                                    - (lock.visible ? lock.width + titleLine.spacing : 0))
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: row.colors.text01
                }
                Rectangle {
                    id: official
                    visible: row.kind === "systemMessage"
                    anchors.verticalCenter: parent.verticalCenter
                    width: officialText.implicitWidth + 8
                    height: 16
                    radius: 15
                    color: row.colors.primary14
                    Text {
                        id: officialText
                        anchors.centerIn: parent
                        text: Tr.dmListOfficial
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: row.colors.primary01
                    }
                }
                Rectangle {
                    id: pin
                    objectName: "dmPin"
                    visible: row.favorited
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: row.colors.extendedColorsCommonColorsCommonYellow
                    Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: 9; width: 2; height: 5; color: parent.color }
                }
            }
            Row {
                id: subtitleLine
                width: parent.width
                spacing: 4
                visible: row.hasPreview || row.phone
                Text {
                    objectName: "dmDraftMarker"
                    visible: row.isDraft
                    text: "[" + Tr.dmListDraft + "]"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: row.colors.schemesError
                }
                KvlIcon {
                    objectName: "dmFailedIcon"
                    visible: row.status === "failed"
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF224
                    size: 16
                    color: row.colors.schemesError
                }
                Rectangle {
                    objectName: "dmSendingIcon"
                    visible: row.status === "sending"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    radius: 6
                    color: "transparent"
                    border.width: 1.5
                    border.color: row.colors.schemesOnSurfaceVariant
                    opacity: 0.4
                    Rectangle { x: 5; y: 2.5; width: 1.5; height: 4; color: parent.border.color }
                }
                Text {
                    objectName: "dmPreview"
                    visible: row.hasPreview
                    width: Math.min(implicitWidth, subtitleLine.width - x
                                    - (callIcon.visible ? callIcon.width + subtitleLine.spacing : 0))
                    text: row.preview
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: row.colors.text03
                }
                KvlIcon {
                    id: callIcon
                    objectName: "dmCallIcon"
                    visible: row.phone
                    anchors.verticalCenter: parent.verticalCenter
                    // 8 after the text, counting the row's spacing.
                    leftPadding: row.hasPreview ? 8 - subtitleLine.spacing : 0
                    codePoint: 0xF19D
                    size: 16
                    color: row.colors.schemesOnSurface
                    opacity: 0.6
                }
            }
        }
        Text {
            id: time
            objectName: "dmTime"
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: parent.height / 2 - 2 - height
            text: row.timeText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: row.colors.text04
        }
    }

    // The menu is made at the row's first right click: made with every row it would cost more than the row.
    property bool menuWanted: false
    MouseArea {
        objectName: "dmRowMenuTrigger"
        anchors.fill: surface
        z: 1
        enabled: row.menu !== "" && !menuLoader.active
        acceptedButtons: Qt.RightButton
        onPressed: (mouse) => {
            row.menuWanted = true
            if (menuLoader.item)
                menuLoader.item.openAtPointerPosition(mouse.x, mouse.y)
        }
    }
    Loader {
        id: menuLoader
        anchors.fill: surface
        z: 1
        active: row.menuWanted && row.menu !== ""
        sourceComponent: row.menu === "group" ? groupMenu : dmMenu
    }
    Component {
        id: groupMenu
        GroupRightClickMenu { channelId: row.channelId }
    }
    Component {
        id: dmMenu
        DmItemContextMenu { channelId: row.channelId; userId: row.userId }
    }
}
