// Base of the stateful buttons: size vocabulary, icon and label, and the drawing from a resolved colour set.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

AutoLoadingButton {
    id: control

    property bool iconAtEnd: false
    // Code point in the design icon font; 0 for none.
    property int glyph: 0
    property string label: ""
    property int size: ButtonStyle.ButtonSize.Medium
    property int type: ButtonStyle.ButtonType.Adaptive
    property bool showLabelWhenLoading: false
    // Set by each button from its colour rule.
    property var colors: ButtonStyle.filled(Theme.tokens, 0, disabled, hovered, visualFocus, pressed)
    property bool applyMinimumSize: true
    property int contentAlignment: Qt.AlignCenter

    readonly property var geometry: ButtonStyle.geometry(size, type)
    property real cornerRadius: geometry.hasShape ? geometry.radius : height / 2

    leftPadding: geometry.padding
    rightPadding: geometry.padding
    topPadding: 0
    bottomPadding: 0
    implicitWidth: Math.max(applyMinimumSize ? geometry.minWidth : 0,
                            content.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(applyMinimumSize ? geometry.minHeight : 0, content.implicitHeight)

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        ButtonContent {
            id: content
            width: Math.min(implicitWidth, parent.width)
            height: parent.height
            x: (control.contentAlignment & Qt.AlignLeft) ? 0
             : (control.contentAlignment & Qt.AlignRight) ? parent.width - width : (parent.width - width) / 2
            geometry: control.geometry
            glyph: control.glyph
            label: control.label
            iconAtEnd: control.iconAtEnd
            loading: control.busy
            showLabelWhenLoading: control.showLabelWhenLoading
            color: control.colors.foreground
            spinnerColor: control.colors.spinner
        }
    }

    background: Rectangle {
        objectName: "buttonBackground"
        radius: control.cornerRadius
        color: control.colors.background
        border.width: control.colors.borderWidth
        border.color: control.colors.border
        Rectangle {
            objectName: "buttonOverlay"
            anchors.fill: parent
            radius: parent.radius
            color: control.colors.overlay
        }
    }
}
