// The link previews of one message among the link-search results: a card per link with a preview worth
// showing, or, when the message has no links or suppresses its previews, one card with the placeholder, the
// first link (or the text) and the author. The entry around it takes the taps; only a card's button acts, running
// its link as the message list would.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im
import Korvella.Home.Search

Item {
    id: root
    objectName: "searchLinkPreview"
    property alias links: state.links
    property alias flags: state.flags
    property alias content: state.content
    property string authorId
    // The message the links are in (an imMessage) and the community searched: who acts on a card, and where.
    property var message
    property string communityId
    readonly property alias mode: state.mode
    implicitWidth: 354
    implicitHeight: state.mode === "cards" ? cards.implicitHeight : state.mode === "fallback" ? fallback.height : 0

    SearchLinkPreviewState { id: state }

    LinkPreview {
        id: cards
        objectName: "searchLinkCards"
        width: root.width
        visible: state.mode === "cards"
        links: state.shownLinks
        flags: state.flags
        authorId: root.authorId
        type: "search"
        ownUserId: ImRows.ownUserId
        ownMessage: root.message ? root.message.own === true : false
        communityId: root.communityId
        busy: guard.busy
        onOpened: (url) => guard.activate(url)
        LinkGuard {
            id: guard
            channelId: root.message ? root.message.channelId || "" : ""
            message: root.message
        }
    }

    Rectangle {
        id: fallback
        objectName: "searchLinkFallback"
        visible: state.mode === "fallback"
        enabled: false
        width: Math.min(354, root.width > 0 ? root.width : 354)
        height: fallbackColumn.implicitHeight + 24
        radius: 8
        color: Theme.tokens.colors.fill03
        Column {
            id: fallbackColumn
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            Rectangle {
                width: parent.width
                height: 120
                radius: 6
                color: Theme.tokens.colors.fill01
                KvlIcon { anchors.centerIn: parent; codePoint: 0xF167; size: 32; color: Theme.tokens.colors.icon03 }
            }
            Text {
                objectName: "searchLinkFallbackText"
                width: parent.width
                text: state.fallbackText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
            Row {
                spacing: 6
                visible: root.authorId.length > 0
                RealtimeAvatar { userId: root.authorId; size: 20; showUserInfoOnTap: false }
                RealtimeNickname { userId: root.authorId; showUserInfoOnTap: false; colorByRole: false }
            }
        }
    }
}
