import QtQuick
import Korvella.Extension

// A list and the detail of one of its items: side by side when the area is wide enough, else the list alone
// with an open detail sliding in over it from the right. Panes below their minimum widths scroll sideways.
// `list` gets `contentWidth`; `detail` gets `overlay` (true when it covers the list).
Item {
    id: root

    property bool showDetail: false
    property Component list
    property Component detail

    readonly property var geometry: UiUtils.masterDetail(width, showDetail)
    readonly property int slideInDuration: 240
    readonly property int slideOutDuration: 220
    readonly property bool overlayShown: root.geometry.narrow && (overlayPane.open || slide.running)
    readonly property alias listItem: listLoader.item
    readonly property alias sideDetailItem: sideDetailLoader.item
    readonly property alias overlayDetailItem: overlayLoader.item

    clip: true

    Flickable {
        id: listPane
        objectName: "landscape-list-pane"
        anchors.fill: parent
        contentWidth: root.geometry.rowWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds

        Row {
            height: listPane.height

            Loader {
                id: listLoader
                width: root.geometry.listWidth
                height: parent.height
                sourceComponent: root.list
                Binding {
                    target: listLoader.item
                    property: "contentWidth"
                    value: root.geometry.listContentWidth
                    when: listLoader.item !== null
                }
            }
            Loader {
                id: sideDetailLoader
                active: root.geometry.sideBySide
                visible: active
                width: root.geometry.detailWidth
                height: parent.height
                sourceComponent: root.detail
                Binding {
                    target: sideDetailLoader.item
                    property: "overlay"
                    value: false
                    when: sideDetailLoader.item !== null
                }
            }
        }
    }

    // Only in a narrow area: the open detail covers the list, keyed "landscape-detail"; closed, nothing.
    Item {
        id: overlayPane
        objectName: root.geometry.hasOverlay ? "landscape-detail" : "landscape-list"
        readonly property bool open: root.geometry.hasOverlay
        width: root.width
        height: root.height
        x: open ? 0 : root.width
        visible: root.overlayShown

        Behavior on x {
            NumberAnimation {
                id: slide
                duration: overlayPane.open ? root.slideInDuration : root.slideOutDuration
                easing.type: overlayPane.open ? Easing.OutCubic : Easing.InCubic
            }
        }

        Flickable {
            anchors.fill: parent
            contentWidth: Math.max(root.width, 460)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            interactive: contentWidth > width
            boundsBehavior: Flickable.StopAtBounds

            Loader {
                id: overlayLoader
                active: overlayPane.visible
                width: Math.max(root.width, 460)
                height: parent.height
                sourceComponent: root.detail
                Binding {
                    target: overlayLoader.item
                    property: "overlay"
                    value: true
                    when: overlayLoader.item !== null
                }
            }
        }
    }
}
