// The conversation's files as a masonry of cards in two columns: the type's illustration, the name, the size and
// the author.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im
import Korvella.Home.Search

Item {
    id: view
    objectName: "searchFileView"
    property alias communityId: results.communityId
    property alias channelId: results.channelId
    property alias after: results.after
    property alias encrypted: results.encrypted
    readonly property alias results: results

    ChannelAttachmentResults { id: results; type: "file" }
    Component.onCompleted: results.start()

    SearchMasonry {
        id: grid
        objectName: "searchFileGrid"
        anchors.fill: parent
        anchors.margins: 12
        paging: results
        columns: 2
        delegate: Item {
            id: cell
            required property int index
            required property string key
            required property string fileName
            required property string sizeText
            required property string fileLabel
            required property string authorId
            required property string messageId
            required property bool selfDestruct
            objectName: "searchFileCard_" + key
            height: card.height
            MessageDestructAnimation {
                width: cell.width
                height: implicitHeight
                messageId: cell.selfDestruct ? cell.messageId : ""
                Rectangle {
                    id: card
                    width: cell.width
                    height: column.implicitHeight + 20
                    radius: 8
                    color: Theme.tokens.colors.background01
                    border.width: 1
                    border.color: Theme.tokens.colors.line06
                    Column {
                        id: column
                        x: 10; y: 10
                        width: parent.width - 20
                        spacing: 6
                        Rectangle {
                            width: parent.width
                            height: 72
                            radius: 6
                            color: Theme.tokens.colors.fill03
                            FileTypeIcon { anchors.centerIn: parent; label: cell.fileLabel }
                        }
                        Text {
                            objectName: "searchFileName"
                            width: parent.width
                            text: cell.fileName
                            elide: Text.ElideRight
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 13
                            color: Theme.tokens.colors.text01
                        }
                        Text {
                            objectName: "searchFileSize"
                            text: cell.sizeText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 11
                            color: Theme.tokens.colors.text04
                        }
                        Row {
                            width: parent.width
                            spacing: 6
                            enabled: false
                            RealtimeAvatar { userId: cell.authorId; size: 16; showUserInfoOnTap: false }
                            RealtimeNickname {
                                width: parent.width - 22
                                userId: cell.authorId
                                showUserInfoOnTap: false
                            }
                        }
                    }
                }
            }
            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: results.openAt(cell.index, false) }
        }
    }
    SearchResultStates { anchors.fill: parent; paging: results }
}
