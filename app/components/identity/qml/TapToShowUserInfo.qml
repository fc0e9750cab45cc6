// Opens the user's profile on a tap; the service's own accounts stay plain.
import QtQuick
import Korvella.Components

Item {
    id: root
    property string userId
    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Item {
        id: holder
        anchors.fill: parent
    }
    TapHandler {
        enabled: UserInfoOpener.opens(root.userId)
        cursorShape: Qt.PointingHandCursor
        onTapped: UserInfoOpener.open(root.userId, parent)
    }
}
