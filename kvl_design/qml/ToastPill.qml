// One toast: icon and up to three lines, top centre of the toast layer. Takes no pointer input.
import QtQuick
import Korvella.Design

Item {
    id: root
    objectName: "toastPill"
    property string text
    property int glyph: 0
    property color iconColor: "#FF060707"
    // A colour token resolved under this item's theme, instead of iconColor.
    property string iconToken
    readonly property color effectiveIconColor: iconToken.length > 0 ? Theme.tokens.colors[iconToken] : iconColor

    readonly property real _maxWidth: Math.max(0, (parent ? parent.width : 0) - 96)
    width: Math.min(_maxWidth, row.implicitWidth + 24)
    height: row.height + 8
    x: parent ? (parent.width - width) / 2 : 0
    y: 44
    opacity: 0
    LayoutMirroring.enabled: false

    // The fades follow the Toast's clock, which sets the opacity.

    KvlShadowBox {
        id: box
        anchors.fill: parent
        color: Theme.tokens.colors.fill03
        radius: 24
        border.width: 1.5
        border.color: Theme.tokens.colors.border01
        shadow: ({ color: Qt.rgba(0, 0, 0, 0.08), blurRadius: 12, spreadRadius: 0, offset: Qt.point(0, 0) })
    }

    Row {
        id: row
        x: 12
        y: 4
        spacing: label.text.length > 0 ? 8 : 0
        KvlIcon {
            id: icon
            objectName: "toastIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            codePoint: root.glyph
            size: 20
            color: root.effectiveIconColor
        }
        Text {
            id: label
            objectName: "toastText"
            readonly property real _room: root._maxWidth - 24 - icon.width - row.spacing
            // The text's own unwrapped width: a font metrics measure can come out a pixel short of the laid-out
            // line and wrap a text that fits.
            width: Math.max(0, Math.min(Math.ceil(implicitWidth), _room))
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            visible: text.length > 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.Normal
            lineHeight: 1.5
            color: Theme.tokens.colors.text01
            horizontalAlignment: Text.AlignLeft
        }
    }
}
