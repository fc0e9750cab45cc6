// Grey message shapes while a conversation's first page loads: 12 received-message placeholders.
import QtQuick
import Korvella.Design

Item {
    id: root
    clip: true
    // Desktop variants: circle colour (fill01 when true), name block width, lines of word bars, picture below.
    readonly property var variants: [
        { light: false, name: 113, lines: [[72, 43, 60, 72, 102, 28, 72], [89, 43, 72, 34, 64]], picture: false },
        { light: false, name: 82, lines: [[60, 102, 43], [89, 43, 72, 34, 64]], picture: false },
        { light: false, name: 113, lines: [[60, 72, 102, 43], [72, 43, 60, 72, 102, 28, 72], [89, 43, 72, 34, 64], [56, 61, 103, 43, 102]], picture: false },
        { light: true, name: 82, lines: [[60, 72, 102, 43], [89, 43, 72, 49, 64]], picture: true },
        { light: true, name: 82, lines: [[60, 72, 102, 43], [89, 43, 72, 49, 64], [56, 61, 43, 60, 102]], picture: false }
    ]

    Column {
        x: 24
        y: 16
        width: root.width - 24 - 32
        spacing: 24
        Repeater {
            objectName: "skeletonItems"
            model: 12
            delegate: Row {
                id: item
                required property int index
                readonly property var v: root.variants[index % 5]
                objectName: "skeleton_" + index
                spacing: 8
                width: parent.width
                Rectangle {
                    width: 40; height: 40; radius: 20
                    color: item.v.light ? Theme.tokens.colors.fill01 : Theme.tokens.colors.fill12
                }
                Column {
                    spacing: 8
                    width: item.width - 48
                    Rectangle { width: item.v.name; height: 24; radius: 8; color: Theme.tokens.colors.fill13 }
                    Column {
                        spacing: 4
                        Repeater {
                            model: item.v.lines
                            delegate: Row {
                                required property var modelData
                                spacing: 4
                                Repeater {
                                    model: parent.modelData
                                    delegate: Rectangle {
                                        required property int modelData
                                        width: modelData; height: 16; radius: 8
                                        color: Theme.tokens.colors.fill12
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        visible: item.v.picture
                        width: 74 / 293 * (item.width - 50); height: 12; radius: 6
                        color: Theme.tokens.colors.fill12
                    }
                    Rectangle {
                        visible: item.v.picture
                        width: 280; height: 210
                        radius: 12
                        color: Theme.tokens.colors.fill12
                    }
                }
            }
        }
    }
}
