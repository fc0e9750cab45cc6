// Opens the remark dialog (420 wide, at most 660 high) for one user.
import QtQuick
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList

QtObject {
    id: launcher
    readonly property RemarkEditor editor: RemarkEditor {}
    property string userId: ""
    property string username: ""
    property Component content: Component {
        RemarkDialogContent {
            controller: launcher.editor
            userId: launcher.userId
            username: launcher.username
        }
    }
    function open(id, name) {
        userId = id
        username = name
        return DialogHost.showDialogRoute({ width: 420, maxHeight: 660, showDialogClose: true,
                                            title: { title: Tr.remarkDialogTitle }, child: content })
    }
}
