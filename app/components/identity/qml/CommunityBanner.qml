// A community's own banner when its flags say so, else the default one; twice as wide as high.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property string bannerImage
    property real flags: 0
    readonly property string address: Identity.bannerAddress(flags, bannerImage)
    implicitWidth: 400
    implicitHeight: width / 2

    // One image per address, so a new banner replaces the old one at once.
    Repeater {
        model: [root.address]
        AppImage {
            required property string modelData
            objectName: "bannerImage"
            width: root.width
            height: root.width / 2
            url: modelData
            cdnSize: [400, null]
        }
    }
}
