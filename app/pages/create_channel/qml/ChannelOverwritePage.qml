// The overwrite of one role or member in one channel: the permissions of the channel's kind in groups, each with
// the three-way switch; "Done" saves and leaves. A refused save keeps the edits and "Done".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "channelOverwritePage"
    readonly property alias editor: editor
    implicitWidth: 520
    implicitHeight: 760
    color: Theme.tokens.colors.background01

    ChannelOverwriteEditor {
        id: editor
        onSaved: (ok, leave) => { if (ok && leave) DialogHost.popRoute(page) }
    }
    Component.onCompleted: editor.open()

    PageBar {
        id: bar
        title: editor.title
        confirmBack: editor.dirty
        actionText: Tr.cpDone
        actionEnabled: editor.dirty && !editor.busy
        onAction: editor.save(true)
    }
    ListView {
        objectName: "overwriteGroups"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: editor.groups
        spacing: 12
        delegate: OverwriteGroup {
            x: 16
            width: ListView.view.width - 32
            editor: page.editor
        }
    }
}
