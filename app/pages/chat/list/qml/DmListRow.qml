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
import Korvella.Chat.List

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
    required property string badgeText
    required property string menu
    required property bool selected
    required property bool phone
    // The shared components of the row's pieces and the theme's colours and font (the list's rowParts): the row
    // reads them there rather than making a theme object of its own.
    required property QtObject parts

    property real avatarSize: 36
    // The touch layout: taller rows, no right-click menu, a long press opens the conversation's sheet.
    property bool desktop: true
    property real itemHeight: 54
    readonly property bool menuOpen: menuLoader.item ? menuLoader.item.opened : false
    readonly property bool drawnSelected: selected || menuOpen
    // Whether a line shows a mark beside its text.
    readonly property bool titleMarked: kind === "crypto" || anonymous || kind === "systemMessage" || favorited
    readonly property bool subtitleMarked: isDraft || status === "failed" || status === "sending" || phone
    readonly property real timeWidth: painted.timeWidth
    readonly property bool subtitleShown: hasPreview || phone
    // The two lines' place, as a column centred on the row would put them.
    readonly property real textX: (desktop ? 8 : 16) + avatarSize + 8
    // From the row's width, which is set when the row is made, rather than the surface's, which its anchors set
    // only once the lines are complete: each line is laid out once.
    readonly property real lineWidth: width - (desktop ? 16 : 0) - textX - (desktop ? 8 : 16)
    readonly property real titleY: centre(height)
                                   - centre((titleMarks.active ? titleMarks.height : painted.titleHeight)
                                            + (subtitleShown ? 2 + (subtitleMarks.active ? subtitleMarks.height
                                                                                         : painted.previewHeight) : 0))
    readonly property real subtitleY: titleY + (titleMarks.active ? titleMarks.height : painted.titleHeight) + 2
    // The service conversations' accounts carry no picture: each gets a glyph of its own.
    readonly property int serviceGlyph: kind === "systemMessage" ? 0xF196
                                      : kind === "communityNotice" ? 0xF16A
                                      : kind === "circleNotice" ? 0xF11E : 0

    // Half a height as centring anchors take it, on whole pixels.
    function centre(h) {
        const i = Math.round(h)
        return i % 2 ? (i + 1) / 2 : i / 2
    }

    objectName: "dmRow_" + channelId
    Accessible.role: Accessible.ListItem
    Accessible.name: title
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
        color: row.drawnSelected ? row.parts.colors.stateLayersOnSurfaceOpacity10
                                 : (pointer.containsMouse ? row.parts.colors.stateLayersOnSurfaceOpacity08 : "transparent")
        Behavior on color { ColorAnimation { duration: 200 } }

        Loader {
            id: picture
            // Read by the picture components, which the list shares between rows: one property, not one per datum.
            readonly property Item owner: row
            x: row.desktop ? 8 : 16
            anchors.verticalCenter: parent.verticalCenter
            width: row.avatarSize
            height: row.avatarSize
            sourceComponent: row.kind === "group" ? row.parts.groupIcon
                             : (row.serviceGlyph !== 0 && row.avatar === "" ? row.parts.serviceIcon
                                                                            : row.parts.userAvatar)
        }
        // The title, preview, time and badge: drawn by one item rather than a Text item per line. A line with
        // marks (the list's titleLine and subtitleLine) is loaded only for the rows that show one, and this item
        // then leaves that line out.
        DmRowPainter {
            id: painted
            objectName: "dmRowText"
            anchors.fill: parent
            title: row.title
            preview: row.preview
            timeText: row.timeText
            badgeText: row.badgeText
            badgeShown: row.badgeCount > 0 || row.badgeDot
            titleShown: !titleMarks.active
            previewShown: !subtitleMarks.active && row.hasPreview
            fontFamily: row.parts.fontFamily
            titleColor: row.parts.colors.text01
            previewColor: row.parts.colors.text03
            timeColor: row.parts.colors.text04
            badgeColor: row.parts.colors.schemesError
            badgeTextColor: row.parts.colors.extendedColorsCommonColorsCommonWhite
            lineX: row.textX
            lineWidth: row.lineWidth
            titleY: row.titleY
            previewY: row.subtitleY
            badgeBox: Qt.point(picture.x + picture.width + 3 - 18, picture.y - 3)
        }
        Loader {
            id: titleMarks
            // Read by the shared line.
            readonly property Item owner: row
            x: row.textX
            y: row.titleY
            width: row.lineWidth
            active: row.titleMarked
            sourceComponent: active ? row.parts.titleLine : null
        }
        Loader {
            id: subtitleMarks
            readonly property Item owner: row
            x: row.textX
            y: row.subtitleY
            width: row.lineWidth
            visible: row.subtitleShown
            active: row.subtitleMarked
            sourceComponent: active ? row.parts.subtitleLine : null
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
