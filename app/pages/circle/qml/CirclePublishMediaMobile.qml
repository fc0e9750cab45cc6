// The full-screen media post editor of the phone layouts: the media strip (the first tagged "Cover"), the title
// (at most 100 characters), the main text with its "@" and "#" pickers and its length, the topic row and "Publish".
// Focus in either field enters the editing mode: the strip folds away, the app bar keeps only the end-editing
// action and the keyboard tool bar comes up; a system back asks first when the edit has changed.
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im.Input
import Korvella.Circle

Rectangle {
    id: form
    objectName: "circlePublishMediaMobile"
    required property QtObject editor
    readonly property var colors: Theme.tokens.colors
    // The editing mode: the keyboard tool bar is up.
    property bool menuVisible: false
    property bool contentFocused: false
    // The keyboard's or the emoji panel's height under the tool bar, once known.
    property real menuPanelHeight: -1
    readonly property alias mentionPicking: pickers.busy
    readonly property alias titleField: titleField
    readonly property alias contentField: contentField
    readonly property alias pickers: pickers
    // Lines of the main text: 12 while browsing; while editing what the screen leaves over the tool bar.
    readonly property int contentLines: !menuVisible ? 12
        : menuPanelHeight < 0 ? 6
        : Math.max(1, Math.floor((height - 44 - 144 - menuPanelHeight) / 24) - 1)
    color: colors.background01
    implicitWidth: 390
    implicitHeight: 760

    // The page keeps the keyboard when no field has it, so a system back reaches it.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onBackPressed: (event) => { event.accepted = true; form.editor.leave() }
    Keys.onEscapePressed: (event) => { event.accepted = true; form.editor.leave() }

    function unFocus() {
        menuVisible = false
        form.forceActiveFocus()
        Qt.inputMethod.hide()
    }
    function onTitleFocus() {
        if (!titleField.activeFocus) return
        menuVisible = true
        contentFocused = false
    }
    function onContentFocus() {
        // A picker over the field takes and gives back its focus: that is no change of mode.
        if (mentionPicking || !contentField.activeFocus) return
        menuVisible = true
        contentFocused = true
    }

    CircleMentionPickers {
        id: pickers
        channelId: form.editor.circleId
        communityId: form.editor.communityId
        field: contentField
        initialText: form.editor.ready ? form.editor.initialContent : ""
        onEdited: (markup, plain) => form.editor.setMainText(markup, plain)
    }

    Item {
        id: bar
        width: parent.width
        height: 52
        AppIconButton {
            objectName: "circlePublishBack"
            visible: !form.menuVisible
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            glyph: 0xF104
            iconSize: 24
            padding: 6
            tapHandler: function() { form.editor.leave() }
        }
        Text {
            visible: !form.menuVisible
            anchors.centerIn: parent
            text: Tr.circlePublishPost
            font.family: Theme.controls.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: form.colors.text01
        }
        AppIconButton {
            objectName: "circlePublishDone"
            visible: form.menuVisible
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            glyph: 0xF21F
            iconSize: 24
            padding: 6
            tapHandler: function() { form.unFocus() }
        }
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: bar.bottom
                  bottom: form.menuVisible ? toolBar.top : publishBar.top }
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: fields
            x: 16
            width: scroller.width - 32
            // Folds away in 300 ms while the user writes.
            Item {
                id: mediaArea
                objectName: "circleMediaArea"
                width: fields.width
                height: form.menuVisible ? 0 : mediaColumn.implicitHeight
                clip: true
                Behavior on height { NumberAnimation { duration: 300 } }
                Column {
                    id: mediaColumn
                    width: parent.width
                    Item { width: 1; height: 12 }
                    ReorderableMediaHorizontalList {
                        objectName: "circleMediaStrip"
                        width: fields.width
                        itemSize: 88
                        attachments: form.editor.mediaList
                        showAddButton: form.editor.canAddMedia
                        showCoverTag: true
                        onAdd: function() { form.unFocus(); form.editor.addMedia() }
                        onDelete: function(index) { form.editor.removeMedia(index) }
                        onReorder: function(from, to) { form.editor.moveMedia(from, to) }
                    }
                    Item { width: 1; height: 8 }
                    CircleOriginalQuality { editor: form.editor }
                }
            }
            Item { width: 1; height: 12 }
            TextField {
                id: titleField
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
                onActiveFocusChanged: form.onTitleFocus()
                Keys.onReturnPressed: contentField.forceActiveFocus()
            }
            Item { width: 1; height: 28 }
            TextArea {
                id: contentField
                objectName: "circleContentInput"
                width: fields.width
                height: form.contentLines * 24 + topPadding + bottomPadding
                background: null
                leftPadding: 0
                wrapMode: TextEdit.Wrap
                placeholderText: Tr.circleMediaContentHint
                placeholderTextColor: form.colors.text04
                color: form.colors.text02
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                onActiveFocusChanged: form.onContentFocus()
            }
            CircleContentLengthTip {
                visible: !form.menuVisible
                width: fields.width
                length: form.editor.contentLength
            }
            Rectangle { visible: !form.menuVisible; width: fields.width; height: 1; color: form.colors.border01 }
            CircleTopicPickerRow {
                visible: !form.menuVisible
                width: fields.width
                editor: form.editor
                beforeOpen: () => form.unFocus()
            }
        }
    }

    // The keyboard tool bar of the editing mode: the length over emoji, "@" and "#", and an arrow that only ends
    // the editing.
    Column {
        id: toolBar
        objectName: "circleMediaToolBar"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: form.menuVisible
        CircleContentLengthTip {
            width: parent.width - 16
            length: form.editor.contentLength
        }
        MobileInputMenuBar {
            id: inputBar
            objectName: "circleMediaInputBar"
            width: parent.width
            focusNodes: [titleField, contentField]
            focusSyncPaused: pickers.busy
            onEmojiSelected: function(name) { pickers.insertEmoji(name) }
            onAt: function() { return pickers.showMembers() }
            onChannel: function() { return pickers.showChannels() }
            onKeyboardHeightChanged: function(height) { form.menuPanelHeight = height }
            onInputtingChanged: function(typing) {
                form.menuVisible = typing
                if (!typing && (titleField.activeFocus || contentField.activeFocus)) form.unFocus()
            }
            trailing: Component {
                SendButton {
                    objectName: "circleMediaSendDone"
                    enabled: form.editor.title !== "" || contentField.text !== ""
                    pressHandler: function() { form.unFocus() }
                }
            }
        }
    }

    Item {
        id: publishBar
        visible: !form.menuVisible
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
