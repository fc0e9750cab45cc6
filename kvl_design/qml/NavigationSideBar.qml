// The settings dialog's navigation: titled groups between dividers, one entry selected by the caller.
// groups: [{ title, items: [{ label, icon, value, dangerous, onTap }] }]. A tap reports the entry's value
// through changed() unless the entry has its own onTap.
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
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            KvlIcon {
                                visible: !!entry.modelData.icon
                                codePoint: entry.modelData.icon || 0
                                size: 20
                                color: entry.tint
                            }
                            Text {
                                text: entry.modelData.label || ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                color: entry.tint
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
