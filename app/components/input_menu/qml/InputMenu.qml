// The comment composer (landscape): the reply bar, the field with "@"
// mentions, one image, and Cancel / Send. Enter sends, Shift+Enter breaks
// the line; the host receives the markup and the attachments.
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
    objectName: "inputMenu"

    property string channelId: ""
    property int maxLength: 500
    property string initialText: ""
    property var reply: ({})
    readonly property alias menuState: menuState
    readonly property alias editor: field
    signal sent(string markup, var attachments)
    signal changed(string plain, string markup)
    signal replyCancelled()
    signal cancelled()

    implicitWidth: 560
    implicitHeight: box.height + toolbar.height + 8

    InputMenuState {
        id: menuState
        channelId: root.channelId
        editor: field
        maxLength: root.maxLength
        initialText: root.initialText
        reply: root.reply
        candidates: candidates
        onSend: (markup, attachments) => root.sent(markup, attachments)
        onChanged: (plain, markup) => root.changed(plain, markup)
        onReplyCancelled: root.replyCancelled()
    }

    MentionCandidates {
        id: candidates
        channelId: root.channelId
        trigger: field.activeFocus ? menuState.trigger : ""
        search: menuState.query
        onPicked: (shown, markup, focus) => {
            menuState.insertMention(shown, markup)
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
            visible: menuState.reply.userId !== undefined && menuState.reply.userId !== ""
            height: visible ? implicitHeight : 0
            content: visible ? (menuState.reply.content || "") : ""
            authorName: visible ? (menuState.reply.name || menuState.reply.userId) : ""
            onClose: menuState.cancelReply()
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

        ListView {
            id: strip
            objectName: "inputMenuAttachments"
            anchors.top: fieldFrame.bottom
            x: 12
            width: box.width - 24
            height: count > 0 ? 64 : 0
            orientation: ListView.Horizontal
            spacing: 8
            model: menuState.attachments
            delegate: Item {
                id: item
                required property var modelData
                required property int index
                width: 56
                height: 56
                Image {
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    source: item.modelData.localFile ? "file://" + item.modelData.localFile : (item.modelData.url || "")
                    sourceSize: Qt.size(112, 112)
                }
                AppIconButton {
                    objectName: "removeAttachment"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    iconSize: 15
                    glyph: 0xF1A6
                    tapHandler: function() { menuState.removeAttachment(item.index) }
                }
            }
        }
    }

    Row {
        id: toolbar
        anchors.top: box.bottom
        anchors.topMargin: 8
        spacing: 4
        height: 32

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
                root.cancelled()
                menuState.clear()
            }
        }
        AppFilledButton {
            objectName: "inputMenuSend"
            label: Tr.commentSend
            size: ButtonStyle.ButtonSize.Small
            enabled: menuState.sendable
            pressHandler: function() { menuState.throttledSubmit() }
        }
    }

    FileDialog {
        id: picker
        nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp)"]
        onAccepted: {
            const path = selectedFile.toString().replace(/^file:\/\//, "")
            const ext = path.split(".").pop().toLowerCase()
            menuState.attachImage(path, "image/" + (ext === "jpg" ? "jpeg" : ext))
        }
    }

    MentionMenu {
        id: menu
        candidates: candidates
        z: 10
        width: Math.max(0, Math.min(field.width, 460))
        x: fieldFrame.x
        y: box.y + fieldFrame.y - height - 4
        onRowPressed: field.forceActiveFocus()
    }
}
