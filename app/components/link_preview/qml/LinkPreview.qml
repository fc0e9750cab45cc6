// The cards of a message's links, in link order, under its text. A tap opens a card's address through the host's
// `opened` handler, web addresses only; anything else shows a warning and opens nothing.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: root
    property var links: []
    property int flags: 0
    property string ownUserId
    // Cards of others' messages carry a border.
    property bool ownMessage: false
    // "search": the link search results' cards, with the inviter row on invitations.
    property string type: ""
    // The community the message is read in: a visitor of it may look at the cards, not act on them.
    property string communityId
    readonly property alias count: cards.count
    signal opened(string url)
    spacing: 8
    topPadding: cards.count > 0 ? 8 : 0

    function open(url) {
        if (cards.visiting(root.communityId)) Toast.info(Tr.joinCommunityFirst)
        else if (cards.mayOpen(url)) root.opened(url)
        else Toast.warning(Tr.linkPreviewUnsafeLink(url))
    }

    LinkPreviewList {
        id: cards
        links: root.links
        messageFlags: root.flags
        ownUserId: root.ownUserId
    }

    Repeater {
        model: cards
        Loader {
            id: slot
            required property string url
            required property string kind
            required property var card
            // Each card keeps its own width within the column's.
            readonly property real available: root.width > 0 ? root.width : 354
            sourceComponent: kind === "web" ? webCard : serviceCard
            Component {
                id: webCard
                WebLinkCard {
                    card: slot.card
                    available: slot.available
                    bordered: !root.ownMessage
                    onTapped: root.open(slot.url)
                    onGone: cards.drop(slot.url)
                }
            }
            Component {
                id: serviceCard
                ServiceLinkCard {
                    card: slot.card
                    available: slot.available
                    bordered: !root.ownMessage
                    search: root.type === "search"
                    onTapped: root.open(slot.url)
                }
            }
        }
    }
}
