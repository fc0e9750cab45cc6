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
    readonly property bool search: type === "search"
    // The community the message is read in: a visitor of it may look at the cards, not act on them.
    property string communityId
    // The message's sender: the author row of search cards.
    property string authorId
    // A card's link is being run: its button shows so.
    property bool busy: false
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
        ownMessage: root.ownMessage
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
            sourceComponent: kind === "web" ? (root.search ? webSearchCard : webCard) : kind === "invite" ? inviteCard : kind === "activity" ? activityCard
                           : kind === "post" ? circleCard : kind === "question" || kind === "answer" ? questionCard
                           : kind === "circleHome" ? circleHomeCard : kind === "bot" ? botCard : null
        }
    }

    // The cards a slot makes, one per kind: each reads its slot (its parent); its taps and buttons run its link.
    Component {
        id: webCard
        WebLinkCard {
            card: parent.card; available: parent.available; search: root.search; authorId: root.authorId; busy: root.busy
            onTapped: root.open(parent.url)
            bordered: !root.ownMessage
            onGone: cards.drop(parent.url)
        }
    }
    Component {
        id: webSearchCard
        WebSearchCard {
            card: parent.card; available: parent.available; search: true; authorId: root.authorId
            onGone: cards.drop(parent.url)
        }
    }
    Component {
        id: inviteCard
        InviteCard {
            card: parent.card; available: parent.available; search: root.search; authorId: root.authorId; busy: root.busy
            onTapped: root.open(parent.url)
        }
    }
    Component {
        id: activityCard
        ActivityLinkCard {
            card: parent.card; available: parent.available; search: root.search; authorId: root.authorId; busy: root.busy
            onTapped: root.open(parent.url)
        }
    }
    Component {
        id: circleCard
        CircleCard {
            card: parent.card; available: parent.available; search: root.search; authorId: root.authorId; busy: root.busy
            onTapped: root.open(parent.url)
            bordered: !root.ownMessage
        }
    }
    Component {
        id: questionCard
        QuestionCard {
            card: parent.card; available: parent.available; search: root.search; authorId: root.authorId; busy: root.busy
            onTapped: root.open(parent.url)
            bordered: !root.ownMessage
        }
    }
    Component {
        id: circleHomeCard
        CircleHomeCard {
            card: parent.card; available: parent.available; search: root.search; authorId: root.authorId; busy: root.busy
            onTapped: root.open(parent.url)
        }
    }
    Component {
        id: botCard
        BotInstallationWidget {
            card: parent.card; available: parent.available; search: root.search; authorId: root.authorId; busy: root.busy
            onTapped: root.open(parent.url)
        }
    }
}
