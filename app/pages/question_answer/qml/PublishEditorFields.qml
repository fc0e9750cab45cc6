// The body both editors share: the mention-aware text ("@" with nothing after it opens the member picker,
// "#" the channel picker), the media (a strip over its bottom; on the phone a wrapping grid under it), and the
// tool bar with "Member", "Channel" and "Image". The editor object decides; this only shows it and reports edits.
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im.Input
import Korvella.InputMenu

Item {
    id: fields
    required property QtObject editor
    property string hint: ""
    property real contentHeight: 180
    // The phone form: the media wrap three to a row under the text instead of the strip over its bottom.
    property bool mobile: false
    property bool gapAfterSingle: false
    readonly property alias field: field
    readonly property alias mentionPicker: picker
    readonly property alias mentions: mentions
    readonly property alias mediaGrid: grid
    readonly property var colors: Theme.tokens.colors
    readonly property bool hasMedia: editor.mediaLength > 0
    signal edited(string markup, string plain)
    // What the pickers insert through: a mention put in is not a sign typed, so it opens no picker.
    property bool inserting: false
    function insertMention(shown, markup) {
        inserting = true
        mentions.insertMention(shown, markup)
        inserting = false
    }

    implicitWidth: 756
    implicitHeight: box.height + (grid.visible ? grid.height + 12 : 0) + 12 + tools.height

    InputMenuState {
        id: mentions
        editor: field
        channelId: fields.editor.channelId
        triggers: "@#"
        maxLength: 100000
        initialText: fields.editor.initialContent
        onChanged: (plain, markup) => fields.edited(markup, plain)
        // A sign typed with nothing after it opens its picker once; one already open ignores it.
        onTriggerChanged: if (!fields.inserting && query === "" && trigger !== "") openPicker.restart()
    }
    Timer {
        id: openPicker
        interval: 0
        onTriggered: {
            if (mentions.query !== "" || picker.busy) return
            if (mentions.trigger === "@") picker.showMembers()
            else if (mentions.trigger === "#") picker.showChannels()
        }
    }
    MentionPicker {
        id: picker
        channelId: fields.editor.channelId
        communityId: fields.editor.communityId
        session: fields
        editor: field
        landscape: false
    }

    Rectangle {
        id: box
        width: fields.width
        height: fields.contentHeight
        radius: 8
        color: hover.hovered ? fields.colors.fill04 : fields.colors.fill03
        border.width: 1
        border.color: field.activeFocus ? fields.colors.primary03 : fields.colors.border01
        HoverHandler { id: hover }
        ScrollView {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
            height: parent.height - 2 - (strip.visible ? strip.height + 16 : 0)
            TextArea {
                id: field
                objectName: "publishContentInput"
                background: null
                leftPadding: 12
                rightPadding: 12
                topPadding: 10
                wrapMode: TextEdit.Wrap
                placeholderText: fields.hint
                placeholderTextColor: fields.colors.text04
                color: fields.colors.text02
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
            }
        }
        ReorderableMediaHorizontalList {
            id: strip
            objectName: "publishMediaStrip"
            visible: fields.hasMedia && !fields.mobile
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
            itemSize: 76
            attachments: fields.editor.mediaList
            showAddButton: fields.editor.mediaLength < 9 && fields.editor.canAddMedia
            onAdd: function() { fields.editor.addMedia() }
            onDelete: function(index) { fields.editor.removeMedia(index) }
            onReorder: function(from, to) { fields.editor.moveMedia(from, to) }
        }
    }

    PublishMediaGrid {
        id: grid
        objectName: "publishMediaGrid"
        visible: fields.hasMedia && fields.mobile
        anchors { top: box.bottom; topMargin: 12 }
        width: fields.width
        gapAfterSingle: fields.gapAfterSingle
        attachments: fields.editor.mediaList
        showAddButton: fields.editor.mediaLength < 9 && fields.editor.canAddMedia
        onAdd: function() { fields.editor.addMedia() }
        onDelete: function(index) { fields.editor.removeMedia(index) }
        onReorder: function(from, to) { fields.editor.moveMedia(from, to) }
    }

    Row {
        id: tools
        objectName: "publishToolBar"
        anchors.top: grid.visible ? grid.bottom : box.bottom
        anchors.topMargin: 12
        spacing: 20
        height: 24
        Repeater {
            model: [
                { name: "member", glyph: 0xF246, label: Tr.inputToolMember, on: true },
                { name: "channel", glyph: 0xF1CA, label: Tr.inputToolChannel, on: true },
                { name: "image", glyph: 0xF1E2, label: Tr.inputToolImage, on: fields.editor.canAddMedia }
            ]
            Row {
                id: tool
                required property var modelData
                objectName: "publishTool_" + modelData.name
                spacing: 4
                opacity: modelData.on ? 1 : 0.4
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: tool.modelData.glyph; size: 18; color: fields.colors.icon02 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: tool.modelData.label
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    color: fields.colors.text02
                }
                TapHandler {
                    cursorShape: Qt.PointingHandCursor
                    onTapped: {
                        if (tool.modelData.name === "member") picker.showMembers()
                        else if (tool.modelData.name === "channel") picker.showChannels()
                        else fields.editor.addMedia()
                    }
                }
            }
        }
    }
}
