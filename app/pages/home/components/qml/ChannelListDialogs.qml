// The channel list pane's community sheet and copy dialog, made from this file at the first opening of either,
// so that the pane does not load their types (the sheet's rows and switches, the copy form's field) before.
// The components are made here rather than from their files with properties: a callback in a property map does
// not survive the dialog's settings, and without it the sheet's screens open nothing.
import QtQuick
import Korvella.Components
import Korvella.Home.Components

Item {
    id: dialogs
    visible: false
    // The ChannelListPane that opens them.
    required property Item pane

    function openCommunitySheet(title) {
        return DialogHost.showDialogRoute({ child: communitySheet, title: { title: title } })
    }
    function openCopyDialog(title) {
        return DialogHost.showDialogRoute({ width: 420, maxHeight: 290, showDialogClose: true,
                                            title: { title: title }, child: copyContent })
    }

    Component {
        id: communitySheet
        CommunityMenuSheet {
            communityId: dialogs.pane.controller.communityId
            Component.onCompleted: onScreen = (what, id) => what === "invite"
                                                            ? dialogs.pane.sheets().openInvite(dialogs.pane.controller.communityId, "")
                                                            : dialogs.pane.screenRequested(what, "")
        }
    }
    Component {
        id: copyContent
        CopyChannelContent {
            pane: dialogs.pane.controller
            sourceId: dialogs.pane.copySourceId
            sourceName: dialogs.pane.copySourceName
        }
    }
}
