// A message that is a bubble of text, with perhaps a quote above it and reactions or the pin line below
// (ImRows.isTextBubbleRow), as MessageLayout draws it but from a handful of items: most rows of a conversation are
// such messages, and a list builds them by the screenful.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    required property imMessage message
    property imMessage previousMessage
    property imMessage nextMessage
    // The quoted record when the message is a reply, as the host looked it up.
    property imMessage quotedMessage
    property bool hideUserRow: false
    property string communityId
    property bool selectable: false
    property bool isSelected: false
    // The list tells the row where its pointer is: one handler for the whole list rather than two in every row.
    // The row makes its menu when the pointer rests on its body, or at a right press there.
    property bool pointed: false
    property bool menuHold: false
    property bool menuWanted: false
    property bool menuOpen: false
    // The toolbar's holder is made at the first rest of the pointer; the menu at the first right press.
    property bool toolbarWanted: false
    onPointedChanged: if (pointed && !menuHold) toolbarWanted = true
    onMenuHoldChanged: if (!menuHold && pointed) toolbarWanted = true
    signal resendRequested(bool resend)
    signal selectToggled()
    // A reused row starts as a new one: the menu and holder made for the last message it showed go.
    function dropMenu() { body.listPointed = false; pointed = false; toolbarWanted = false; if (!menuOpen) menuWanted = false }
    // Whether a point of `item` lies on the body, which has the menu.
    // What a list's pointer feed tests the pointer against.
    readonly property Item pointTarget: body
    function onBody(item, x, y) { const p = item.mapToItem(body, x, y); return body.contains(p) }
    // A right press at a point of the body while the row has no menu yet: made and opened there.
    function openMenuAt(item, x, y) {
        // On the author line a right click is about the author, not the message.
        const author = userRow.item
        const onAuthor = author ? author.mapFromItem(item, x, y) : Qt.point(0, 0)
        if (author && userRow.visible && author.contains(onAuthor) && author.openMenuAt(onAuthor.x, onAuthor.y))
            return true
        if (!desktopMenu || selectable || menuSlot.item) return false
        menuWanted = true
        const p = item.mapToItem(body, x, y)
        if (menuSlot.item) menuSlot.item.openAtPointerPosition(p.x, p.y)
        return true
    }

    // The markup of a message's text as this row shows it.
    readonly property int textStyle: ImRows.textStyle(colors.bluePrimary, colors.primary01, colors.primary02, colors.icon07, 14, 1.43)
    function textOf(m: imMessage): string { return ImRows.styledTextHtml(m, communityId, textStyle) }
    // Lays out the text of a text bubble's message the row does not show, and the excerpt of the message it quotes,
    // as it would show them, for the row that will.
    function layOutAhead(m: imMessage, quoted: imMessage) {
        text.layOutAhead(textOf(m))
        if (quoted.valid) layOutQuoteAhead(quoted)
    }
    // The quote is made for it, and kept, as a shown row keeps its own.
    property bool holdsQuote: false
    function layOutQuoteAhead(quoted) {
        holdsQuote = true
        if (quote.item) quote.item.layOutAhead(quoted)
    }

    readonly property bool own: message.own
    readonly property bool desktopMenu: message.desktopMenu
    readonly property real bodyWidth: width - 72 - 32
    // The theme read once for the row: each item that reads it itself gets an attached object of its own.
    readonly property appColors colors: Theme.tokens.colors
    readonly property string fontFamily: Theme.controls.fontFamily
    readonly property color bubbleColor: own ? (menuOpen ? colors.primary09 : colors.primary06)
                                             : (menuOpen ? colors.fill04 : colors.fill14)
    readonly property bool reactions: message.shownReactions
    // The bubble's top and bottom left radii, from the neighbours unless the host has them.
    property point corners: ImRows.leftCorners(previousMessage, message, nextMessage)
    readonly property bool pinned: message.pinId !== ""
    // A long text shows in bounded steps; "Read more" under it adds the next one. Most texts ask nothing more.
    readonly property int textParts: message.longText && ImRows.textPartsVersion >= 0 ? ImRows.textParts(message) : 1
    readonly property bool moreText: message.longText && ImRows.hasMoreText(message, textParts)
    // Placed by hand, as a column would place them: a positioner would be one more pass over every row.
    readonly property real bodyTop: (quote.visible ? quote.height : 0) + (hideUserRow ? 0 : 48)
    implicitHeight: footer.visible ? footer.y + footer.height : body.y + body.height

    // The quote, once made, stays through a list's reuse of the row, as the footer does: hiding them costs less
    // than making them again.
    Loader {
        id: quote
        readonly property bool wanted: root.message.referenceId !== ""
        active: wanted || root.holdsQuote || item !== null
        visible: wanted && item !== null && item.shown
        width: root.width
        sourceComponent: ReferenceRow {
            objectName: "referenceRow"
            quoted: root.quotedMessage
            channelId: root.message.channelId
            referenceId: root.message.referenceId
            communityId: root.communityId
        }
    }
    // The author line is made for the first row of a run only: it is a dozen objects, and most rows of a run
    // hide it. Once made it stays through a list's reuse of the row, as the quote does.
    Loader {
        id: userRow
        readonly property bool wanted: !root.hideUserRow
        active: wanted || item !== null
        visible: wanted
        y: quote.visible ? quote.height : 0
        sourceComponent: UserRow {
            objectName: "userRow"
            message: root.message
            communityId: root.communityId
            colors: root.colors
            fontFamily: root.fontFamily
        }
    }
    // Transparent while unselected: a transparent Rectangle makes no scene graph node.
    Rectangle {
        id: body
        objectName: "rowBackground"
        // A list's pointer feed says whether the pointer is on the body (see ListPointerFeed).
        property bool listPointed: false
        onListPointedChanged: root.pointed = listPointed
        y: root.bodyTop
        width: root.width
        height: bubble.height
        color: root.isSelected && root.desktopMenu ? root.colors.fill12 : "transparent"
        // Shown only while sending, failed or in multi-select.
        Loader {
            id: leftColumn
            readonly property string column: root.selectable ? ImRows.leftColumn(root.message, true) : root.message.leftColumn
            active: column !== "none"
            visible: active
            sourceComponent: MessageLeftColumn {
                message: root.message
                column: leftColumn.column
                rowHeight: body.height
                selected: root.isSelected
                onToggled: root.selectToggled()
                onResendRequested: (resend) => root.resendRequested(resend)
            }
        }
        BubbleShape {
            id: bubble
            objectName: "bubble"
            x: 72
            width: Math.min(root.bodyWidth, Math.max(text.width + 24, 40))
            height: text.height + 24 + (moreSlot.active ? moreSlot.height : 0)
            radius: 12
            // Only the left corners tighten where the run of one author goes on.
            topLeftRadius: root.corners.x
            bottomLeftRadius: root.corners.y
            color: root.bubbleColor
            MessageRichText {
                id: text
                objectName: "messageText"
                x: 12
                y: 12
                fitWidth: root.bodyWidth - 24
                channelId: root.message.channelId
                message: root.message
                font.family: root.fontFamily
                font.pixelSize: 14
                lineHeight: 1.43
                color: root.colors.text01
                communityId: root.communityId
                markupStyle: root.textStyle
                namesVersion: ImRows.namesVersion
                textParts: root.textParts
            }
            Loader {
                id: moreSlot
                x: 12
                y: text.y + text.height
                active: root.moreText
                visible: active
                sourceComponent: AppTextButton {
                    objectName: "readMoreText"
                    label: Tr.readMore
                    pressHandler: () => ImRows.showMoreText(root.message)
                }
            }
        }
        Loader {
            id: menuSlot
            objectName: "menuSlot"
            anchors.fill: parent
            active: root.desktopMenu && !root.selectable && root.menuWanted
            // An idle loader stays out of the scene: every shown item is a node a scrolled list walks each frame.
            visible: active
            // From its file, so that a list whose rows are never right-clicked does not load the menu's types.
            Component.onCompleted: setSource(Qt.resolvedUrl("MessageRowMenu.qml"), { message: root.message })
            onLoaded: {
                item.message = Qt.binding(() => root.message)
                item.openChanged.connect((v) => root.menuOpen = v)
            }
        }
        Loader {
            objectName: "toolbarHolder"
            anchors.fill: parent
            active: root.desktopMenu && !root.selectable && root.toolbarWanted
            visible: active
            sourceComponent: MessageToolbarHolder {
                message: root.message
                bubbleItem: bubble
                pointed: root.pointed
            }
        }
        TapHandler {
            enabled: root.selectable
            onTapped: root.selectToggled()
        }
    }
    Loader {
        id: footer
        y: body.y + body.height
        active: root.reactions || root.pinned || item !== null
        visible: root.reactions || root.pinned
        width: root.width
        sourceComponent: Column {
            Loader {
                objectName: "reactionsSlot"
                active: root.reactions
                visible: active && item !== null && item.shown
                x: 72
                width: root.width - 72 - 32
                sourceComponent: MessageReactions {
                    topPadding: 4
                    message: root.message
                }
            }
            Loader { active: root.pinned; visible: active; sourceComponent: PinnedLine { message: root.message } }
        }
    }
}
