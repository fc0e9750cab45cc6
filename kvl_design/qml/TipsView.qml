// A small coloured notice: icon and wrapping text, in the error or the warning style.
import QtQuick
import Korvella.Design

Rectangle {
    id: tips
    enum Type { Error, Warning }
    property int type: TipsView.Error
    property string message
    readonly property color foreground: type === TipsView.Warning ? Theme.tokens.colors.orangePrimary
                                                                  : Theme.tokens.colors.redPrimary
    color: type === TipsView.Warning ? Theme.tokens.colors.orangeTertiary : Theme.tokens.colors.redTertiary
    radius: 8
    implicitWidth: 320
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 8

    KvlIcon {
        id: icon
        x: 8
        y: 4
        codePoint: 0xF135
        size: 20
        color: tips.foreground
    }
    Text {
        id: label
        objectName: "tipsText"
        x: icon.x + icon.width + 6
        y: 4
        width: tips.width - x - 8
        text: tips.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        lineHeight: 1.43
        color: tips.foreground
    }
}
