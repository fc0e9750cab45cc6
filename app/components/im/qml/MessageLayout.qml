// One message of a conversation: the notice that stands alone, or quote, author row, left column, body in
// its bubble and the ephemeral note. It reads plain records only: the message and its neighbours.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Column {
    id: root
    required property imMessage message
    property imMessage previousMessage
    property imMessage nextMessage
    // The bubble's left corners (top, bottom), from the neighbours unless the host has them.
    property point corners: ImRows.leftCorners(previousMessage, message, nextMessage)
    // The quoted record when the message is a reply, as the host looked it up.
    property imMessage quotedMessage
    property bool hideUserRow: false
    property bool isPreview: false
    property bool selectable: false
    property bool isSelected: false
    property bool interactive: true
    property string communityId
    property bool menuOpen: false
    property bool inWindow: true
    // A list's rows make the menu on the first hover or right press (see MessageMenuArea).
    property bool menuOnDemand: false
    property bool menuHold: false
    function dropMenu() { menuArea.drop() }
    // Set by a list whose one pointer feed sets `listPointed` on `pointTarget` (see ListPointerFeed).
    property bool pointerFed: false
    readonly property Item pointTarget: menuArea
    // The list's right press at a point of `item`: true when it opened the message menu there.
    function openMenuAt(item, p) {
        const q = menuArea.mapFromItem(item, p.x, p.y)
        return menuArea.contains(q) && menuArea.openMenuAt(q.x, q.y)
    }
    // A tap on the failure mark: `resend` when the message can go again, else only deleting it is offered.
    signal resendRequested(bool resend)
    signal revealRequested()
    signal editAgain()
    // The reaction viewer is asked for on an emoji; the host places it.
    signal reactionsViewRequested(string name)
    signal selectToggled()

    readonly property string item: ImRows.rowItem(message)
    readonly property string body: ImRows.bodyItem(message)
    readonly property bool bubbled: ImRows.isBubbled(message)
    readonly property bool own: ImRows.isOwn(message)
    readonly property string leftColumn: ImRows.leftColumn(message, selectable)
    readonly property bool desktopMenu: ImRows.hasDesktopMenu(message, isPreview, interactive)
    readonly property bool plain: message.recalled || message.type === "userJoin"
    // The width the body may take, and the height it takes.
    readonly property real bodyWidth: width - (plain ? 0 : 72 + 32)
    readonly property real bodyHeight: bodyLoader.item ? bodyLoader.item.implicitHeight : 0
    // Compared without an array: a list row re-evaluates this on every reuse while scrolling.
    readonly property bool hasContent: body === "files" || body === "richText" || body === "call" || body === "checkIn"
                                       || ImItems.contentPart(message) !== ""
    // Text alone (most rows) goes into its bubble without the column of parts around it.
    readonly property bool textAlone: body === "text" && !hasContent
    // The translation store's state of a text row: the footer is made only while it has something to show.
    readonly property MessageTranslation translation: MessageTranslation {
        message: root.item === "full" && !root.isPreview && root.message.type === "text" ? root.message : ImRows.none()
    }

    width: parent ? parent.width : 600
    spacing: 0

    // Notices that stand alone. Their kinds are declared inside the one component a notice row makes: every other
    // row would make each of them for nothing.
    Loader {
        objectName: "standalone"
        active: root.item !== "full"
        visible: active
        width: root.width
        sourceComponent: standaloneItem
    }
    Component {
        id: standaloneItem
        Loader {
            width: root.width
            sourceComponent: {
                switch (root.item) {
                case "start": return root.message.communityId !== "" ? channelStartItem : conversationStartItem
                case "recalled": return recalledItem
                case "becomeFriends": return friendsItem
                case "selfDestructDurationChanged": return timerItem
                case "tips": return tipsItem
                case "commonTips": return commonTipsItem
                case "groupChatText": return tipsItem
                default: return null
                }
            }
            Component { id: recalledItem; ImRecalled { message: root.message; onEditAgain: { MessageMenuActions.editAgain(root.message); root.editAgain() } } }
            Component { id: friendsItem; ImBecomeFriends { message: root.message } }
            Component { id: timerItem; ImTips { tip: ImRows.selfDestructText(root.message) } }
            Component { id: tipsItem; ImTips { tip: root.item === "groupChatText" || root.item === "start" ? ImRows.message2text(root.message) : root.message.content } }
            Component {
                id: channelStartItem
                ImStart {
                    LiveChannelName { id: startChannel; channelId: root.message.channelId }
                    kind: startChannel.name !== "" ? "channel" : ""
                    name: startChannel.name
                    isPrivate: !startChannel.isPublic
                    isNotice: startChannel.type === 7
                }
            }
            Component {
                id: conversationStartItem
                ImStart {
                    // Read as the conversation is now, not as it was when the history began.
                    readonly property var start: ImRows.namesVersion >= 0 ? ImRows.conversationStart(root.message.channelId) : ({ kind: "" })
                    kind: start.kind || ""
                    recipient: start.recipient || ""
                    username: start.username || ""
                    deleted: start.deleted === true
                    displayName: start.displayName || ""
                    name: start.name || ""
                    groupIcon: start.icon || ""
                    avatarMembers: start.avatarMembers || []
                    groupPrivate: start.private === true
                    ownerOrAdmin: start.ownerOrAdmin === true
                    inviteOnlyOwner: start.inviteOnlyOwner === true
                }
            }
            Component { id: commonTipsItem; ImCommonTips { message: root.message } }
        }
    }

    // The rarely shown parts are made only for the rows that show them: a list builds many rows at once.
    // The quote and the author line, once made, stay through a list's reuse of the row: rows of other shapes come
    // and go as it scrolls, and hiding one costs less than making it again.
    Loader {
        readonly property bool wanted: root.item === "full" && !root.message.recalled && root.message.referenceId !== ""
        active: wanted || item !== null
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
    Loader {
        readonly property bool wanted: root.item === "full" && !root.hideUserRow && !root.plain
        active: wanted || item !== null
        visible: wanted
        // The row takes the width it draws: a wider one would only widen the area the frame repaints.
        sourceComponent: UserRow {
            objectName: "userRow"
            message: root.message
            communityId: root.communityId
        }
    }
    // Transparent while unselected: a transparent Rectangle makes no scene graph node, and one item per row
    // costs less to make than a background item plus a tint.
    Rectangle {
        objectName: "rowBackground"
        visible: root.item === "full"
        width: root.width
        // The left column's height while it shows: at least one pixel, as a positioned column would be.
        height: root.item === "full" ? (root.plain ? root.bodyHeight : Math.max(1, root.bodyHeight)) : 0
        color: root.isSelected && root.desktopMenu ? Theme.tokens.colors.fill12 : "transparent"
        // The left column (72 wide) and the body placed by hand: a row positioner and a column item would be two
        // more items in every row.
        MessageLeftColumn {
            message: root.message
            column: root.plain ? "none" : root.leftColumn
            selected: root.isSelected
            onToggled: root.selectToggled()
            onResendRequested: (resend) => root.resendRequested(resend)
        }
        // Sized by its body: the bubble takes the width of what it holds, the bare body the whole width.
        Loader {
            id: bodyLoader
            x: root.plain ? 0 : 72
            active: root.item === "full"
            sourceComponent: root.bubbled ? bubbledBody : bareBody
        }
        // Message menu: right click on a sent message, and the hover toolbar.
        MessageMenuArea {
            id: menuArea
            anchors.fill: parent
            message: root.message
            bubbleItem: root.bubbled ? bodyLoader.item : null
            shown: root.desktopMenu && !root.selectable
            onDemand: root.menuOnDemand
            fed: root.pointerFed
            hold: root.menuHold
            onOpenChanged: root.menuOpen = open
        }
        TapHandler {
            enabled: root.selectable
            onTapped: root.selectToggled()
        }
    }
    Component {
        id: bubbledBody
        MessageBubble {
            id: bubble
            objectName: "bubble"
            message: root.message
            corners: root.corners
            selected: root.menuOpen
            inWindow: root.inWindow
            onRevealRequested: root.revealRequested()
            flush: root.message.type === "richText" || root.message.type === "call" || root.message.type === "awsCall"
            width: Math.min(root.bodyWidth, Math.max(bodyParts.implicitWidth + 2 * padding, 40))
            Loader {
                id: bodyParts
                // The text sizes itself; the loader then follows it rather than setting its width.
                width: root.textAlone ? undefined : Math.min(root.bodyWidth - 24, implicitWidth)
                sourceComponent: root.textAlone ? textBody : bodyColumn
            }
        }
    }
    Component {
        id: bareBody
        SelfDestructMessage {
            width: root.bodyWidth
            message: root.message
            covers: !root.own
            inWindow: root.inWindow
            onRevealRequested: root.revealRequested()
            Loader { sourceComponent: bodyColumn; width: root.bodyWidth }
        }
    }
    Component {
        id: bodyColumn
        Column {
            spacing: 8
            width: Math.min(implicitWidth, root.bodyWidth - 24)
            // The text, welcome and unsupported bodies exclude one another: one loader holds whichever applies.
            Loader {
                active: root.body === "text" || root.body === "welcome" || root.body === "unsupported"
                visible: active
                sourceComponent: root.body === "text" ? textBody : root.body === "welcome" ? welcomeBody
                               : root.body === "unsupported" ? unsupportedBody : null
            }
            // Declared here, made with the column only: text rows need neither.
            Component { id: welcomeBody; ImWelcome { width: root.bodyWidth; message: root.message } }
            Component { id: unsupportedBody; ImUnsupported {} }
            // The item of the message's kind, for the kinds that have one.
            Loader {
                active: root.hasContent
                visible: active
                sourceComponent: MessageItemContent {
                    objectName: "itemContent"
                    message: root.message
                    isPreview: root.isPreview
                    // The chat's pictures fly into the phone gallery and back.
                    heroPrefix: root.isPreview ? "" : "chat_"
                    maxWidth: root.bodyWidth - 24
                    own: root.own
                    ownUserId: ImRows.ownUserId
                }
            }
        }
    }
    Component {
        id: textBody
        ImText {
            width: singleEmoji !== "" ? 60 : Math.min(naturalWidth, root.bodyWidth - 24)
            message: root.message
            isPreview: root.isPreview
            communityId: root.communityId
        }
    }
    // Translation, reactions, the pin line and the ephemeral note under the body: one loader holds them all, made
    // only for a row that shows one of them (most rows show none).
    Loader {
        id: footer
        readonly property bool full: root.item === "full"
        readonly property bool reactions: full && root.message.shownReactions
        readonly property bool pinned: full && root.message.pinId !== "" && !root.isPreview
        readonly property bool ephemeral: full && ImRows.isEphemeral(root.message)
        active: root.translation.shown || reactions || pinned || ephemeral
        visible: active
        width: root.width
        sourceComponent: Column {
            Loader {
                objectName: "translationSlot"
                // Made only while there is a translation (or one is being fetched) to show.
                active: root.translation.shown
                visible: active && item !== null && item.shown
                x: 72
                width: root.width - 72 - 32
                // From its file, so that rows without a translation do not load its type.
                Component.onCompleted: setSource(Qt.resolvedUrl("MessageTranslationWidget.qml"), { message: root.message })
                onLoaded: item.message = Qt.binding(() => root.message)
            }
            Loader {
                objectName: "reactionsSlot"
                active: footer.reactions
                visible: active && item !== null && item.shown
                x: 72
                width: root.width - 72 - 32
                sourceComponent: MessageReactions {
                    topPadding: 4
                    message: root.message
                    onViewRequested: (name) => root.reactionsViewRequested(name)
                }
            }
            Loader { active: footer.pinned; visible: active; sourceComponent: PinnedLine { message: root.message } }
            Loader { active: footer.ephemeral; visible: active; sourceComponent: ephemeralNote }
            // Declared here, made with the footer only: most rows have none.
            Component {
                id: ephemeralNote
                Row {
                    objectName: "ephemeralNote"
                    topPadding: 8
                    leftPadding: 60
                    spacing: 2
                    KvlIcon { codePoint: 0xF135; size: 16; color: Theme.tokens.colors.icon03 }
                    Text {
                        text: Tr.onlyVisibleToYou
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
            }
        }
    }
}
