// A community's picture, or its initials on primary02 when it has none.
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
        anchors.fill: parent
        radius: root.cornerRadius
        color: Theme.tokens.colors.primary02
        Text {
            objectName: "initials"
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            text: root.initials
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideNone
            color: "white"
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16 * root.size / 48
            font.weight: Font.DemiBold
            lineHeight: 1.5
        }
    }
}
