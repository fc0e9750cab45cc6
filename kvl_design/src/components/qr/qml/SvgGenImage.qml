// One of the design package's vector pictures by its path inside the package, drawn within its view box.
import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Korvella.Design

Image {
    id: root
    // Such as "assets/svg/avatar-app.svg".
    property string asset: ""
    // "contain", "cover" or "fill".
    property string fit: "contain"
    // A colour laid over the picture's shape; transparent for none.
    property color colorFilter: "transparent"
    source: asset === "" ? "" : "qrc:/qt-project.org/imports/Korvella/Design/" + asset
    sourceSize: Qt.size(Math.max(1, width) * Screen.devicePixelRatio, Math.max(1, height) * Screen.devicePixelRatio)
    fillMode: fit === "cover" ? Image.PreserveAspectCrop : fit === "fill" ? Image.Stretch : Image.PreserveAspectFit
    horizontalAlignment: Image.AlignHCenter
    verticalAlignment: Image.AlignVCenter
    mirror: false
    clip: true
    smooth: true
    layer.enabled: colorFilter.a > 0
    layer.effect: ColorOverlay { color: root.colorFilter }
}
