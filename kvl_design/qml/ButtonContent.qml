// The label of a button with its icon (or spinner) beside it, `geometry.iconSpacing` apart, the pair placed
// by `alignment`; the label is cut with an ellipsis. One Text: the leading item stands in its padding and is
// only created when there is one.
import QtQuick
import Korvella.Design

Text {
    id: root
    property buttonGeometry geometry
    property int glyph: 0
    property string label: ""
    property bool iconAtEnd: false
    property bool loading: false
    property bool showLabelWhenLoading: false
    property color spinnerColor
    property int alignment: Qt.AlignCenter

    readonly property bool hasLabel: label.length > 0 && (!loading || showLabelWhenLoading)
    readonly property bool hasLeading: loading || glyph > 0
    readonly property real leadingSize: hasLeading ? geometry.iconSize : 0
    readonly property real reserve: hasLeading ? leadingSize + (hasLabel ? geometry.iconSpacing : 0) : 0

    text: hasLabel ? label : ""
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: (alignment & Qt.AlignLeft) ? Text.AlignLeft : (alignment & Qt.AlignRight) ? Text.AlignRight
                                                                                                    : Text.AlignHCenter
    leftPadding: iconAtEnd ? 0 : reserve
    rightPadding: iconAtEnd ? reserve : 0
    font.pixelSize: geometry.labelSize
    font.weight: geometry.labelWeight
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(geometry.labelSize * geometry.labelLineHeight)

    // The icon or spinner, made only while there is one: most buttons have a label alone. The first
    // evaluation of `hasLeading` already signals a change when it starts true, so no completion hook.
    property Item leading: null
    onHasLeadingChanged: syncLeading()

    function syncLeading() {
        if (hasLeading && !leading) {
            const component = Qt.createComponent("ButtonLeading.qml")
            leading = component.createObject(root, {
                objectName: "leading",
                loading: Qt.binding(() => root.loading),
                glyph: Qt.binding(() => root.glyph),
                size: Qt.binding(() => root.leadingSize),
                width: Qt.binding(() => root.leadingSize),
                height: Qt.binding(() => root.leadingSize),
                color: Qt.binding(() => root.color),
                spinnerColor: Qt.binding(() => root.spinnerColor),
                x: Qt.binding(() => root.leadingX()),
                y: Qt.binding(() => (root.height - root.leadingSize) / 2)
            })
        } else if (!hasLeading && leading) {
            leading.destroy()
            leading = null
        }
    }

    // Beside the painted label, which the alignment places within the padded area.
    function leadingX() {
        const area = width - leftPadding - rightPadding
        const shown = Math.min(contentWidth, area)
        const free = area - shown
        const offset = horizontalAlignment === Text.AlignLeft ? 0 : horizontalAlignment === Text.AlignRight ? free : free / 2
        const textLeft = leftPadding + offset
        return iconAtEnd ? textLeft + shown + reserve - leadingSize : textLeft - reserve
    }
}
