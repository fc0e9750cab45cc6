// The conversation's messages with web links as a masonry of two columns: a rich text as its shortened body
// with its author, any other message as the preview of its first link.
import QtQuick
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

    SearchMasonry {
        id: grid
        objectName: "searchLinkGrid"
        anchors.fill: parent
        anchors.margins: 12
        paging: results
        columns: 2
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
            // A link whose preview is loading or cannot be shown takes no room.
            height: cell.richText ? richCard.height : preview.height
            // A tap on the entry opens the message. Beneath the cards, so a card's button keeps its own press.
            MouseArea {
                objectName: "searchLinkOpen"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: results.openAt(cell.index, false)
            }
            MessageDestructAnimation {
                width: cell.width
                height: implicitHeight
                messageId: cell.selfDestruct ? cell.messageId : ""
                Item {
                    width: cell.width
                    height: cell.height
                    SearchLinkPreview {
                        id: preview
                        visible: !cell.richText
                        width: parent.width
                        links: cell.links
                        flags: cell.flags
                        content: cell.content
                        authorId: cell.authorId
                        message: cell.message
                        communityId: view.communityId
                    }
                    // A rich text: its body cut at 150 px, fading out at its foot, and its author under it.
                    Rectangle {
                        id: richCard
                        objectName: "searchLinkRichText"
                        visible: cell.richText
                        // Its links and mentions take no taps here.
                        enabled: false
                        width: parent.width
                        height: richColumn.height + 16
                        radius: 8
                        color: Theme.tokens.colors.background01
                        Column {
                            id: richColumn
                            x: 8; y: 8
                            width: parent.width - 16
                            spacing: 8
                            // The title and body of the read-only rich text, cut together.
                            Item {
                                id: richBody
                                objectName: "searchLinkRichBody"
                                width: parent.width
                                height: Math.min(body.height, 150)
                                clip: true
                                readonly property var doc: cell.richText ? ImItems.richText(cell.message, {
                                    link: Theme.tokens.colors.bluePrimary, mention: Theme.tokens.colors.primary01,
                                    channel: Theme.tokens.colors.bluePrimary }) : ({})
                                Column {
                                    id: body
                                    width: parent.width
                                    spacing: 8
                                    Text {
                                        objectName: "searchLinkRichTitle"
                                        visible: text !== ""
                                        width: parent.width
                                        text: richBody.doc.title || ""
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: 15
                                        font.weight: Font.DemiBold
                                        color: Theme.tokens.colors.text01
                                    }
                                    DeltaPresentationView {
                                        id: delta
                                        width: parent.width
                                        maxWidth: parent.width
                                        maxHeight: 150
                                        message: cell.message
                                        blocks: richBody.doc.ok ? richBody.doc.blocks : []
                                    }
                                }
                                Rectangle {
                                    visible: body.height - delta.height + delta.fullHeight > 150
                                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                                    height: 32
                                    gradient: Gradient {
                                        GradientStop { position: 0; color: "transparent" }
                                        GradientStop { position: 1; color: Theme.tokens.colors.background01 }
                                    }
                                }
                            }
                            Row {
                                objectName: "searchLinkRichAuthor"
                                spacing: 6
                                RealtimeAvatar { userId: cell.authorId; size: 20; showUserInfoOnTap: false }
                                RealtimeNickname {
                                    anchors.verticalCenter: parent.verticalCenter
                                    userId: cell.authorId
                                    showUserInfoOnTap: false
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    SearchResultStates { anchors.fill: parent; paging: results }
}
