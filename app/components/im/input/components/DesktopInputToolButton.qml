// A tool button of the desktop input bars: a small outlined button with its
// label, or an icon whose label shows as a tooltip above it at once.
import QtQuick
import Korvella.Design

Item {
    id: root
    property int glyph: 0
    property string label: ""
    property var action: null
    property bool showLabel: true

    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    width: implicitWidth
    height: implicitHeight

    Loader {
        id: loader
        sourceComponent: root.showLabel ? labelled : iconOnly
    }
    Component {
        id: labelled
        AppOutlinedButton {
            objectName: "toolButtonLabelled"
            glyph: root.glyph
            label: root.label
            size: ButtonStyle.ButtonSize.Small
            pressHandler: typeof root.action === "function" ? function() { root.action() } : null
        }
    }
    Component {
        id: iconOnly
        HoverTooltip {
            tooltipName: "toolButtonTooltip"
            message: root.label
            direction: KvlTooltip.Up
            delay: 0
            maxWidth: 256
            implicitWidth: icon.width
            implicitHeight: icon.height
            ComposerIconButton {
                id: icon
                objectName: "toolButtonIcon"
                glyph: root.glyph
                iconSize: 20
                padding: 4
                tapHandler: function() { if (typeof root.action === "function") root.action() }
            }
        }
    }
}
