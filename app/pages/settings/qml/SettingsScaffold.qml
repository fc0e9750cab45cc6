// A full settings page: the app bar with its back button, the content and a foot for the main button.
import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    id: page
    property string title
    default property alias content: body.data
    property alias foot: footHolder.data
    color: Theme.tokens.colors.background01

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: page.title
        leading: Component {
            AppTextButton {
                objectName: "backButton"
                label: "‹"
                pressHandler: () => DialogHost.popRoute(page)
            }
        }
    }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: footHolder.top }
        contentHeight: body.implicitHeight + 32
        clip: true
        Column {
            id: body
            x: Math.max(16, (parent.width - 560) / 2)
            y: 16
            width: Math.min(560, parent.width - 32)
            spacing: 16
        }
    }
    Item {
        id: footHolder
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 24 }
        height: childrenRect.height
        x: 0
    }
}
