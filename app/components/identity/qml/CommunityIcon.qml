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
    // Fades the initials or the picture. Unlike the item's opacity, the initials box takes it into its own
    // pixels, which keeps a faded icon on the picture program a frame of full ones already has.
    property real contentOpacity: 1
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
    boxOpacity: contentOpacity
    textFamily: fontFamily
    textPixelSize: Math.round(16 * size / 48)

    Loader {
        anchors.fill: parent
        active: root.showsImage
        opacity: root.contentOpacity
        sourceComponent: AppImage {
            objectName: "communityImage"
            url: root.icon
            radius: root.cornerRadius
            cdnSize: [80, 80]
        }
    }
}
