// The message results of the conversation search: rows laid out as in the chat, a tap closes the search and
// opens the conversation at that message.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.Im
import Korvella.Home.Search

Item {
    id: view
    objectName: "searchMessageView"
    property alias communityId: results.communityId
    property alias channelId: results.channelId
    property alias after: results.after
    property alias encrypted: results.encrypted
    property string keyword
    readonly property alias results: results

    ChannelMessageResults { id: results }
    Component.onCompleted: results.search(view.keyword)
    function search(text) { results.search(text) }

    ListView {
        id: list
        objectName: "searchMessageList"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        spacing: 8
        model: results
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: Rectangle {
            id: row
            required property int index
            required property var message
            required property string messageId
            required property bool selfDestruct
            objectName: "searchMessageRow_" + messageId
            width: list.width
            height: wrap.height + 16
            radius: 8
            color: Theme.tokens.colors.background01
            MessageDestructAnimation {
                id: wrap
                y: 8
                width: parent.width
                height: implicitHeight
                messageId: row.selfDestruct ? row.messageId : ""
                MessageLayout {
                    width: wrap.width
                    message: row.message
                    communityId: view.communityId
                    isPreview: true
                    interactive: false
                    enabled: false
                }
            }
            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: results.openAt(row.index, true) }
            Component.onCompleted: results.rowShown(index)
        }
        footer: SearchResultFooter { width: list.width; paging: results }
    }
    SearchResultStates { anchors.fill: parent; paging: results }
}
