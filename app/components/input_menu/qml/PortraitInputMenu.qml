// The comment composer's portrait layout: the reply bar, the input box (the
// picture, then the field beside the round send button) and the touch tool
// bar with emoji, "@" and the picture. "@", typed or pressed, opens the member
// sheet; Enter breaks the line, the button sends.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input
import Korvella.InputMenu

Item {
    id: root
    objectName: "inputMenuPortrait"

    required property Item menu
    required property InputMenuState menuState
    readonly property alias editor: field
    readonly property alias mentionPicker: picker
    readonly property alias toolBar: tools
    readonly property string communityId: menuState.communityId
    // The query of the typed "@", undefined while none is active.
    readonly property var atKeyword: menuState.trigger === "@" ? menuState.query : undefined
    readonly property color surface: Theme.tokens.colors.background01

    implicitWidth: 390
    implicitHeight: replyBar.height + box.height + tools.implicitHeight
    height: implicitHeight

    ImAttachController { id: permission; channelId: root.menu.channelId }

    function selectImage() {
        Qt.inputMethod.hide()
        imagePicker.open()
    }

    // A typed "@" (or a new query) opens the sheet after this frame; a sheet already open ignores it.
    onAtKeywordChanged: if (atKeyword !== undefined && communityId !== "") openSheet.restart()
    onCommunityIdChanged: if (atKeyword !== undefined && communityId !== "") openSheet.restart()
    Timer {
        id: openSheet
        interval: 0
        onTriggered: if (root.atKeyword !== undefined && root.communityId !== "") picker.showMembers()
    }

    Rectangle {
        anchors.fill: parent
        color: root.surface
    }

    QuoteMessageBar {
        id: replyBar
        objectName: "inputMenuReply"
        x: 12
        width: root.width - 24
        visible: root.menuState.reply.userId !== undefined && root.menuState.reply.userId !== ""
        height: visible ? implicitHeight : 0
        content: visible ? (root.menuState.reply.content || "") : ""
        authorName: visible ? (root.menuState.reply.name || root.menuState.reply.userId) : ""
        onClose: root.menuState.cancelReply()
    }

    Item {
        id: box
        objectName: "inputMenuBox"
        anchors.top: replyBar.bottom
        width: root.width
        height: strip.height + fieldRow.height + 12

        Rectangle {
            objectName: "inputMenuDivider"
            width: parent.width
            height: 1
            color: Theme.tokens.colors.line03
        }
        InputMenuAttachments {
            id: strip
            x: 12
            y: count > 0 ? 8 : 0
            width: box.width - 24
            size: 48
            menuState: root.menuState
        }
        Item {
            id: fieldRow
            anchors.top: strip.bottom
            anchors.topMargin: 6
            x: 12
            width: box.width - 24
            height: fieldFrame.height

            Rectangle {
                id: fieldFrame
                width: fieldRow.width - send.width - 8
                // One to four lines.
                height: Math.min(Math.max(field.contentHeight, lineHeight), lineHeight * 4) + 16
                readonly property real lineHeight: Math.ceil(field.font.pixelSize * 1.4)
                radius: 18
                color: Theme.tokens.colors.fill01
                Text {
                    anchors.fill: field
                    visible: field.text === "" && !field.inputMethodComposing
                    text: Tr.commentHint
                    font: field.font
                    color: Theme.tokens.colors.text04
                }
                TextEdit {
                    id: field
                    objectName: "inputMenuField"
                    x: 14
                    y: 8
                    width: parent.width - 28
                    height: parent.height - 16
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 15
                    color: Theme.tokens.colors.text01
                    clip: true
                }
            }
            ImInputButton {
                id: send
                objectName: "inputMenuSend"
                anchors.right: parent.right
                anchors.bottom: fieldFrame.bottom
                color: root.menuState.sendable ? Theme.tokens.colors.primary02
                                               : Qt.rgba(Theme.tokens.colors.text01.r, Theme.tokens.colors.text01.g, Theme.tokens.colors.text01.b, 0.4)
                pressHandler: root.menuState.sendable ? function() { root.menuState.throttledSubmit() } : null
            }
        }
    }

    MobileInputMenuBar {
        id: tools
        objectName: "inputMenuToolBar"
        anchors.top: box.bottom
        width: root.width
        backgroundColor: root.surface
        focusNodes: [field]
        focusSyncPaused: picker.busy
        onEmojiSelected: function(name) { root.menuState.insertEmoji(name) }
        onAt: root.communityId !== "" ? function() { return picker.showMembers() } : null
        onImage: permission.attachAllowed ? function() { root.selectImage() } : null
    }

    MentionPicker {
        id: picker
        channelId: root.menu.channelId
        communityId: root.communityId
        session: root.menuState
        editor: field
        landscape: false
    }

    FileDialog {
        id: imagePicker
        nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp)"]
        onAccepted: {
            root.menuState.attachPicked(selectedFile)
            field.forceActiveFocus()
        }
    }
}
