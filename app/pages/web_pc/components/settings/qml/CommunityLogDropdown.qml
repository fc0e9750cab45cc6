// One searchable drop-down of the management log's filter bar: a 180 x 36 field whose hint is the current
// choice; typing filters the list below it, a row chooses and closes. Closing by a tap outside or on the arrow
// empties the search; choosing keeps it until cleared.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property string hint: ""
    property string noMatchText: ""
    // The rows (a ManagementLogFilterRows: kind "all" | "title" | "item", text, subtitle, icon, avatar, member,
    // value, selected); the search is theirs.
    property var rows: null
    property var chosen: null
    property string search: ""
    property bool open: false
    readonly property int rowCount: rows && open ? rows.count : 0
    Binding { target: root.rows; property: "search"; value: root.search; when: root.rows !== null }
    readonly property alias field: input
    readonly property alias list: panel
    width: 180
    height: 36
    z: open ? 10 : 0

    function dismiss() {
        open = false
        search = ""
    }
    function choose(value) {
        open = false
        if (typeof chosen === "function") chosen(value)
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: root.open ? Theme.tokens.colors.background01 : Theme.tokens.colors.fill04
        border { width: 1; color: root.open ? Theme.tokens.colors.schemesPrimary : "transparent" }
        TextInput {
            id: input
            objectName: "logDropdownInput"
            anchors { left: parent.left; leftMargin: 12; right: arrow.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
            clip: true
            text: root.search
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text01
            onTextEdited: {
                root.search = text
                root.open = true
            }
            onActiveFocusChanged: if (activeFocus) root.open = true
            Text {
                visible: input.text.length === 0
                width: parent.width
                elide: Text.ElideRight
                text: root.hint
                font: input.font
                // The hint reads as the current value.
                color: Theme.tokens.colors.text01
            }
        }
        KvlIcon {
            id: arrow
            objectName: "logDropdownArrow"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            codePoint: root.search.length > 0 ? 0xF1DD : 0xF28F
            size: 16
            color: Theme.tokens.colors.icon02
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: {
                    if (root.search.length > 0) root.search = ""
                    else if (root.open) root.dismiss()
                    else root.open = true
                }
            }
        }
    }

    // A tap anywhere outside the list closes it.
    MouseArea {
        parent: root.open ? root.Window.contentItem : root
        visible: root.open
        anchors.fill: parent
        z: 999
        onPressed: (mouse) => {
            const p = mapToItem(panel, mouse.x, mouse.y)
            const f = mapToItem(root, mouse.x, mouse.y)
            if (p.x >= 0 && p.y >= 0 && p.x < panel.width && p.y < panel.height) { mouse.accepted = false; return }
            if (f.x >= 0 && f.y >= 0 && f.x < root.width && f.y < root.height) { mouse.accepted = false; return }
            root.dismiss()
        }
    }

    Rectangle {
        id: panel
        objectName: "logDropdownList"
        visible: root.open
        y: root.height + 4
        width: 240
        height: Math.max(56, Math.min(520, rowsView.contentHeight + 12))
        radius: 12
        color: Theme.tokens.colors.schemesDialogContainer
        border { width: 1; color: Theme.tokens.colors.schemesDividerLow }
        Text {
            objectName: "logDropdownNoMatch"
            visible: root.rowCount === 0
            anchors.centerIn: parent
            text: root.noMatchText
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
        ListView {
            id: rowsView
            anchors { fill: parent; topMargin: 6; bottomMargin: 6 }
            clip: true
            model: root.open ? root.rows : null
            delegate: Rectangle {
                id: tile
                required property string kind
                required property string text
                required property string subtitle
                required property string avatar
                required property int icon
                required property bool member
                required property var value
                required property bool selected
                readonly property bool header: kind === "title"
                objectName: header ? "logDropdownHeader" : "logDropdownRow"
                width: rowsView.width
                height: header ? 28 : (subtitle ? 48 : 40)
                color: !header && (selected || hover.hovered) ? Theme.tokens.colors.fill04 : "transparent"
                HoverHandler { id: hover; enabled: !tile.header; cursorShape: Qt.PointingHandCursor }
                TapHandler { enabled: !tile.header; onTapped: root.choose(tile.value) }
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    spacing: 12
                    Avatar {
                        visible: !tile.header && tile.member
                        anchors.verticalCenter: parent.verticalCenter
                        url: tile.member ? tile.avatar : ""
                        size: 24
                    }
                    KvlIcon {
                        visible: !tile.header && !tile.member
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: tile.icon || 0xF17F
                        size: 20
                        color: Theme.tokens.colors.icon02
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 60
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: tile.text
                            font { family: Theme.controls.fontFamily; pixelSize: tile.header ? 12 : 14 }
                            color: tile.header ? Theme.tokens.colors.text03 : Theme.tokens.colors.text01
                        }
                        Text {
                            visible: tile.subtitle.length > 0
                            width: parent.width
                            elide: Text.ElideRight
                            text: tile.subtitle
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: Theme.tokens.colors.text03
                        }
                    }
                }
                KvlIcon {
                    visible: !tile.header && tile.selected
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF21F
                    size: 16
                    color: Theme.tokens.colors.schemesPrimary
                }
            }
        }
    }
}
