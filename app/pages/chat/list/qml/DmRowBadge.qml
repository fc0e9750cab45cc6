// A row's unread badge, drawn as the design badge draws a lone bubble or dot, with two objects instead of six:
// no box, halo or content holder, and the count's text comes ready from the list model.
import QtQuick

Rectangle {
    id: bubble
    // The count as shown ("..." past 99); empty for the dot.
    property string text
    required property QtObject parts
    readonly property bool hasText: text !== ""
    objectName: "bubble"
    // Centred on the design badge's 18-pixel box, as its centring anchors place it.
    x: 9 - Math.ceil(Math.round(width) / 2)
    y: 9 - Math.ceil(Math.round(height) / 2)
    height: hasText ? 18 : 6
    width: hasText ? Math.max(18, label.implicitWidth) : 6
    radius: height / 2
    color: parts.colors.schemesError
    Text {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        visible: bubble.hasText
        text: bubble.text
        textFormat: Text.PlainText
        font.family: bubble.parts.fontFamily
        font.pixelSize: 12
        lineHeightMode: Text.FixedHeight
        lineHeight: 12
        verticalAlignment: Text.AlignVCenter
        color: bubble.parts.colors.extendedColorsCommonColorsCommonWhite
    }
}
