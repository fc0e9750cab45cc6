// The desktop hang-up button: a menu of the scene's ways out where there are some (a group call's owner may
// leave or end it for everyone), else the plain hang-up. `buttonBuilder` makes the button; it gets `pressed`.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

Item {
    id: root
    required property string channelId
    property Component buttonBuilder
    signal menuOpenChanged(bool open)
    readonly property alias choices: choices
    // Made once the menu is complete, straight into it (under the menu, as if declared first): the button needs no
    // loader of its own.
    property Item button: null
    implicitWidth: button ? button.implicitWidth : 0
    implicitHeight: button ? button.implicitHeight : 0
    Component.onCompleted: {
        if (!buttonBuilder) return
        const made = buttonBuilder.createObject(root, { z: -1 })
        made.pressed.connect(() => choices.options.length > 0 ? root.openMenu() : choices.hangUp(-1))
        button = made
    }

    HangUpMenu { id: choices; channelId: root.channelId }
    // Made on its first opening: most calls hang up at once and never show it.
    Loader {
        id: menu
        anchors.fill: parent
        active: false
        sourceComponent: SceneContextMenu {
            triggerMode: AppContextMenu.Manual
            menuWidth: 220
            direction: 1  // towards the top left
            items: choices.options.map((o, i) => ({ label: o.label, dangerous: o.dangerous, onTap: () => choices.hangUp(i) }))
            onOpenChanged: value => root.menuOpenChanged(value)
        }
    }
    function openMenu() {
        menu.active = true
        menu.item.toggle(true)
    }
}
