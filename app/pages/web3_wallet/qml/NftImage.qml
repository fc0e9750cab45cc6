// A collectible's picture in the form its address has (inline SVG, an SVG file, a raster picture through the
// image cache), or the placeholder box while it loads, when it fails and without an address.
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet

Item {
    id: root
    property string url: ""
    property real radius: 0
    // "small", "medium", "large" or "extraLarge": the placeholder's icon and border.
    property string placeholderSize: "medium"
    readonly property int iconSize: ({ small: 28, medium: 48, large: 80, extraLarge: 120 })[placeholderSize] || 48
    readonly property real borderWidth: ({ small: 0.5, medium: 0.5, large: 2, extraLarge: 1 })[placeholderSize] || 0.5
    readonly property string form: url === "" ? "none"
                                   : url.indexOf("data:image/svg+xml") >= 0 ? "svgData"
                                   : url.indexOf(".svg") >= 0 ? "svgFile" : "raster"
    readonly property bool shown: form === "raster" ? raster.item !== null && raster.item.status === AppImage.Ready
                                  : form !== "none" && svg.item !== null && svg.item.ready

    Rectangle {
        objectName: "nftPlaceholder"
        anchors.fill: parent
        visible: !root.shown
        radius: root.radius
        color: Theme.tokens.colors.fill01
        border.width: root.borderWidth
        border.color: Theme.tokens.colors.line04
        KvlIcon {
            anchors.centerIn: parent
            codePoint: 0xF1E2  // the picture glyph of this font
            size: Math.min(root.iconSize, Math.max(8, Math.min(root.width, root.height) * 0.6))
            color: Theme.tokens.colors.icon09
        }
    }
    Loader {
        id: raster
        anchors.fill: parent
        active: root.form === "raster"
        sourceComponent: AppImage {
            objectName: "nftRaster"
            url: root.url
            origin: true
            radius: root.radius
            placeholderColor: "transparent"
        }
    }
    Loader {
        id: svg
        anchors.fill: parent
        active: root.form === "svgData" || root.form === "svgFile"
        sourceComponent: NftSvgPicture {
            objectName: "nftSvg"
            source: root.url
            radius: root.radius
        }
    }
}
