// The desktop topic selector: a 256-wide box showing the chosen entry or the hint, and below it a menu of the
// entries with a tick on the chosen one. While hovered with a choice it offers a clear icon instead of its chevron.
// It stores nothing: choices go out through changed(value) (undefined for none) and cleared().
import QtQuick
import Korvella.Design

Item {
    id: field
    objectName: "desktopTopicDropdown"
    // [{ label, value }]
    property var items: []
    property var selected: undefined
    property string hintText
    property string emptyText
    readonly property bool menuOpen: popover.isOpen
    readonly property Item menuPanel: popover.panel
    readonly property bool hovered: mouse.containsMouse || clearMouse.containsMouse
    readonly property var chosen: {
        for (let i = 0; i < items.length; ++i)
            if (selected !== undefined && selected !== null && selected !== "" && items[i].value === selected)
                return items[i]
        return null
    }
    readonly property bool clearShown: chosen !== null && hovered && !menuOpen
    signal changed(var value)
    signal cleared()

    implicitWidth: 256
    implicitHeight: 40

    function openMenu() {
        if (popover.isOpen || !field.visible || field.width <= 0) return
        popover.isOpen = true
    }

    Popover {
        id: popover
        anchors.fill: parent
        position: 4  // bottomLeft
        offset: 4
        screenPadding: 16
        dismissMode: Popover.TapUp
        onOpenChanged: (v) => isOpen = v
        popup: panelComponent

        Rectangle {
            objectName: "topicDropdownBox"
            width: field.width
            height: field.height
            radius: 8
            color: field.hovered || field.menuOpen ? Theme.tokens.colors.fill04 : Theme.tokens.colors.fill03
            border.width: 1
            border.color: field.menuOpen ? Theme.tokens.colors.primary03 : Theme.tokens.colors.border01
            Text {
                objectName: "topicDropdownText"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 12 - 36
                text: field.chosen ? field.chosen.label : field.hintText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: field.chosen ? Theme.tokens.colors.text02 : Theme.tokens.colors.text04
            }
            KvlIcon {
                objectName: "topicDropdownChevron"
                visible: !field.clearShown
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                codePoint: field.menuOpen ? 0xF25D : 0xF28F
                size: 16
                color: Theme.tokens.colors.icon07
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: field.openMenu()
    }
    // Above the box's own area: a clear does not open the menu.
    MouseArea {
        id: clearMouse
        objectName: "topicDropdownClear"
        visible: field.clearShown
        width: 36
        height: field.height
        anchors.right: parent.right
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: { field.cleared(); field.changed(undefined) }
        KvlIcon {
            anchors.centerIn: parent
            codePoint: 0xF1DD
            size: 16
            color: Theme.tokens.colors.icon07
        }
    }

    Component {
        id: panelComponent
        KvlShadowBox {
            objectName: "topicDropdownPanel"
            radius: 12
            color: Theme.tokens.colors.schemesSurfaceContainerLowest
            border.width: 1
            border.color: Theme.tokens.colors.border01
            shadow: ({ color: Qt.rgba(0, 0, 0, 0.15), blurRadius: 8, spreadRadius: 0, offset: Qt.point(0, 2) })
            implicitWidth: 256
            implicitHeight: Math.min(262, column.implicitHeight + 8)
            Flickable {
                id: scroller
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: 4
                clip: true
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: column
                    width: scroller.width
                    Text {
                        objectName: "topicDropdownEmpty"
                        visible: field.items.length === 0
                        width: column.width
                        height: visible ? 40 : 0
                        text: field.emptyText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text07
                    }
                    Repeater {
                        model: field.items
                        Rectangle {
                            id: row
                            required property var modelData
                            readonly property bool ticked: field.chosen !== null && modelData.value === field.selected
                            objectName: "topicDropdownEntry"
                            width: column.width
                            height: 40
                            color: rowMouse.containsMouse ? Theme.tokens.colors.stateLayersOnSurfaceOpacity08 : "transparent"
                            Text {
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 24 - (row.ticked ? 24 : 0)
                                text: row.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 14
                                color: Theme.tokens.colors.text02
                            }
                            KvlIcon {
                                objectName: "topicDropdownTick"
                                visible: row.ticked
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                codePoint: 0xF21F
                                size: 16
                                color: Theme.tokens.colors.primary02
                            }
                            MouseArea {
                                id: rowMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    popover.isOpen = false
                                    field.changed(row.modelData.value)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Component.onDestruction: if (popover.isOpen) popover.isOpen = false
}
