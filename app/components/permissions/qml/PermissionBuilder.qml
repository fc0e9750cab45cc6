// A permission gate over the signed-in user's bits in a community or channel: `granted` while any of
// `permissions` is held, `test(p)` for one bit; both follow role and overwrite changes. The content is
// shown as it is unless `hideWhenDenied`, which folds the gate to zero size so a list closes up.
import QtQuick
import Korvella.Components

Item {
    id: gate
    property alias permissions: watch.permissions
    property alias communityId: watch.communityId
    property alias channelId: watch.channelId
    property bool hideWhenDenied: false
    readonly property alias granted: watch.granted
    // Read in this order so a gate that never hides does not depend on `granted` at all: a role change then
    // costs it no re-evaluation.
    readonly property bool shown: !hideWhenDenied || granted
    default property alias content: holder.data

    function test(permission) {
        return watch.test(permission === undefined ? -1 : permission)
    }

    visible: shown
    implicitWidth: shown ? holder.childrenRect.width : 0
    implicitHeight: shown ? holder.childrenRect.height : 0
    height: implicitHeight

    PermissionWatch { id: watch }
    Item {
        id: holder
        width: gate.width
        visible: gate.shown
    }
}
