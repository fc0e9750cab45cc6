// The logo row at the top left of the sign-in screen; holding the logo opens the debug page in developer builds.
import QtQuick
import Korvella.Design
import Korvella.Components

Row {
    spacing: 6
    DebugLongPressButton {
        width: 32; height: 32
        Rectangle {
            objectName: "signInLogo"
            width: 32; height: 32
            radius: 8
            color: Theme.tokens.colors.primary02
            Image {
                anchors.fill: parent
                anchors.margins: 4
                source: "assets/svg/Logo icon.svg"
                sourceSize: Qt.size(24, 24)
            }
        }
    }
    KorvellaWidget { anchors.verticalCenter: parent.verticalCenter }
}
