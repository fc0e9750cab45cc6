// A QR code in the application's style: square finder patterns and modules in `icon01` unless styled.
import QtQuick
import Korvella.Design

QrModules {
    id: root
    property real size: 220
    // Reserved for a picture laid over the centre; the level's error correction absorbs what it covers.
    property size centreImageSize: Qt.size(0, 0)
    // {shape: "square" | "circle", color}
    property var finderStyle: null
    property var moduleStyle: null
    implicitWidth: size
    implicitHeight: size
    Accessible.name: "qr code"
    Accessible.role: Accessible.Graphic
    finderShape: finderStyle && finderStyle.shape ? finderStyle.shape : "square"
    moduleShape: moduleStyle && moduleStyle.shape ? moduleStyle.shape : "square"
    finderColor: finderStyle && finderStyle.color ? finderStyle.color : Theme.tokens.colors.icon01
    moduleColor: moduleStyle && moduleStyle.color ? moduleStyle.color : Theme.tokens.colors.icon01
}
