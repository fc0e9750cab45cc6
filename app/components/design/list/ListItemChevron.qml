// The trailing chevron of a row, with an optional text (cut at 160) and an unread dot above it.
import QtQuick
import Korvella.Design

Item {
    id: root
    // One copy of the token set per item; each colour read is then cheap.
    readonly property var colors: Theme.tokens.colors
    property bool showDot: false
    property string trailingText: ""
    property var trailingTextColor: undefined

    implicitWidth: (label.visible ? label.width + 4 : 0) + chevron.implicitWidth
    implicitHeight: Math.max(label.visible ? label.implicitHeight : 0, chevron.implicitHeight)

    // Painted: most rows of a settings page show one.
    KvlRowText {
        id: label
        objectName: "trailingText"
        anchors.verticalCenter: parent.verticalCenter
        // The line height's room sits under the glyphs: centre the glyphs, not the box.
        anchors.verticalCenterOffset: height * (1 - 1 / lineHeight) / 2
        visible: root.trailingText.length > 0
        width: Math.min(implicitWidth, 160)
        text: root.trailingText
        pixelSize: 12
        weight: 500
        lineHeight: 1.33
        color: root.trailingTextColor !== undefined ? root.trailingTextColor : root.colors.text04
    }
    // Painted: a settings page shows one on most of its rows.
    KvlGlyph {
        id: chevron
        objectName: "chevron"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF1DC
        size: 16
        color: root.colors.icon03
        // Made only when shown: most rows have no dot.
        Loader {
            active: root.showDot
            x: chevron.width - 3
            y: -6
            sourceComponent: KvlBadgeDot { objectName: "chevronDot" }
        }
    }
}
