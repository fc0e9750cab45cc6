// The tool bar under a desktop text field: emoji from a popover, "@" and "#"
// typed into the field (their pickers open on it) unless the host opens its
// own member picker, the host's image action
// and its own buttons at the right end. Emoji, member and channel give the
// focus back to the field so typing goes on where it stopped.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: bar
    objectName: "desktopInputMenuBar"
    property ComposerSession session
    property Item editor
    property var onImage: null
    // The host's member picker; without one "Member" types "@".
    property var onMember: null
    property bool showLabels: true
    property bool showChannel: false
    // With a community its own emoji are offered too; a pick is reported, not inserted.
    property string communityId: ""
    signal customEmoji(string image)
    property real padding: 0
    property Component trailing: null

    implicitHeight: row.implicitHeight + 2 * padding

    function insertEmoji(name) {
        if (!session) return
        session.insertEmoji(name)
        if (editor) editor.forceActiveFocus()
    }
    // The emoji panel closed without a pick: the field takes the keyboard back unless another field has it.
    function keyboardBack() {
        if (!editor) return
        const f = bar.Window.activeFocusItem
        let mine = !f
        for (let p = f; p && !mine; p = p.parent) mine = p === bar
        for (let p = editor; p && !mine; p = p.parent) mine = p === f
        if (mine && editor.visible) editor.forceActiveFocus()
    }
    function insertTrigger(ch) {
        if (!session) return
        if (editor) editor.forceActiveFocus()
        session.insertTriggerChar(ch)
    }

    Row {
        id: row
        x: bar.padding
        y: bar.padding
        spacing: 16
        InputEmojiButton {
            objectName: "toolEmoji"
            showLabel: bar.showLabels
            communityId: bar.communityId
            onPicked: (name) => bar.insertEmoji(name)
            onCustomPicked: (image) => bar.customEmoji(image)
            onIsOpenChanged: if (!isOpen) Qt.callLater(bar.keyboardBack)
        }
        DesktopInputToolButton {
            objectName: "toolMember"
            glyph: 0xF246
            label: Tr.inputToolMember
            showLabel: bar.showLabels
            action: function() {
                if (typeof bar.onMember === "function") bar.onMember()
                else bar.insertTrigger("@")
            }
        }
        DesktopInputToolButton {
            objectName: "toolChannel"
            visible: bar.showChannel
            glyph: 0xF1CA
            label: Tr.inputToolChannel
            showLabel: bar.showLabels
            action: function() { bar.insertTrigger("#") }
        }
        DesktopInputToolButton {
            objectName: "toolImage"
            visible: typeof bar.onImage === "function"
            glyph: 0xF1E2
            label: Tr.inputToolImage
            showLabel: bar.showLabels
            action: function() { bar.onImage() }
        }
    }
    Loader {
        objectName: "toolTrailing"
        anchors.right: parent.right
        anchors.rightMargin: bar.padding
        anchors.verticalCenter: row.verticalCenter
        sourceComponent: bar.trailing
    }
}
