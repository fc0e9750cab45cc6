// The full-screen media post editor of the phone layouts: the media strip (the first tagged "Cover"), the title
// (at most 100 characters), the main text with its length, the topic row and "Publish".
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Rectangle {
    id: form
    objectName: "circlePublishMediaMobile"
    required property QtObject editor
    readonly property var colors: Theme.tokens.colors
    color: colors.background01
    implicitWidth: 390
    implicitHeight: 760

    Item {
        id: bar
        width: parent.width
        height: 52
        AppIconButton {
            objectName: "circlePublishBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            glyph: 0xF104
            iconSize: 24
            padding: 6
            tapHandler: function() { form.editor.leave() }
        }
        Text {
            anchors.centerIn: parent
            text: Tr.circlePublishPost
            font.family: Theme.controls.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: form.colors.text01
        }
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: publishBar.top }
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: fields
            x: 16
            width: scroller.width - 32
            Item { width: 1; height: 12 }
            ReorderableMediaHorizontalList {
                objectName: "circleMediaStrip"
                width: fields.width
                itemSize: 88
                attachments: form.editor.mediaList
                showAddButton: form.editor.canAddMedia
                showCoverTag: true
                onAdd: function() { form.forceActiveFocus(); form.editor.addMedia() }
                onDelete: function(index) { form.editor.removeMedia(index) }
                onReorder: function(from, to) { form.editor.moveMedia(from, to) }
            }
            Item { width: 1; height: 8 }
            CircleOriginalQuality { editor: form.editor }
            Item { width: 1; height: 12 }
            TextField {
                objectName: "circleTitleInput"
                width: fields.width
                background: null
                leftPadding: 0
                maximumLength: 100
                placeholderText: Tr.circleMediaTitleHint
                placeholderTextColor: form.colors.text04
                color: form.colors.text01
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                text: form.editor.title
                onTextEdited: form.editor.title = text
            }
            Item { width: 1; height: 28 }
            TextArea {
                objectName: "circleContentInput"
                width: fields.width
                height: 12 * 24
                background: null
                leftPadding: 0
                wrapMode: TextEdit.Wrap
                placeholderText: Tr.circleMediaContentHint
                placeholderTextColor: form.colors.text04
                color: form.colors.text02
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                text: form.editor.content
                onTextChanged: if (text !== form.editor.content) form.editor.content = text
            }
            CircleContentLengthTip {
                width: fields.width
                length: form.editor.contentLength
            }
            Rectangle { width: fields.width; height: 1; color: form.colors.border01 }
            CircleTopicPickerRow {
                width: fields.width
                editor: form.editor
            }
        }
    }

    Item {
        id: publishBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 76
        AppFilledButton {
            objectName: "circlePublishButton"
            x: 16
            y: 12
            width: parent.width - 32
            size: ButtonStyle.ButtonSize.Large
            label: Tr.circleMediaPublish
            opacity: form.editor.mediaLength > 0 ? 1 : 0.4
            pressHandler: function() { if (form.editor.mediaLength > 0) form.editor.publish() }
        }
    }
}
