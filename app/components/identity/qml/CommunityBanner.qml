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

    // A new address drops the old pixels at once and shows the placeholder until the new banner arrives.
    AppImage {
        objectName: "bannerImage"
        width: root.width
        height: root.width / 2
        url: root.address
        cdnSize: [400, null]
    }
}
