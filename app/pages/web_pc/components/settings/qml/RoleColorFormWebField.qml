// The role's colour: the default tile, a custom tile that opens an HSV picker over the page, and the presets.
// The value is the colour's 24 RGB bits.
import QtQuick
import Korvella.Design
import Korvella.Roles

Row {
    id: field
    property double value: 0
    property bool customMode: false
    property color customColor: "black"
    property bool pickerOpen: false
    readonly property Item overlay: overlayItem
    signal picked(double rgb)
    height: 56
    spacing: 12

    function rgbOf(c) { return Math.round(c.r * 255) * 65536 + Math.round(c.g * 255) * 256 + Math.round(c.b * 255) }
    function colorOf(rgb) { return Qt.rgba(Math.floor(rgb / 65536) / 255, (Math.floor(rgb / 256) % 256) / 255, (rgb % 256) / 255, 1) }
    function choose(c) {
        customMode = false
        customColor = "black"
        picked(rgbOf(c))
    }

    component Tile: Rectangle {
        id: tile
        property color tileColor
        property var onTap: null
        readonly property bool selected: field.rgbOf(tileColor) === field.value
        property real side: 43
        width: side
        height: side
        radius: side > 30 ? 8 : 6
        color: "transparent"
        border.width: 1
        border.color: selected ? Theme.tokens.colors.schemesPrimary : hover.hovered ? Theme.tokens.colors.schemesDividerHigh
                                                                                    : Theme.tokens.colors.fill02
        Rectangle {
            anchors { fill: parent; margins: tile.selected || hover.hovered ? 2 : 0 }
            radius: tile.radius - (tile.selected || hover.hovered ? 2 : 0)
            color: tile.tileColor
        }
        HoverHandler { id: hover }
        TapHandler { onTapped: tile.onTap ? tile.onTap() : field.choose(tile.tileColor) }
    }

    Tile { objectName: "colorDefault"; tileColor: RoleColors.presets[0]; anchors.verticalCenter: parent.verticalCenter }
    Tile {
        id: custom
        objectName: "colorCustom"
        anchors.verticalCenter: parent.verticalCenter
        tileColor: field.customMode ? field.customColor : "black"
        onTap: function() {
            field.pickerOpen = true
            field.customMode = true
            field.picked(field.rgbOf(field.customColor))
        }
        KvlIcon { anchors { top: parent.top; right: parent.right; margins: 2 } codePoint: 0xF177; size: 16; color: "white" }
    }
    Grid {
        objectName: "colorPresets"
        width: 280
        columns: 9
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: RoleColors.presets.slice(1)
            Tile { required property color modelData; tileColor: modelData; side: 24 }
        }
    }

    // Over the whole window: a tap outside the card closes the picker and goes no further.
    Item {
        id: overlayItem
        objectName: "colorOverlay"
        parent: field.Window.window ? field.Window.window.contentItem : field
        anchors.fill: parent
        visible: field.pickerOpen
        z: 1000
        MouseArea {
            objectName: "colorOverlayOutside"
            anchors.fill: parent
            onClicked: field.pickerOpen = false
        }
        KvlShadowBox {
            objectName: "colorPickerCard"
            readonly property point at: field.pickerOpen ? custom.mapToItem(overlayItem, 0, custom.height + 4) : Qt.point(0, 0)
            x: at.x
            y: at.y
            width: 240
            height: 320
            radius: 12
            color: Theme.tokens.colors.background01
            MouseArea { anchors.fill: parent }
            ColorHsvPicker {
                x: 12
                y: 12
                width: 216
                color: field.customColor
                onPicked: (c) => {
                    if (field.customMode)
                        field.customColor = c
                    if (field.rgbOf(c) !== field.value)
                        field.picked(field.rgbOf(c))
                }
            }
        }
    }
}
