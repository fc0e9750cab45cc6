import QtQuick

// A copy of `source` held to one line and ending in an ellipsis when cut; an absent text reads as empty.
Text {
    property Text source: null
    text: source && source.text ? source.text : ""
    font: source ? source.font : Qt.application.font
    color: source ? source.color : "black"
    horizontalAlignment: source ? source.horizontalAlignment : Text.AlignLeft
    verticalAlignment: source ? source.verticalAlignment : Text.AlignTop
    textFormat: source ? source.textFormat : Text.PlainText
    lineHeight: source ? source.lineHeight : 1
    lineHeightMode: source ? source.lineHeightMode : Text.ProportionalHeight
    fontSizeMode: source ? source.fontSizeMode : Text.FixedSize
    wrapMode: source ? source.wrapMode : Text.NoWrap
    maximumLineCount: 1
    elide: Text.ElideRight
}
