// One conversation of the list: avatar or group icon with its badge, title and time, preview line; the
// conversation menu on a right click keeps the row drawn selected while it is open.
// Each visible row is built on the list's first frame, so the row keeps few objects: the rarely shown marks are
// loaded only while shown, and the pieces' components come from the list (`parts`) rather than being made again
// in every row.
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
    // The shared components of the row's pieces (DmRowParts of the list).
    property QtObject parts: null

    property real avatarSize: 36
    // The touch layout: taller rows, no right-click menu, a long press opens the conversation's sheet.
    property bool desktop: true
    property real itemHeight: 54
    readonly property var colors: Theme.tokens.colors
    readonly property bool menuOpen: menuLoader.item ? menuLoader.item.opened : false
    readonly property bool drawnSelected: selected || menuOpen
    // The service conversations' accounts carry no picture: each gets a glyph of its own.
    readonly property int serviceGlyph: kind === "systemMessage" ? 0xF196
                                      : kind === "communityNotice" ? 0xF16A
                                      : kind === "circleNotice" ? 0xF11E : 0

    objectName: "dmRow_" + channelId
    width: ListView.view ? ListView.view.width : 240
    height: kind === "empty" ? 0 : itemHeight
    visible: kind !== "empty"

    Rectangle {
        id: surface
        objectName: "dmRowSurface"
        anchors.fill: parent
        anchors.leftMargin: row.desktop ? 8 : 0
        anchors.rightMargin: row.desktop ? 8 : 0
        radius: 8
        color: row.drawnSelected ? row.colors.stateLayersOnSurfaceOpacity10
                                 : (pointer.containsMouse ? row.colors.stateLayersOnSurfaceOpacity08 : "transparent")
        Behavior on color { ColorAnimation { duration: 200 } }

        Loader {
            id: picture
            // Read by the picture components, which the list shares between rows.
            readonly property string kind: row.kind
            readonly property string avatar: row.avatar
            readonly property string title: row.title
            readonly property string userId: row.userId
            readonly property real size: row.avatarSize
            readonly property int glyph: row.serviceGlyph
            x: row.desktop ? 8 : 16
            anchors.verticalCenter: parent.verticalCenter
            width: row.avatarSize
            height: row.avatarSize
            sourceComponent: !row.parts ? null
                             : row.kind === "group" ? row.parts.groupIcon
                             : (row.serviceGlyph !== 0 && row.avatar === "" ? row.parts.serviceIcon
                                                                            : row.parts.userAvatar)
        }
        // Most rows have no badge: a lone badge over the picture's top-right corner, made only while shown.
        Loader {
            objectName: "dmBadge"
            readonly property int count: row.badgeCount
            x: picture.x + picture.width + 3 - 18
            y: picture.y - 3
            active: row.badgeCount > 0 || row.badgeDot
            sourceComponent: row.parts ? row.parts.badge : null
        }

        Column {
            anchors.left: parent.left
            anchors.leftMargin: picture.x + row.avatarSize + 8
            anchors.right: parent.right
            anchors.rightMargin: row.desktop ? 8 : 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            // A Loader that is not active has no size, so the lines skip it.
            Row {
                id: titleLine
                width: parent.width
                spacing: 4
                Loader {
                    id: lock
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.kind === "crypto" || row.anonymous
                    sourceComponent: row.parts ? row.parts.lock : null
                }
                Text {
                    id: titleText
                    objectName: "dmTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, titleLine.width - time.implicitWidth - 8
                                    - (pin.item ? pin.width + titleLine.spacing : 0)
                                    - (official.item ? official.width + titleLine.spacing : 0)
                                    - (lock.item ? lock.width + titleLine.spacing : 0))
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: row.colors.text01
                }
                Loader {
                    id: official
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.kind === "systemMessage"
                    sourceComponent: row.parts ? row.parts.official : null
                }
                Loader {
                    id: pin
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.favorited
                    sourceComponent: row.parts ? row.parts.pin : null
                }
            }
            Row {
                id: subtitleLine
                width: parent.width
                spacing: 4
                visible: row.hasPreview || row.phone
                Loader {
                    active: row.isDraft
                    sourceComponent: row.parts ? row.parts.draft : null
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.status === "failed"
                    sourceComponent: row.parts ? row.parts.failed : null
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.status === "sending"
                    sourceComponent: row.parts ? row.parts.sending : null
                }
                Text {
                    objectName: "dmPreview"
                    visible: row.hasPreview
                    // Without a call icon after it the text can take the rest of the line: one layout, not two.
                    width: callIcon.item ? Math.min(implicitWidth, subtitleLine.width - x - callIcon.width
                                                                   - subtitleLine.spacing)
                                         : subtitleLine.width - x
                    text: row.preview
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: row.colors.text03
                }
                Loader {
                    id: callIcon
                    // 8 after the text, counting the line's spacing; read by the shared icon.
                    readonly property real padding: row.hasPreview ? 8 - subtitleLine.spacing : 0
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.phone
                    sourceComponent: row.parts ? row.parts.call : null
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
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: row.colors.text04
        }
    }

    // One area for the pointer: hover, a click opens the conversation, the first right click makes the menu
    // (made with every row it would cost more than the row), which then takes the right clicks itself.
    property bool menuWanted: false
    MouseArea {
        id: pointer
        objectName: "dmRowMenuTrigger"
        anchors.fill: surface
        z: 1
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: row.desktop && row.menu !== "" && !menuLoader.active ? (Qt.LeftButton | Qt.RightButton)
                                                                               : Qt.LeftButton
        onPressed: (mouse) => {
            if (mouse.button !== Qt.RightButton)
                return
            row.menuWanted = true
            if (menuLoader.item)
                menuLoader.item.openAtPointerPosition(mouse.x, mouse.y)
        }
        onClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton)
                row.list.open(row.channelId)
        }
        // Service conversations have no sheet.
        onPressAndHold: {
            if (!row.desktop && row.menu !== "")
                DmMenuController.showDmMenu(row.channelId)
        }
    }
    // Loaded by address: the menus' types load with the first right click, not with the list.
    Loader {
        id: menuLoader
        // Read by the menus.
        readonly property string channelId: row.channelId
        readonly property string userId: row.userId
        anchors.fill: surface
        z: 1
        active: row.menuWanted && row.menu !== ""
        source: !active ? "" : row.menu === "group" ? "DmRowGroupMenu.qml" : "DmRowDirectMenu.qml"
    }
}
