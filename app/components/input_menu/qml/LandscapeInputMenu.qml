// The comment composer's landscape layout: the reply bar, the field with "@"
// mentions and emoji, one image, and Cancel / Send. Enter sends, Shift+Enter breaks
// the line.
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
    objectName: "inputMenuLandscape"

    required property Item menu
    required property InputMenuState menuState
    readonly property alias editor: field

    implicitWidth: 560
    implicitHeight: box.height + toolbar.height + 8
    height: implicitHeight

    Binding { target: root.menuState; property: "candidates"; value: candidates }
    ImAttachController { id: permission; channelId: root.menu.channelId }

    MentionCandidates {
        id: candidates
        channelId: root.menu.channelId
        trigger: field.activeFocus ? root.menuState.trigger : ""
        search: root.menuState.query
        onPicked: (shown, markup, focus) => {
            root.menuState.insertMention(shown, markup)
            field.forceActiveFocus()
        }
    }

    Rectangle {
        id: box
        objectName: "inputMenuBox"
        width: root.width
        height: replyBar.height + fieldFrame.height + strip.height + 8
        radius: 8
        color: Theme.tokens.colors.background02
        border.width: 1
        border.color: Theme.tokens.colors.line03

        QuoteMessageBar {
            id: replyBar
            objectName: "inputMenuReply"
            x: 8
            width: box.width - 16
            visible: root.menuState.reply.userId !== undefined && root.menuState.reply.userId !== ""
            height: visible ? implicitHeight : 0
            content: visible ? (root.menuState.reply.content || "") : ""
            authorName: visible ? (root.menuState.reply.name || root.menuState.reply.userId) : ""
            onClose: root.menuState.cancelReply()
        }

        Item {
            id: fieldFrame
            anchors.top: replyBar.bottom
            x: 12
            width: box.width - 24
            height: Math.min(Math.max(field.contentHeight, 20), 120) + 16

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
                y: 8
                width: parent.width
                height: parent.height - 16
                wrapMode: TextEdit.Wrap
                font.pixelSize: 14
                color: Theme.tokens.colors.text01
                selectByMouse: true
                clip: true
            }
        }

        InputMenuAttachments {
            id: strip
            anchors.top: fieldFrame.bottom
            x: 12
            width: box.width - 24
            size: 56
            menuState: root.menuState
        }
    }

    Row {
        id: toolbar
        anchors.top: box.bottom
        anchors.topMargin: 8
        spacing: 4
        height: 32

        InputEmojiButton {
            objectName: "inputMenuEmoji"
            anchors.verticalCenter: parent.verticalCenter
            onPicked: (name) => {
                root.menuState.insertEmoji(name)
                field.forceActiveFocus()
            }
        }
        Item {
            objectName: "inputMenuMention"
            width: 32
            height: 32
            Text {
                anchors.centerIn: parent
                text: "@"
                font.pixelSize: 18
                font.weight: Font.Medium
                color: Theme.tokens.colors.icon03
            }
            TapHandler {
                onTapped: {
                    field.forceActiveFocus()
                    field.insert(field.cursorPosition, "@")
                }
            }
        }
        AppIconButton {
            objectName: "inputMenuImage"
            iconSize: 20
            glyph: 61922
            backgroundColor: "transparent"
            visible: permission.attachAllowed
            tapHandler: function() { picker.open() }
        }
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: toolbar.verticalCenter
        spacing: 8
        AppOutlinedButton {
            objectName: "inputMenuCancel"
            label: Tr.cancel
            size: ButtonStyle.ButtonSize.Small
            pressHandler: function() {
                root.menu.cancelled()
                root.menuState.clear()
            }
        }
        AppFilledButton {
            objectName: "inputMenuSend"
            label: Tr.commentSend
            size: ButtonStyle.ButtonSize.Small
            enabled: root.menuState.sendable
            pressHandler: function() { root.menuState.throttledSubmit() }
        }
    }

    FileDialog {
        id: picker
        nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp)"]
        onAccepted: root.menuState.attachPicked(selectedFile)
    }

    MentionMenu {
        id: caretMenu
        candidates: candidates
        z: 10
        width: Math.max(0, Math.min(field.width, 460))
        x: fieldFrame.x
        y: box.y + fieldFrame.y - height - 4
        onRowPressed: field.forceActiveFocus()
    }
}
