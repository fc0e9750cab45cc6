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
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    HangUpMenu { id: choices; channelId: root.channelId }

    Loader {
        id: button
        sourceComponent: root.buttonBuilder
        onLoaded: item.pressed.connect(() => choices.options.length > 0 ? root.openMenu() : choices.hangUp(-1))
    }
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
