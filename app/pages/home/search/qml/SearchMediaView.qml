// The conversation's images and videos as a grid of three square cells, each with its author's avatar; a tap
// opens the conversation at the message.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.Im
import Korvella.Home.Search

Item {
    id: view
    objectName: "searchMediaView"
    property alias communityId: results.communityId
    property alias channelId: results.channelId
    property alias after: results.after
    property alias encrypted: results.encrypted
    readonly property alias results: results
    readonly property alias grid: grid

    ChannelAttachmentResults { id: results; type: "media" }
    Component.onCompleted: results.start()

    GridView {
        id: grid
        objectName: "searchMediaGrid"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        cellWidth: Math.floor(width / 3)
        cellHeight: cellWidth
        model: results
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: Item {
            id: cell
            required property int index
            required property string key
            required property string kind
            required property string url
            required property string authorId
            required property string messageId
            required property bool selfDestruct
            objectName: "searchMediaCell_" + key
            width: grid.cellWidth
            height: grid.cellHeight
            MessageDestructAnimation {
                objectName: "searchMediaDissolve"
                width: parent.width
                height: implicitHeight
                messageId: cell.selfDestruct ? cell.messageId : ""
                Rectangle {
                    width: cell.width - 4
                    height: cell.height - 4
                    x: 2; y: 2
                    radius: 6
                    clip: true
                    color: Theme.tokens.colors.fill03
                    AppImage {
                        anchors.fill: parent
                        visible: cell.kind === "image" || cell.kind === "video"
                        url: cell.url
                        fit: AppImage.Cover
                        radius: 6
                    }
                    Rectangle {
                        visible: cell.kind === "video"
                        anchors.centerIn: parent
                        width: 36; height: 36; radius: 18
                        color: "#80000000"
                        KvlIcon { anchors.centerIn: parent; codePoint: 61894; size: 18; color: "white" }
                    }
                    RealtimeAvatar {
                        visible: cell.kind !== ""
                        x: 4; y: 4
                        userId: cell.authorId
                        size: 20
                        showUserInfoOnTap: false
                        enabled: false
                    }
                }
            }
            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: results.openAt(cell.index, false) }
            Component.onCompleted: results.rowShown(index)
        }
        footer: SearchResultFooter { width: grid.width; paging: results }
    }
    SearchResultStates { anchors.fill: parent; paging: results }
}
