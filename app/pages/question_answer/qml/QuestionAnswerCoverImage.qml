// A question's cover: the picture with rounded corners and, for a video question, the play badge (in the top
// right corner on the mobile layout, centred on the desktop one). Without a cover it takes no room.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: cover
    property string url: ""
    property bool isVideo: false
    property bool mobileBrowser: false
    property real radius: mobileBrowser ? 4 : 8
    visible: url !== ""
    implicitWidth: visible ? 70 : 0
    implicitHeight: visible ? 70 : 0

    // The placeholder while the picture loads; the picture covers it whole once ready, so it is not drawn then.
    Rectangle {
        id: frame
        anchors.fill: parent
        visible: picture.status !== Image.Ready
        radius: cover.radius
        color: Theme.tokens.colors.fill02
    }
    Image {
        id: picture
        objectName: "questionCoverPicture"
        anchors.fill: parent
        source: cover.url
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        // Decoded at the size shown: a scrolled list draws the cached pixels without scaling them.
        sourceSize.width: cover.width
        sourceSize.height: cover.height
    }
    TransparencyCircleIcon {
        objectName: "questionCoverPlay"
        visible: cover.isVideo
        icon: 0xF1C6
        size: 24
        iconSize: 12
        x: cover.mobileBrowser ? parent.width - width - 4 : (parent.width - width) / 2
        y: cover.mobileBrowser ? 4 : (parent.height - height) / 2
    }
}
