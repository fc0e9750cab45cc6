// Hands a channel's badge numbers (enable, count, atCount) and the child to `builder`.
import QtQuick
import Korvella.Provider

Item {
    id: root
    property string channelId
    // Gets `enable`, `count`, `atCount` and `child` as required properties.
    property Component builder
    property Item child: null
    readonly property var badge: state.value ?? ({})
    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    ProviderValue {
        id: state
        provider: "channelBadgeState"
        key: root.channelId
    }
    Loader {
        id: loader
        sourceComponent: root.builder
        onLoaded: root.pass()
    }
    function pass() {
        if (!loader.item) return
        loader.item.enable = badge.enable === true
        loader.item.count = badge.count ?? 0
        loader.item.atCount = badge.atCount ?? 0
        if ("child" in loader.item) loader.item.child = child
    }
    onBadgeChanged: pass()
    onChildChanged: pass()
}
