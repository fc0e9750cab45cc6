// A request's state: the pending child (its action) while pending, else a short text.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: view
    // RelationshipStatus: -1 cancelled, 0 pending, 1 accepted, 2 refused.
    required property int status
    property Component pending: null
    // The desktop dims "Cancelled".
    property bool landscape: true
    objectName: "friendRequestStatus"
    implicitWidth: status === 0 ? child.implicitWidth : label.implicitWidth
    implicitHeight: status === 0 ? child.implicitHeight : label.implicitHeight

    Loader { id: child; active: view.status === 0; sourceComponent: view.pending; anchors.right: parent.right }
    Text {
        id: label
        objectName: "friendRequestStatusText"
        visible: view.status !== 0
        anchors.right: parent.right
        text: view.status === -1 ? Tr.friendCancelled : view.status === 1 ? Tr.friendAlreadyAdded : Tr.friendRefused
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: view.status === 1 ? Theme.tokens.colors.primary02
             : view.status === 2 ? Theme.tokens.colors.schemesError : Theme.tokens.colors.text01
        opacity: view.status === -1 && view.landscape ? 0.38 : 1
    }
}
