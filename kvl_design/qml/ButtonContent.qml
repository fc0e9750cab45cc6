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

    Loader {
        id: leading
        objectName: "leading"
        active: root.hasLeading
        width: root.leadingSize
        height: root.leadingSize
        y: (root.height - height) / 2
        // Beside the painted label, which the alignment places within the padded area.
        readonly property real textLeft: {
            const area = root.width - root.leftPadding - root.rightPadding
            const shown = Math.min(root.contentWidth, area)
            const free = area - shown
            const offset = root.horizontalAlignment === Text.AlignLeft ? 0
                         : root.horizontalAlignment === Text.AlignRight ? free : free / 2
            return root.leftPadding + offset
        }
        x: root.iconAtEnd ? textLeft + Math.min(root.contentWidth, root.width - root.reserve) + root.reserve - width
                          : textLeft - root.reserve
        source: root.hasLeading ? "ButtonLeading.qml" : ""
        onLoaded: {
            item.loading = Qt.binding(() => root.loading)
            item.glyph = Qt.binding(() => root.glyph)
            item.size = Qt.binding(() => root.leadingSize)
            item.color = Qt.binding(() => root.color)
            item.spinnerColor = Qt.binding(() => root.spinnerColor)
        }
    }
}
