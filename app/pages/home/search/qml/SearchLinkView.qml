// The conversation's messages with web links, two cards a row: a rich text as its shortened body, any other
// message as the preview of its first link.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.Im
import Korvella.Home.Search

Item {
    id: view
    objectName: "searchLinkView"
    property alias communityId: results.communityId
    property alias channelId: results.channelId
    property alias after: results.after
    property alias encrypted: results.encrypted
    readonly property alias results: results

    ChannelAttachmentResults { id: results; type: "link" }
    Component.onCompleted: results.start()

    GridView {
        id: grid
        objectName: "searchLinkGrid"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        cellWidth: Math.floor(width / 2)
        cellHeight: 220
        model: results
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: Item {
            id: cell
            required property int index
            required property string key
            required property var message
            required property var links
            required property string content
            required property var flags
            required property bool richText
            required property string authorId
            required property string messageId
            required property bool selfDestruct
            objectName: "searchLinkCard_" + key
            width: grid.cellWidth
            height: grid.cellHeight
            MessageDestructAnimation {
                width: cell.width
                height: implicitHeight
                messageId: cell.selfDestruct ? cell.messageId : ""
                Item {
                    x: 4; y: 4
                    width: cell.width - 8; height: cell.height - 8
                    enabled: false
                    SearchLinkPreview {
                        visible: !cell.richText
                        width: parent.width
                        links: cell.links
                        flags: cell.flags
                        content: cell.content
                        authorId: cell.authorId
                    }
                    Rectangle {
                        visible: cell.richText
                        width: parent.width
                        height: Math.min(body.height, 150) + 16
                        radius: 8
                        clip: true
                        color: Theme.tokens.colors.background01
                        MessageLayout {
                            id: body
                            y: 8
                            width: parent.width
                            message: cell.message
                            communityId: view.communityId
                            isPreview: true
                            interactive: false
                        }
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
