// Icon (or spinner) and label in a row as wide as they need, the label cut with an ellipsis.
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
    // The width the row may take at most.
    property real available: Infinity

    readonly property bool hasLabel: label.length > 0 && (!loading || showLabelWhenLoading)
    readonly property bool hasLeading: loading || glyph > 0
    readonly property real leadingSize: hasLeading ? geometry.iconSize : 0
    readonly property real gap: hasLeading && hasLabel ? geometry.iconSpacing : 0

    implicitWidth: leadingSize + gap + (hasLabel ? text.implicitWidth : 0)
    implicitHeight: Math.max(leadingSize, hasLabel ? text.implicitHeight : 0)

    Item {
        id: leading
        objectName: "leading"
        visible: root.hasLeading
        width: root.leadingSize
        height: root.leadingSize
        x: root.iconAtEnd ? text.x + text.width + root.gap : 0
        anchors.verticalCenter: parent.verticalCenter

        LoadingIndicator2 {
            objectName: "buttonSpinner"
            anchors.fill: parent
            visible: root.loading
            size: root.geometry.iconSize
            color: root.spinnerColor
        }
        KvlIcon {
            anchors.centerIn: parent
            visible: !root.loading
            codePoint: root.glyph
            size: root.geometry.iconSize
            color: root.color
        }
    }

    Text {
        id: text
        objectName: "buttonLabel"
        visible: root.hasLabel
        x: root.iconAtEnd ? 0 : root.leadingSize + root.gap
        width: visible ? Math.max(0, Math.min(implicitWidth, root.width - root.leadingSize - root.gap)) : 0
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily
        font.pixelSize: root.geometry.labelSize
        font.weight: root.geometry.labelWeight
        font.letterSpacing: 0
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(root.geometry.labelSize * root.geometry.labelLineHeight)
        color: root.color
    }
}
