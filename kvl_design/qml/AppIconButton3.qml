// The standard icon button: a square (or the shape of its size) in seven colour variants, with a selected
// state and per-use overrides of icon colour, background and shape.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property int variant: ButtonStyle.IconButtonVariant.Standard
    property bool isSelected: false
    // { iconColor, backgroundColor, shape: "circle" | radius }; each given value wins in every state.
    property var overwrite: null

    readonly property real edge: ButtonStyle.iconButtonEdge(size)
    readonly property real iconSize: ButtonStyle.iconButtonIconSize(size)
    readonly property buttonColors look: ButtonStyle.icon(Theme.tokens, variant, disabled, hovered, visualFocus, pressed,
                                                 isSelected, busy)
    readonly property color iconColor: overwrite && overwrite.iconColor !== undefined ? overwrite.iconColor
                                                                                         : look.foreground
    readonly property color spinnerColor: overwrite && overwrite.iconColor !== undefined ? overwrite.iconColor
                                                                                            : look.spinner

    checked: isSelected
    applyMinimumSize: false
    leftPadding: 0
    rightPadding: 0
    implicitWidth: edge
    implicitHeight: edge
    colors: look
    cornerRadius: {
        if (overwrite && overwrite.shape !== undefined)
            return overwrite.shape === "circle" ? height / 2 : Number(overwrite.shape)
        return geometry.hasShape ? geometry.radius : height / 2
    }

    contentItem: Item {
        // The spinner is made only while busy: a hidden one still built its ring, animation and caption in
        // every idle button.
        Loader {
            anchors.centerIn: parent
            active: control.busy
            sourceComponent: LoadingIndicator2 {
                objectName: "iconSpinner"
                size: control.iconSize
                color: control.spinnerColor
            }
        }
        KvlIcon {
            objectName: "iconGlyph"
            anchors.centerIn: parent
            visible: !control.busy
            codePoint: control.glyph
            size: control.iconSize
            color: control.iconColor
        }
    }

    background: Rectangle {
        objectName: "buttonBackground"
        radius: control.cornerRadius
        color: control.overwrite && control.overwrite.backgroundColor !== undefined
               ? control.overwrite.backgroundColor : control.look.background
        border.width: control.look.borderWidth
        border.color: control.look.border
        Rectangle {
            objectName: "buttonOverlay"
            anchors.fill: parent
            radius: parent.radius
            color: control.look.overlay
        }
    }
}
