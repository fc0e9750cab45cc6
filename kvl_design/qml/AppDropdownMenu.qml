// A single-choice field: shows the chosen entry's label and opens the entries below it. The caller holds the
// choice: a pick is reported through selected() and the tick moves when the caller sets initialSelection.
import QtQuick
import Korvella.Design

Item {
    id: field
    // [{ label, value }]
    property var items: []
    property var initialSelection: undefined
    property string hintText
    property string emptyText
    // Shown on the closed field in place of the chosen entry's label, when set.
    property string closedText
    property real menuMaxWidth: Infinity
    property real menuMaxHeight: 276
    property Component trailingIcon: null
    readonly property bool menuOpen: popover.isOpen
    readonly property Item menuPanel: popover.panel
    signal selected(var value)
    signal hovered()
    signal exited()

    readonly property var _chosen: {
        for (let i = 0; i < items.length; ++i)
            if (items[i].value === initialSelection)
                return items[i]
        return null
    }

    implicitWidth: 256
    implicitHeight: 44

    Popover {
        id: popover
        anchors.fill: parent
        position: 4  // bottomLeft
        offset: 4
        screenPadding: 20
        dismissMode: Popover.TapUp
        onOpenChanged: (v) => isOpen = v
        popup: listComponent

        Rectangle {
            objectName: "dropdownField"
            width: field.width
            height: field.height
            radius: 8
            color: mouse.containsMouse ? Theme.tokens.colors.fill04 : Theme.tokens.colors.fill03
            border.width: 1
            border.color: Theme.tokens.colors.border01
            Text {
                objectName: "dropdownText"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - 24
                text: field.closedText.length > 0 ? field.closedText : field._chosen ? field._chosen.label : field.hintText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                lineHeight: 1.43
                color: field._chosen ? Theme.tokens.colors.text02 : Theme.tokens.colors.text04
            }
            Loader {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: !popover.isOpen && field.trailingIcon ? field.trailingIcon : chevron
            }
        }
    }

    Component {
        id: chevron
        KvlIcon {
            codePoint: popover.isOpen ? 0xF25D : 0xF28F
            size: 16
            color: Theme.tokens.colors.icon07
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: field.hovered()
        onExited: field.exited()
        onClicked: popover.isOpen = !popover.isOpen
    }

    Component {
        id: listComponent
        KvlShadowBox {
            objectName: "dropdownList"
            radius: 12
            color: Theme.tokens.colors.schemesSurfaceContainerLowest
            shadow: ({ color: Qt.rgba(0, 0, 0, 0.5 * 0.3), blurRadius: 8, spreadRadius: 0, offset: Qt.point(0, 2) })
            implicitWidth: Math.min(field.menuMaxWidth, Math.max(field.width, column.widest + 24))
            implicitHeight: Math.min(field.menuMaxHeight, column.implicitHeight + 16)
            Flickable {
                id: scroller
                objectName: "dropdownScroll"
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                clip: true
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: column
                    width: scroller.width
                    property real widest: 0
                    Repeater {
                        model: field.items.length > 0 ? field.items : [{ empty: true }]
                        Rectangle {
                            id: row
                            required property var modelData
                            readonly property bool isEmpty: !!modelData.empty
                            readonly property bool ticked: !isEmpty && modelData.value === field.initialSelection
                            objectName: isEmpty ? "dropdownEmpty" : "dropdownEntry"
                            width: column.width
                            height: 36
                            color: rowMouse.containsMouse && !isEmpty ? Theme.tokens.colors.stateLayersOnSurfaceOpacity08
                                                                      : "transparent"
                            Text {
                                id: rowText
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 24 - (row.ticked ? 24 : 0)
                                text: row.isEmpty ? field.emptyText : row.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                horizontalAlignment: row.isEmpty ? Text.AlignHCenter : Text.AlignLeft
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 12
                                lineHeight: 1.33
                                color: row.isEmpty ? Theme.tokens.colors.text07 : Theme.tokens.colors.text02
                                Component.onCompleted: column.widest = Math.max(column.widest, implicitWidth + 24)
                            }
                            KvlIcon {
                                objectName: "dropdownTick"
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
                                enabled: !row.isEmpty
                                hoverEnabled: true
                                onClicked: {
                                    popover.isOpen = false
                                    field.selected(row.modelData.value)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
