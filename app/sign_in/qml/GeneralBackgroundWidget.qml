// The sign-in screen's backdrop: the illustration strip along the bottom (1920 wide while the window is
// narrower, so a narrow window cuts the pictures at its edges), the logo row, then the content.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    objectName: "generalBackground"
    default property alias content: holder.data
    readonly property string themeSuffix: Theme.dark ? "Dark" : "Light"
    color: Theme.tokens.colors.background01
    clip: true

    Item {
        objectName: "backgroundStrip"
        width: Math.max(1920, root.width)
        height: 334
        x: (root.width - width) / 2
        anchors.bottom: parent.bottom
        Image {
            objectName: "backgroundLeft"
            width: 816; height: 334
            source: "assets/svg/Login_bj_left_" + root.themeSuffix + ".svg"
            sourceSize: Qt.size(816, 334)
        }
        Image {
            objectName: "backgroundRight"
            anchors.right: parent.right
            width: 665; height: 334
            source: "assets/svg/Login_bj_right_" + root.themeSuffix + ".svg"
            sourceSize: Qt.size(665, 334)
        }
    }
    LogoTopWidget { x: 16; y: 32 }
    Item { id: holder; anchors.fill: parent }
}
