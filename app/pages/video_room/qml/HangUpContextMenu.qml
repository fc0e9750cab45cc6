// The desktop hang-up button: a menu of the scene's ways out where there are some (a group call's owner may
// leave or end it for everyone), else the plain hang-up. The button is declared inside (under the menu: `z: -1`),
// named as `button`, and calls `press()`.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

Item {
    id: root
    required property string channelId
    signal menuOpenChanged(bool open)
    readonly property alias choices: choices
    // Made with the menu, not from a builder once it is complete: no script runs for it at rest.
    property Item button: null
    implicitWidth: button ? button.implicitWidth : 0
    implicitHeight: button ? button.implicitHeight : 0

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
    function press() {
        if (choices.options.length > 0) openMenu()
        else choices.hangUp(-1)
    }
    function openMenu() {
        menu.active = true
        menu.item.toggle(true)
    }
}
