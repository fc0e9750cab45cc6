// "Channel Link": the link channel's address; "Save" sends it when it is one whole address, else says so.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "linkChannelEditLinkPage"
    readonly property alias editor: editor
    implicitWidth: 520
    implicitHeight: 480
    color: Theme.tokens.colors.background01

    LinkChannelEditLink { id: editor }
    Component.onCompleted: editor.open()

    PageBar {
        id: bar
        title: Tr.chsetChannelLink
        actionText: Tr.cmgSave
        actionEnabled: editor.found && editor.linkToSave.length > 0 && !editor.busy
        onAction: editor.save()
    }
    Loader {
        active: editor.found
        anchors { top: bar.bottom; topMargin: 8; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
        sourceComponent: LinkChannelAddressInput { editor: page.editor }
    }
}
