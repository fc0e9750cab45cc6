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
    property buttonColors colors
    property bool applyMinimumSize: true
    property int contentAlignment: Qt.AlignCenter

    readonly property buttonGeometry geometry: ButtonStyle.geometry(size, type)
    property real cornerRadius: geometry.hasShape ? geometry.radius : height / 2

    leftPadding: geometry.padding
    rightPadding: geometry.padding
    topPadding: 0
    bottomPadding: 0
    implicitWidth: Math.max(applyMinimumSize ? geometry.minWidth : 0,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(applyMinimumSize ? geometry.minHeight : 0, implicitContentHeight)

    contentItem: ButtonContent {
        objectName: "buttonLabel"
        geometry: control.geometry
        glyph: control.glyph
        label: control.label
        iconAtEnd: control.iconAtEnd
        loading: control.busy
        showLabelWhenLoading: control.showLabelWhenLoading
        color: control.colors.foreground
        spinnerColor: control.colors.spinner
        font.family: control.Theme.controls.fontFamily
        alignment: control.contentAlignment
    }

    background: Rectangle {
        objectName: "buttonBackground"
        radius: control.cornerRadius
        color: control.colors.fill
        border.width: control.colors.borderWidth
        border.color: control.colors.border
    }
}
