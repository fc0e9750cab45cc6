// A community's picture, or its initials on primary02 when it has none. The icon draws the initials box itself;
// the picture is made only for an icon that has one.
import QtQuick
import Korvella.Design
import Korvella.Components

InitialsBox {
    id: root
    property string icon
    property string name
    property real size: 48
    property real radius: 0
    readonly property real cornerRadius: Math.max(0, radius)
    readonly property bool showsImage: icon.trim().length > 0
    readonly property string initials: Identity.initials(name)
    implicitWidth: size
    implicitHeight: size
    // Read once here rather than by each child: every item that names the theme carries its own scope lookup.
    readonly property color boxColor: Theme.tokens.colors.primary02
    readonly property string fontFamily: Theme.controls.fontFamily

    boxShown: !showsImage
    boxText: initials
    boxFill: boxColor
    boxRadius: cornerRadius
    textFamily: fontFamily
    textPixelSize: Math.round(16 * size / 48)

    Loader {
        anchors.fill: parent
        active: root.showsImage
        sourceComponent: AppImage {
            objectName: "communityImage"
            url: root.icon
            radius: root.cornerRadius
            cdnSize: [80, 80]
        }
    }
}
