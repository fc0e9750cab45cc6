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
        // Cells scrolled out take the rows scrolling in.
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: SearchMediaCell { results: view.results }
        footer: SearchResultFooter { width: grid.width; paging: results }
    }
    SearchResultStates { anchors.fill: parent; paging: results }
}
