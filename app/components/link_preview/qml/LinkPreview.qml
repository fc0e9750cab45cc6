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

    // A card's place in the column. Its card comes from the pool and goes back to it when the row leaves: a message
    // row reused for another message takes that message's cards from the pool instead of building them again.
    Repeater {
        model: cards
        Item {
            id: slot
            required property string url
            required property string kind
            required property var card
            property Item face: null
            property string faceKey
            width: face ? face.width : 0
            height: face ? face.height : 0
            // A row's kind and card change one after the other: a card is taken once both are there. A slot on its
            // way out loses its row before it is let go: its card keeps the last it had.
            onKindChanged: root.dress(slot)
            onCardChanged: if (!face) root.dress(slot); else if (card) face.card = card
            Component.onCompleted: root.dress(slot)
        }
        onItemRemoved: (index, item) => root.undress(item)
    }

    // Cards no slot shows, by the component that made them. Every card is made as this column's own, so a slot
    // going does not take its card with it.
    QtObject {
        id: pool
        property var parked: ({})
    }
    // Each card keeps its own width within the column's.
    readonly property real available: root.width > 0 ? root.width : 354
    property bool closing: false
    Component.onDestruction: closing = true
    // Each kind's card from its file, its type loaded at the first card of the kind: a channel loads the types of the
    // kinds it shows only.
    readonly property var files: ({ web: "WebLinkCard.qml", webSearch: "WebSearchCard.qml", invite: "InviteCard.qml",
                                    activity: "ActivityLinkCard.qml", post: "CircleCard.qml", question: "QuestionCard.qml",
                                    circleHome: "CircleHomeCard.qml", bot: "BotInstallationWidget.qml" })
    property var makers: ({})
    function makerOf(kind) {
        const key = kind === "web" && root.search ? "webSearch" : kind === "answer" ? "question" : kind
        return key in files ? key : ""
    }
    // A card made into the pool: a shown card's slot is its parent; its taps and buttons run the slot's link.
    function make(key, card) {
        if (!(key in makers)) makers[key] = Qt.createComponent(Qt.resolvedUrl(files[key]), Component.PreferSynchronous, root)
        const values = { card: card, available: Qt.binding(() => root.available), authorId: Qt.binding(() => root.authorId),
                         search: key === "webSearch" ? true : Qt.binding(() => root.search) }
        if (key !== "webSearch") values.busy = Qt.binding(() => root.busy)
        if (key === "web" || key === "post") values.bordered = Qt.binding(() => !root.ownMessage)
        const face = makers[key].createObject(root, values)
        if (key !== "webSearch") face.tapped.connect(() => root.open(face.parent.url))
        if (key === "web" || key === "webSearch") face.gone.connect(() => { if (face.parent) cards.drop(face.parent.url) })
        return face
    }
    function dress(slot) {
        const key = makerOf(slot.kind)
        if (slot.face && slot.faceKey === key) return
        undress(slot)
        if (key === "" || !slot.card) return
        const spare = pool.parked[key]
        const face = spare && spare.length > 0 ? spare.pop() : make(key, slot.card)
        face.card = slot.card
        // A picture that failed for the card's last link says nothing of this one.
        if (face.imageFailed !== undefined) face.imageFailed = false
        face.parent = slot
        slot.faceKey = key
        slot.face = face
    }
    function undress(slot) {
        const face = slot.face
        if (!face || root.closing) return
        slot.face = null
        face.parent = null
        const spare = pool.parked[slot.faceKey]
        if (spare) spare.push(face)
        else pool.parked[slot.faceKey] = [face]
    }
}
