// The ready-made bottom control: a fading band with "Read More"; nothing once expanded.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: band
    property color color: Theme.tokens.colors.background01
    readonly property bool open: parent && parent.expanded !== undefined ? parent.expanded : false
    anchors.fill: parent
    Rectangle {
        visible: !band.open
        width: band.width
        height: 96
        anchors.bottom: band.bottom
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(band.color.r, band.color.g, band.color.b, 0) }
            GradientStop { position: 0.5; color: band.color }
        }
        AppTextButton {
            objectName: "readMore"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            size: ButtonStyle.ButtonSize.Small
            label: Tr.readMore
            pressHandler: () => band.parent.toggle()
        }
    }
}
