// The trailing chevron of a row, with an optional text (cut at 160) and an unread dot above it.
import QtQuick
import Korvella.Design

Row {
    id: root
    // One copy of the token set per item; each colour read is then cheap.
    readonly property var colors: Theme.tokens.colors
    property bool showDot: false
    property string trailingText: ""
    property var trailingTextColor: undefined
    spacing: 0

    Text {
        objectName: "trailingText"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.trailingText.length > 0
        width: Math.min(implicitWidth, 160)
        rightPadding: 4
        text: root.trailingText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        font.weight: 500
        lineHeight: 1.33
        color: root.trailingTextColor !== undefined ? root.trailingTextColor : root.colors.text04
    }
    KvlIcon {
        id: chevron
        objectName: "chevron"
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF1DC
        size: 16
        color: root.colors.icon03
        KvlBadgeDot {
            objectName: "chevronDot"
            visible: root.showDot
            x: chevron.width - width / 2
            y: -6
        }
    }
}
