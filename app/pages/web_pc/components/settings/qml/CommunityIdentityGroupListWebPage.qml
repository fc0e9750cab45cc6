// The roles the user may edit: searched by name after a 50 ms pause, dragged into order (not while searching),
// each with its member count, edit and delete; "@everyone" and "Owner" above them; "Creating a New Roles" opens
// the editor on the new role.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "communityIdentityGroupListWebPage"
    property string communityId: ""
    property var openEditor: null
    readonly property alias model: roles
    readonly property Flickable primaryScroll: page
    readonly property var ratios: [260, 250, 100]
    heading: Tr.rwListTitle
    headingGap: 20

    RoleListWebModel {
        id: roles
        communityId: page.communityId
        onCreated: (roleId) => page.jump(roleId, 0)
    }
    Timer { id: pause; interval: 50; onTriggered: roles.keyword = search.text.trim() }

    // Where the role rows begin in the page: rows out of sight are not drawn (a long list moved every frame).
    property real rowsTop: 0
    function placeRows() { rowsTop = list.mapToItem(page.contentItem, 0, 0).y }
    onContentHeightChanged: Qt.callLater(placeRows)
    onWidthChanged: Qt.callLater(placeRows)

    function jump(roleId, type) {
        if (typeof openEditor === "function")
            openEditor(roleId, type)
    }
    function cellWidth(index, total) {
        return (total - 32) * ratios[index] / (ratios[0] + ratios[1] + ratios[2])
    }
    function askDelete(roleId) {
        DialogHost.showConfirmationDialog({
            title: Tr.rwDeleteRole, subtitle: roles.deleteQuestion(roleId), dangerous: true,
            onOk: function() { roles.deleteRole(roleId) }
        })
    }

    component FixedRow: Rectangle {
        id: fixed
        property string title
        property string subtitle
        property var onTap
        width: parent.width
        height: 64
        radius: 8
        color: hover.hovered ? Theme.tokens.colors.fill02 : "transparent"
        HoverHandler { id: hover }
        TapHandler { onTapped: fixed.onTap() }
        KvlIcon { x: 16; anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF199; size: 24; color: Theme.tokens.colors.text02 }
        Column {
            x: 52
            anchors.verticalCenter: parent.verticalCenter
            Text { text: fixed.title; font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.Medium } color: Theme.tokens.colors.text01 }
            Text { text: fixed.subtitle; opacity: 0.5; font { family: Theme.controls.fontFamily; pixelSize: 12 } color: Theme.tokens.colors.text01 }
        }
        KvlIcon { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.text03 }
    }

    Rectangle {
        width: parent.width
        height: fixedRows.height
        radius: 12
        color: Theme.tokens.colors.background02
        Column {
            id: fixedRows
            width: parent.width
            FixedRow {
                objectName: "roleListEveryone"
                title: Tr.rlEveryone
                subtitle: Tr.rlEveryoneSubtitle
                onTap: () => page.jump(page.communityId, 1)
            }
            FixedRow {
                objectName: "roleListOwner"
                title: Tr.rlOwner
                subtitle: Tr.rlOwnerSubtitle
                onTap: () => page.jump("owner", 1)
            }
        }
    }
    Item {
        width: parent.width
        height: 40
        UiSearch {
            id: search
            objectName: "roleListSearch"
            width: parent.width - create.width - 16
            anchors.verticalCenter: parent.verticalCenter
            hintText: Tr.rwSearchHint
            onTextChanged: pause.restart()
        }
        AppFilledButton {
            id: create
            objectName: "roleListCreate"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            label: Tr.rwCreate
            enabled: !roles.readOnly
            pressHandler: () => roles.createRole()
        }
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.rwNote
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
    Column {
        width: parent.width
        Row {
            x: 32
            height: 36
            Repeater {
                model: [Tr.rwColRoles, Tr.rwColMembers, ""]
                Text {
                    required property int index
                    required property string modelData
                    width: page.cellWidth(index, page.width > 0 ? parent.parent.width : 0)
                    leftPadding: 4
                    height: 36
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text03
                }
            }
        }
        Rectangle { x: 32; width: parent.width - 32; height: 1; color: Theme.tokens.colors.schemesDividerLow }
        ListView {
            id: list
            objectName: "roleListRows"
            width: parent.width
            height: contentHeight
            interactive: false
            model: roles
            delegate: DragSortItem {
                id: roleRow
                required property int index
                required property string roleId
                required property string name
                required property color roleColor
                required property string countText
                required property bool deletable
                objectName: "roleRow_" + name
                width: list.width
                height: 62
                // Nothing of a row reaches past it (its raised copy moves to the window): a clipping row lets the
                // pointer's searches (drop target, cursor, hover) skip every row the pointer is not over.
                clip: true
                visible: dragging || (y + height + page.rowsTop >= page.contentY
                                      && y + page.rowsTop <= page.contentY + page.height)
                dragData: roleId
                dragEnabled: !roles.readOnly && roles.keyword === ""
                handleWidth: 32
                handleSize: 20
                indicatorInset: 32
                canAccept: (v) => roles.accepts(v, roleId)
                acceptAction: (v) => roles.move(v, roleId)
                rowComponent: Rectangle {
                    id: rowBox
                    property var sortItem: null
                    property bool feedback: false
                    radius: 8
                    color: roleRow.hovered || feedback ? Theme.tokens.colors.fill02 : "transparent"
                    Behavior on color { ColorAnimation { duration: 200 } }
                    DragSortHandle {
                        sortItem: parent.sortItem
                        feedback: parent.feedback
                        width: 32
                        height: parent.height
                    }
                    Row {
                        x: 32
                        height: parent.height
                        Row {
                            width: page.cellWidth(0, rowBox.width)
                            leftPadding: 4
                            spacing: 8
                            anchors.verticalCenter: parent.verticalCenter
                            KvlIcon { codePoint: 0xF199; size: 24; color: roleRow.roleColor; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                width: parent.width - 40
                                elide: Text.ElideRight
                                anchors.verticalCenter: parent.verticalCenter
                                text: roleRow.name
                                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                color: Theme.tokens.colors.text01
                            }
                        }
                        Item {
                            width: page.cellWidth(1, rowBox.width)
                            height: parent.height
                            Row {
                                x: 4
                                spacing: 4
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    objectName: "roleCount"
                                    text: roleRow.countText
                                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                    color: Theme.tokens.colors.text02
                                }
                                WebIconButton {
                                    objectName: "roleViewMembers"
                                    icon: 0xF2CC
                                    iconSize: 16
                                    onTap: () => page.jump(roleRow.roleId, 2)
                                }
                            }
                        }
                        Item {
                            width: page.cellWidth(2, rowBox.width)
                            height: parent.height
                            Row {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 4
                                WebIconButton {
                                    objectName: "roleEdit"
                                    icon: 0xF177
                                    iconSize: 18
                                    onTap: () => page.jump(roleRow.roleId, 0)
                                }
                                Item {
                                    width: 28
                                    height: 28
                                    WebIconButton {
                                        objectName: "roleDelete"
                                        visible: roleRow.deletable
                                        icon: 0xF102
                                        iconSize: 18
                                        onTap: () => page.askDelete(roleRow.roleId)
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        visible: roleRow.index < list.count - 1 && !feedback
                        x: 32; width: parent.width - 32; height: 1; anchors.bottom: parent.bottom
                        color: Theme.tokens.colors.schemesDividerLow
                    }
                }
            }
        }
        DragSortTarget {
            objectName: "roleListEnd"
            visible: roles.count > 0 && roles.keyword === ""
            width: parent.width
            height: 24
            indicatorInset: 32
            canAccept: (v) => roles.accepts(v, "")
            acceptAction: (v) => roles.move(v, "")
        }
    }
}
