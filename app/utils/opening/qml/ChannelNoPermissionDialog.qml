// The notice that a channel is only for some members and roles: one "I Got It" that closes it.
import QtQuick
import Korvella.L10n
import Korvella.Components

IconConfirmationDialog {
    id: dialog
    objectName: "channelNoPermissionDialog"
    title: Tr.channelNoPermissionTitle
    content: Tr.channelNoPermissionContent
    okText: Tr.iGotIt
    showCancel: false
    // "onOk" reads as a signal handler in a binding; set it as the value it is.
    Component.onCompleted: dialog["onOk"] = function() { DialogHost.popRoute(dialog, true) }
}
