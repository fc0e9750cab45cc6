// The settings dialog's navigation: titled groups between dividers, one entry selected by the caller.
// groups: [{ title, items: [{ label, icon, value, dangerous, onTap, children }] }], children being Components
// shown after the label (badges, counters). A tap reports the entry's value through changed() unless the entry
// has its own onTap.
import QtQuick
import Korvella.Design

Flickable {
    id: bar
    property var groups: []
    property var selectedValue: undefined
    property list<Item> footer
    signal changed(var value)

    implicitWidth: 240
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: 16
        width: bar.width - 32
        Repeater {
            model: bar.groups
            Column {
                id: group
                required property var modelData
                required property int index
                width: column.width
                spacing: 4
                Item {
                    visible: !!group.modelData.title
                    width: parent.width
                    height: 32
                    Text {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: group.modelData.title || ""
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        lineHeight: 1.33
                        color: Qt.rgba(Theme.tokens.colors.schemesOnSurface.r, Theme.tokens.colors.schemesOnSurface.g,
                                       Theme.tokens.colors.schemesOnSurface.b, 0.6)
                    }
                }
                Repeater {
                    model: group.modelData.items
                    Rectangle {
                        id: entry
                        required property var modelData
                        objectName: "sideBarEntry"
                        readonly property bool selected: bar.selectedValue !== undefined && modelData.value === bar.selectedValue
                        readonly property color tint: modelData.dangerous ? Theme.tokens.colors.schemesError
                                                      : selected ? Theme.tokens.colors.schemesOnSecondaryContainer
                                                                 : Theme.tokens.colors.schemesOnSurfaceVariant
                        width: group.width
                        height: 40
                        radius: 4
                        color: selected ? Theme.tokens.colors.schemesSecondaryContainer : "transparent"
                        Row {
                            id: entryRow
                            x: 8
                            width: entry.width - 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            KvlIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !!entry.modelData.icon
                                codePoint: entry.modelData.icon || 0
                                size: 20
                                color: entry.tint
                            }
                            Text {
                                objectName: "sideBarLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                // What the icon and the children leave.
                                width: Math.max(0, entryRow.width - x - extras.width - (extras.width > 0 ? 8 : 0))
                                text: entry.modelData.label || ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                lineHeight: 1.43
                                color: entry.tint
                            }
                            Row {
                                id: extras
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                Repeater {
                                    model: entry.modelData.children || []
                                    Loader {
                                        required property var modelData
                                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                        sourceComponent: modelData
                                    }
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                if (entry.modelData.onTap)
                                    entry.modelData.onTap()
                                else
                                    bar.changed(entry.modelData.value)
                            }
                        }
                    }
                }
                Item {
                    objectName: "sideBarDivider"
                    visible: group.index < bar.groups.length - 1
                    width: parent.width
                    height: 13
                    Rectangle {
                        width: parent.width
                        height: 1
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.tokens.colors.schemesDividerLow
                    }
                }
            }
        }
        Column {
            width: column.width
            data: bar.footer
        }
    }
}
