// The icon or the spinner beside a button's label, made by the button while it has one. It binds to the button
// and its label itself: bindings handed in at creation cost each button more than the rest of its leading item.
import QtQuick
import Korvella.Design

Item {
    id: root
    required property KvlButton button
    // The button's label, whose padding keeps `reserve` free for this item.
    required property Text label
    readonly property bool loading: button.busy
    readonly property int glyph: button.glyph
    readonly property real size: label.hasLeading ? button.geometry.iconSize : 0
    readonly property color color: label.color
    readonly property color spinnerColor: button.colors.spinner

    width: size
    height: size
    // Beside the painted label, which the alignment places within the padded area.
    x: {
        const area = label.width - label.leftPadding - label.rightPadding
        const shown = Math.min(label.contentWidth, area)
        const free = area - shown
        const offset = label.horizontalAlignment === Text.AlignLeft ? 0
                     : label.horizontalAlignment === Text.AlignRight ? free : free / 2
        const textLeft = label.leftPadding + offset
        return button.iconAtEnd ? textLeft + shown + label.reserve - size : textLeft - label.reserve
    }
    y: (label.height - size) / 2

    // The spinner is made only while loading: most buttons never load, and it is the larger part.
    Loader {
        objectName: "buttonSpinner"
        anchors.fill: parent
        active: root.loading
        visible: root.loading
        sourceComponent: LoadingIndicator2 {
            size: root.size
            color: root.spinnerColor
        }
    }
    KvlIcon {
        objectName: "buttonIcon"
        anchors.fill: parent
        visible: !root.loading
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        codePoint: root.glyph
        size: root.size
        color: root.color
    }
}
