// The icon as it was built from items (a Loader, a Rectangle and a Text), kept to check the drawn icon against.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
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
    Rectangle {
        objectName: "initialsBox"
        clip: true
        visible: !root.showsImage
        width: root.width
        height: root.height
        radius: root.cornerRadius
        color: root.boxColor
        Text {
            objectName: "initials"
            x: 4
            width: root.width - 8
            height: root.height
            text: root.initials
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideNone
            color: "white"
            font.family: root.fontFamily
            font.pixelSize: 16 * root.size / 48
            font.weight: Font.DemiBold
            lineHeight: 1.5
        }
    }
}
