// The user's conversations, most relevant first. The view scrolls the selected conversation into view when it
// first shows, when the order changes and when the selection changes.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.List

Item {
    id: root
    property real avatarSize: 36
    // Placed above the rows, one after another.
    property Component headerViews: null
    // Shown instead of the rows when there is no conversation.
    property Component emptyView: defaultEmpty
    readonly property alias controller: controller
    readonly property alias listView: list
    readonly property real itemHeight: 54
    readonly property real separatorHeight: 4

    DirectMessageListController {
        id: controller
        onScrollRequested: Qt.callLater(root.doScroll)
    }

    ListView {
        id: list
        objectName: "dmListView"
        anchors.fill: parent
        clip: true
        model: controller.model
        spacing: root.separatorHeight
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        header: Column {
            id: headerColumn
            width: list.width
            Loader {
                width: parent.width
                sourceComponent: root.headerViews
            }
            Loader {
                objectName: "dmEmptyLoader"
                width: parent.width
                active: controller.count === 0
                height: active ? Math.max(item ? item.implicitHeight : 0, list.height - y) : 0
                sourceComponent: root.emptyView
            }
        }
        delegate: DmListRow {
            list: controller
            avatarSize: root.avatarSize
        }
        Basic.ScrollBar.vertical: KvlScrollBar {}
    }

    Component {
        id: defaultEmpty
        Item {
            implicitHeight: empty.implicitHeight
            EmptyView {
                id: empty
                objectName: "dmEmptyView"
                anchors.centerIn: parent
                width: parent.width
                padding: ({ left: 30, top: 0, right: 30, bottom: 0 })
                size: "medium"
                text: Tr.dmListEmptyDesktop
            }
        }
    }

    // The height above the first row, measured (header views and list spacing).
    function firstRowOffset() {
        return list.headerItem ? list.headerItem.height : 0
    }
    function doScroll() {
        if (!root.visible || controller.selectedId === "")
            return
        const minY = list.originY
        const maxY = Math.max(minY, list.originY + list.contentHeight - list.height)
        const target = controller.scrollTarget(firstRowOffset(), itemHeight, separatorHeight,
                                               list.contentY - list.originY, list.height, 0, maxY - minY)
        if (target !== undefined)
            list.contentY = target + list.originY
    }
    Component.onCompleted: Qt.callLater(doScroll)
}
