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

    // One binding for both sides; a button setting leftPadding or rightPadding still overrides its side.
    horizontalPadding: geometry.padding
    verticalPadding: 0
    implicitWidth: Math.max(applyMinimumSize ? geometry.minWidth : 0,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(applyMinimumSize ? geometry.minHeight : 0, implicitContentHeight)

    // The label with its icon (or spinner) beside it, `geometry.iconSpacing` apart, the pair placed by
    // `contentAlignment`; the label is cut with an ellipsis. One Text reading the button directly: every
    // forwarded property would be one more binding on each button. The leading item stands in its padding
    // and is only made while there is one.
    contentItem: Text {
        id: labelText
        objectName: "buttonLabel"
        readonly property alias label: control.label
        readonly property bool hasLeading: control.busy || control.glyph > 0
        // The text is empty exactly when no label shows: read instead of a flag of its own, one binding fewer.
        readonly property real reserve: hasLeading ? control.geometry.iconSize + (text.length > 0 ? control.geometry.iconSpacing : 0)
                                                   : 0
        property Item leading: null

        text: control.label.length > 0 && (!control.busy || control.showLabelWhenLoading) ? control.label : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
        // The flag tests by remainder: a bitwise AND keeps the binding from being compiled.
        horizontalAlignment: control.contentAlignment % 2 === 1 ? Text.AlignLeft
                           : control.contentAlignment % 4 >= 2 ? Text.AlignRight : Text.AlignHCenter
        leftPadding: control.iconAtEnd ? 0 : reserve
        rightPadding: control.iconAtEnd ? reserve : 0
        color: control.colors.foreground
        font: control.geometry.font
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(control.geometry.labelSize * control.geometry.labelLineHeight)

        // The first evaluation of `hasLeading` already signals a change when it starts true.
        onHasLeadingChanged: {
            if (hasLeading && !leading) {
                leading = Qt.createComponent("ButtonLeading.qml").createObject(labelText, {
                    objectName: "leading", button: control, label: labelText
                })
            } else if (!hasLeading && leading) {
                leading.destroy()
                leading = null
            }
        }
    }

    background: Rectangle {
        objectName: "buttonBackground"
        radius: control.cornerRadius
        color: control.colors.fill
        border.width: control.colors.borderWidth
        border.color: control.colors.border
    }
}
