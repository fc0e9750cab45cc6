// The desktop media post editor: the upload dialog while nothing is picked, then the editor dialog (the media
// strip, title, main text with its "@" and "#" pickers, emoji and length, the topic) with "Cancel" and "Publish". Deleting the last item goes
// back to the upload dialog. Neither button closes the dialog itself: the editor decides.
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im.Input
import Korvella.Circle

Item {
    id: form
    objectName: "circlePublishMediaDesktop"
    required property QtObject editor
    readonly property bool uploading: editor.mediaLength === 0
    readonly property var colors: Theme.tokens.colors
    implicitWidth: uploading ? 600 : 820
    implicitHeight: dialogLoader.item ? dialogLoader.item.implicitHeight : 400

    Loader {
        id: dialogLoader
        anchors.fill: parent
        sourceComponent: form.uploading ? uploadDialog : editorDialog
    }

    Component {
        id: uploadDialog
        GeneralDialog {
            objectName: "circleUploadDialog"
            cardWidth: 600
            maxHeight: 660
            padding: ({ left: 32, top: 32, right: 32, bottom: 32 })
            title: ({ title: Tr.circleMediaUpload })
            onClose: function() { DialogHost.popRoute(form) }
            child: CircleWebMediaPage {
                channelId: form.editor.circleId
                onAccepted: (media) => form.editor.takeMedia(media)
            }
        }
    }

    Component {
        id: editorDialog
        GeneralDialog {
            objectName: "circleEditorDialog"
            cardWidth: 820
            maxHeight: null
            padding: ({ left: 32, top: 28, right: 32, bottom: 32 })
            title: ({ title: Tr.circlePublishPost })
            onClose: function() { form.editor.leave() }
            button: ({ type: "twoRight", okText: Tr.circleMediaPublish, cancelText: Tr.circleMediaCancel,
                       onOk: function() { form.editor.publish() }, autoPopWhenOk: false,
                       onCancel: function() { form.editor.leave() }, autoPopWhenCancel: false })
            child: Flickable {
                id: scroller
                implicitWidth: 756
                implicitHeight: 518
                contentHeight: fields.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: fields
                    width: scroller.width
                    spacing: 0
                    Row {
                        spacing: 4
                        Text {
                            text: Tr.circleMediaEditMedia
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.Medium
                            color: form.colors.text01
                        }
                        Text {
                            objectName: "circleMediaCount"
                            anchors.baseline: parent.children[0].baseline
                            text: "(" + form.editor.mediaLength + "/9) " + Tr.circleMediaDragSorting
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 12
                            color: form.colors.text04
                        }
                    }
                    Item { width: 1; height: 12 }
                    ReorderableMediaHorizontalList {
                        objectName: "circleMediaStrip"
                        width: fields.width
                        itemSize: 74
                        attachments: form.editor.mediaList
                        showAddButton: form.editor.canAddMedia
                        showCoverTag: true
                        onAdd: function() { form.forceActiveFocus(); form.editor.addMedia() }
                        onDelete: function(index) { form.editor.removeMedia(index) }
                        onReorder: function(from, to) { form.editor.moveMedia(from, to) }
                    }
                    Item { width: 1; height: 8 }
                    CircleOriginalQuality { editor: form.editor }
                    Item { width: 1; height: 16 }
                    Text {
                        text: Tr.circleMediaEditContent
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: form.colors.text01
                    }
                    Item { width: 1; height: 12 }
                    Rectangle {
                        width: fields.width
                        height: 40
                        radius: 8
                        color: titleHover.hovered ? form.colors.fill04 : form.colors.fill03
                        border.width: 1
                        border.color: titleField.activeFocus ? form.colors.primary03 : form.colors.border01
                        HoverHandler { id: titleHover }
                        TextField {
                            id: titleField
                            objectName: "circleTitleInput"
                            anchors.fill: parent
                            leftPadding: 12
                            rightPadding: 12
                            background: null
                            placeholderText: Tr.circleMediaTitleHint
                            placeholderTextColor: form.colors.text04
                            color: form.colors.text02
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            text: form.editor.title
                            onTextEdited: form.editor.title = text
                            Keys.onReturnPressed: contentField.forceActiveFocus()
                            Component.onCompleted: Qt.callLater(forceActiveFocus)
                        }
                    }
                    Item { width: 1; height: 12 }
                    Rectangle {
                        width: fields.width
                        height: 148
                        radius: 8
                        color: contentHover.hovered ? form.colors.fill04 : form.colors.fill03
                        border.width: 1
                        border.color: contentField.activeFocus ? form.colors.primary03 : form.colors.border01
                        HoverHandler { id: contentHover }
                        ScrollView {
                            anchors.fill: parent
                            anchors.margins: 1
                            TextArea {
                                id: contentField
                                objectName: "circleContentInput"
                                background: null
                                leftPadding: 12
                                rightPadding: 12
                                topPadding: 10
                                wrapMode: TextEdit.Wrap
                                placeholderText: Tr.circleMediaContentHint
                                placeholderTextColor: form.colors.text04
                                color: form.colors.text02
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 14
                            }
                        }
                    }
                    CircleMentionPickers {
                        id: pickers
                        objectName: "circleMediaPickers"
                        channelId: form.editor.circleId
                        communityId: form.editor.communityId
                        field: contentField
                        initialText: form.editor.ready ? form.editor.initialContent : ""
                        onEdited: (markup, plain) => form.editor.setMainText(markup, plain)
                    }
                    // Emoji, "@" and "#" under the text, its length over their row's end.
                    Item {
                        width: fields.width
                        height: 36
                        Row {
                            objectName: "circleMediaTools"
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 16
                            InputEmojiButton {
                                objectName: "circleMediaEmoji"
                                onPicked: (name) => pickers.insertEmoji(name)
                            }
                            DesktopInputToolButton {
                                objectName: "circleMediaMember"
                                glyph: 0xF246
                                label: Tr.inputToolMember
                                showLabel: false
                                action: function() { pickers.showMembers() }
                            }
                            DesktopInputToolButton {
                                objectName: "circleMediaChannel"
                                glyph: 0xF1CA
                                label: Tr.inputToolChannel
                                showLabel: false
                                action: function() { pickers.showChannels() }
                            }
                        }
                        CircleContentLengthTip {
                            anchors.right: parent.right
                            length: form.editor.contentLength
                        }
                    }
                    Row {
                        spacing: 16
                        height: 40
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.circleTopicChoose
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            color: form.colors.text02
                        }
                        DesktopTopicDropdown {
                            objectName: "circleTopicDropdown"
                            items: form.editor.topics
                            selected: form.editor.topicId
                            hintText: Tr.circleTopicChoose
                            emptyText: Tr.circleTopicNone
                            onChanged: (value) => form.editor.selectTopic(value === undefined ? "" : value)
                        }
                    }
                }
            }
        }
    }
}
