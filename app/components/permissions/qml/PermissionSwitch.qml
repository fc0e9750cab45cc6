// The three-way switch of a channel overwrite: deny, neutral, allow. A tap reports its value, even when it is
// the one shown; `value` -1 shows none selected.
import QtQuick
import Korvella.Design

Row {
    id: control
    objectName: "permissionSwitch"
    property int value: -1
    // value: 0 allow, 1 deny, 2 neutral
    signal chosen(int value)
    readonly property var colors: Theme.tokens.colors
    readonly property var buttons: [
        { value: 1, glyph: 0xF1F2, fill: colors.schemesError, ink: colors.schemesOnError, left: true },
        { value: 2, glyph: 0xF227, fill: colors.schemesSurfaceVariant, ink: colors.schemesOnSurfaceVariant },
        { value: 0, glyph: 0xF21F, fill: colors.schemesPrimary, ink: colors.schemesOnPrimary, right: true }
    ]
    Repeater {
        model: control.buttons
        delegate: Item {
            id: button
            required property var modelData
            readonly property bool selected: control.value === modelData.value
            objectName: "permissionSwitch_" + modelData.value
            width: 30
            height: 24
            clip: true
            // Two corners rounded: a wider rounded box cut to the button.
            Rectangle {
                x: button.modelData.right ? -8 : 0
                width: parent.width + (button.modelData.left || button.modelData.right ? 8 : 0)
                height: parent.height
                radius: button.modelData.left || button.modelData.right ? 6 : 0
                color: button.selected ? button.modelData.fill : control.colors.schemesSurfaceContainerLowest
                border.width: button.selected ? 0 : 1
                border.color: control.colors.schemesOutlineVariantSubtle
                Behavior on color { ColorAnimation { duration: 100 } }
            }
            KvlIcon {
                anchors.centerIn: parent
                codePoint: button.modelData.glyph
                size: 16
                color: button.selected ? button.modelData.ink : control.colors.schemesOnSurfaceVariant
            }
            TapHandler { onTapped: control.chosen(button.modelData.value) }
        }
    }
}
