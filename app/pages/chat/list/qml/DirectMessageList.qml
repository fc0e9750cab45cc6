// The user's conversations, most relevant first. The view scrolls the selected conversation into view when it
// first shows, when the order changes and when the selection changes.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Chat.List

Item {
    id: root
    property real avatarSize: 36
    // Placed above the rows, one after another.
    property Component headerViews: null
    // Shown instead of the rows when there is no conversation.
    property Component emptyView: desktopLayout ? defaultEmpty : touchEmpty
    readonly property alias controller: controller
    readonly property alias listView: list
    // The desktop pane's form; the touch form has taller rows, hairline separators and long-press sheets.
    property bool desktopLayout: true
    readonly property real itemHeight: desktopLayout ? 54 : 72
    readonly property real separatorHeight: desktopLayout ? 4 : 0.5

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
            // The touch form's search entry: it takes no input, a tap opens the conversation search. Desktop lists
            // make none, and load none of its types.
            Loader {
                active: !root.desktopLayout
                visible: active && controller.count > 0
                width: parent.width
                height: visible ? 52 : 0
                source: "DmListSearchEntry.qml"
                onLoaded: item.tapped.connect(controller.openSearch)
            }
            Loader {
                objectName: "dmEmptyLoader"
                width: parent.width
                active: controller.count === 0
                height: active ? Math.max(item ? item.implicitHeight : 0, list.height - y) : 0
                sourceComponent: root.emptyView
            }
        }
        delegate: DmListRow { style: rowStyle }
        T.ScrollBar.vertical: KvlScrollBar {}
    }

    DmRowStyle {
        id: rowStyle
        list: controller
        colors: Theme.tokens.colors
        fontFamily: Theme.controls.fontFamily
        avatarSize: root.avatarSize
        desktop: root.desktopLayout
        itemHeight: root.itemHeight
        rowWidth: root.width
    }

    // The empty views load their types only when a list is empty.
    Component {
        id: defaultEmpty
        Loader { source: "DmListEmptyDesktop.qml" }
    }
    Component {
        id: touchEmpty
        Loader {
            source: "DmListEmptyTouch.qml"
            onLoaded: item.create = () => controller.openFriends()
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
