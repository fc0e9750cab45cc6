// A filter sheet: a search field over its rows (a ManagementLogFilterRows, which the field's text filters); a row
// closes the sheet with its value.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: sheet
    property var rows: null
    property string noMatchText: ""
    property string search: ""
    Binding { target: sheet.rows; property: "search"; value: sheet.search; when: sheet.rows !== null }
    width: parent ? parent.width : 360
    implicitHeight: 480

    function choose(value) { DialogHost.popRoute(sheet, value) }

    UiSearch {
        id: field
        objectName: "filterSearch"
        x: 16
        width: parent.width - 32
        hintText: Tr.mlSearch
        onChanged: (text) => sheet.search = text
    }
    Text {
        objectName: "filterNoMatch"
        visible: !sheet.rows || sheet.rows.count === 0
        anchors.centerIn: parent
        text: sheet.noMatchText
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    ListView {
        id: list
        objectName: "filterRows"
        anchors { top: field.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: sheet.rows
        delegate: Loader {
            required property var model
            required property int index
            width: list.width
            sourceComponent: model.kind === "title" ? titleRow : itemRow
            property var row: model
        }
    }
    Component {
        id: titleRow
        Text {
            leftPadding: 16
            topPadding: 12
            bottomPadding: 4
            text: row.text
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
    }
    Component {
        id: itemRow
        Rectangle {
            objectName: "filterRow_" + row.text
            readonly property bool selected: row.selected
            readonly property bool divider: row.divider
            height: 56
            color: tap.pressed ? Theme.tokens.colors.background03 : "transparent"
            Loader {
                id: leading
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: row.icon > 0 ? glyph : row.kind === "all" ? allMembers : avatar
            }
            Component { id: allMembers; AllMemberIcon {} }
            Component { id: glyph; ManagementLogGlyph { codePoint: row.icon; size: 24 } }
            Component { id: avatar; Avatar { url: row.avatar; size: 36 } }
            Column {
                anchors { left: leading.right; leftMargin: 12; right: check.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.text
                    font { family: Theme.controls.fontFamily; pixelSize: 15 }
                    color: Theme.tokens.colors.text01
                }
                Text {
                    visible: (row.subtitle || "").length > 0
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.subtitle || ""
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text03
                }
            }
            KvlIcon {
                id: check
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                visible: row.selected
                codePoint: 0xF21F
                size: 20
                color: Theme.tokens.colors.schemesPrimary
            }
            Rectangle {
                visible: row.divider
                anchors { left: parent.left; leftMargin: 64; right: parent.right; bottom: parent.bottom }
                height: 1
                color: Theme.tokens.colors.border05
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: sheet.choose(row.value)
            }
        }
    }
}
