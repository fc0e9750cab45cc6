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

    // Rows of three rather than a GridView: a ListView reuses the rows that scroll out.
    ListView {
        id: grid
        objectName: "searchMediaGrid"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        model: GridRows { source: results; columns: 3 }
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: SearchMediaRow { results: view.results }
        footer: SearchResultFooter { width: grid.width; paging: results }
    }
    SearchResultStates { anchors.fill: parent; paging: results }
}
