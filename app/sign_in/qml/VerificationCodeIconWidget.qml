// The badge at the top of the verification cards.
import QtQuick

Item {
    implicitWidth: 48
    implicitHeight: 48
    Image { anchors.fill: parent; source: "assets/svg/verification_badge.svg"; sourceSize: Qt.size(48, 48) }
    Image { anchors.centerIn: parent; width: 24; height: 24; source: "assets/svg/verification_mark.svg"; sourceSize: Qt.size(24, 24) }
}
