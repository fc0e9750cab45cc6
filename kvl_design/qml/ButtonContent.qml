// Icon (or spinner) and label in a row as wide as they need, placed by `alignment`; the label is cut with an
// ellipsis. The leading item is only created when there is one.
import QtQuick
import Korvella.Design

Item {
    id: root
    property var geometry
    property int glyph: 0
    property string label: ""
    property bool iconAtEnd: false
    property bool loading: false
    property bool showLabelWhenLoading: false
    property color color
    property color spinnerColor
    property string fontFamily
    property int alignment: Qt.AlignCenter

    readonly property bool hasLabel: label.length > 0 && (!loading || showLabelWhenLoading)
    readonly property bool hasLeading: loading || glyph > 0
    readonly property real leadingSize: hasLeading ? geometry.iconSize : 0
    readonly property real gap: hasLeading && hasLabel ? geometry.iconSpacing : 0
    readonly property real labelWidth: hasLabel ? Math.max(0, Math.min(text.implicitWidth, width - leadingSize - gap)) : 0
    readonly property real rowWidth: leadingSize + gap + labelWidth
    readonly property real rowX: (alignment & Qt.AlignLeft) ? 0 : (alignment & Qt.AlignRight) ? width - rowWidth
                                                                                                  : (width - rowWidth) / 2

    implicitWidth: leadingSize + gap + (hasLabel ? text.implicitWidth : 0)
    implicitHeight: Math.max(leadingSize, hasLabel ? text.implicitHeight : 0)

    Loader {
        id: leading
        objectName: "leading"
        active: root.hasLeading
        width: root.leadingSize
        height: root.leadingSize
        x: root.rowX + (root.iconAtEnd ? root.labelWidth + root.gap : 0)
        y: (root.height - height) / 2
        sourceComponent: root.loading ? spinnerComponent : iconComponent
    }

    Component {
        id: spinnerComponent
        LoadingIndicator2 {
            objectName: "buttonSpinner"
            size: root.geometry.iconSize
            color: root.spinnerColor
        }
    }
    Component {
        id: iconComponent
        KvlIcon {
            objectName: "buttonIcon"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            codePoint: root.glyph
            size: root.geometry.iconSize
            color: root.color
        }
    }

    Text {
        id: text
        objectName: "buttonLabel"
        visible: root.hasLabel
        x: root.rowX + (root.iconAtEnd ? 0 : root.leadingSize + root.gap)
        width: root.labelWidth
        y: (root.height - height) / 2
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: root.fontFamily
        font.pixelSize: root.geometry.labelSize
        font.weight: root.geometry.labelWeight
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(root.geometry.labelSize * root.geometry.labelLineHeight)
        color: root.color
    }
}
