// The back arrow of chat app bars with the unread count of the rest of the application on it.
import QtQuick
import Korvella.Design
import Korvella.Provider 1.0

Item {
    id: root
    property var pressHandler: null
    // The exposed provider of the unread record (a BadgeStruct: { badge, count, atCount }) and its key.
    property string provider: ""
    property var providerKey: undefined
    // The record shown when no provider is named.
    property var fallbackRecord: ({ badge: false, count: 0, atCount: 0 })
    readonly property var record: provider.length > 0 && watch.value ? watch.value : fallbackRecord

    ProviderValue {
        id: watch
        provider: root.provider
        key: root.providerKey
    }
    property bool showTotalCount: true

    implicitWidth: back.implicitWidth
    implicitHeight: back.implicitHeight

    AppIconButton3 {
        id: back
        anchors.centerIn: parent
        glyph: 0xF132
        size: ButtonStyle.ButtonSize.Medium
        pressHandler: root.pressHandler
    }
    KvlBadge {
        id: badge
        objectName: "backBadge"
        x: back.x + back.width + 4 - width
        y: back.y + back.height - height
        count: root.showTotalCount ? (root.record.count || 0) : (root.record.atCount || 0)
        show: root.record.badge === true || (root.record.count || 0) > 0
        enabled: false
    }
}
