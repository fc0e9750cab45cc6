// A card anchored to a trigger: its `popupAnchor` point sits at the trigger's `triggerAnchor` point moved by
// `offset`. While shown, a tap outside the card calls `outsideTap` and goes no further.
import QtQuick
import Korvella.Design

Item {
    id: pop
    property Component popup
    property Item trigger
    property var outsideTap: null
    property bool shown: false
    // Points as fractions of the size: (0, 0) top-left, (1, 1) bottom-right.
    property point popupAnchor: Qt.point(0, 0)
    property point triggerAnchor: Qt.point(1, 0)
    property point offset: Qt.point(0, 0)

    parent: UiHost.layer
    anchors.fill: parent
    visible: shown && trigger !== null
    z: 1000

    MouseArea {
        objectName: "popOutside"
        anchors.fill: parent
        onPressed: mouse => { mouse.accepted = true }
        onClicked: if (typeof pop.outsideTap === "function") pop.outsideTap()
    }
    KvlShadowBox {
        id: card
        objectName: "popCard"
        shadow: Theme.tokens.effects.shadowPopover
        color: Theme.tokens.colors.background03
        radius: 16
        width: body.implicitWidth
        height: body.implicitHeight
        readonly property point at: pop.trigger && pop.visible
            ? pop.trigger.mapToItem(pop, pop.trigger.width * pop.triggerAnchor.x, pop.trigger.height * pop.triggerAnchor.y)
            : Qt.point(0, 0)
        x: at.x + pop.offset.x - width * pop.popupAnchor.x
        y: at.y + pop.offset.y - height * pop.popupAnchor.y
        // Taps inside the card stay in it.
        MouseArea { anchors.fill: parent }
        Loader { id: body; sourceComponent: pop.popup; active: pop.visible }
    }
}
