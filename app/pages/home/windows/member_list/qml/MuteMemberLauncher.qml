// Opens the member mute form (440 wide) for one member.
import QtQuick
import Korvella.L10n
import Korvella.Components

QtObject {
    id: launcher
    required property QtObject controller
    property string userId: ""
    property Component content: Component {
        MuteMemberFormContent {
            controller: launcher.controller
            userId: launcher.userId
        }
    }
    function open(id) {
        userId = id
        return DialogHost.showDialogRoute({ width: 440, maxHeight: 660, showDialogClose: true,
                                            title: { title: Tr.muteFormTitle, subtitle: Tr.muteFormSubtitle },
                                            child: content })
    }
}
