// "Channels": the community's categories and channels in one list. A channel opens its settings, a category's
// "Edit" its settings; "Create" offers a category or a channel; "Reorder" picks categories, text or voice
// channels, which then drag by their handles, each drop sent at once.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "channelsManagerPage"
    readonly property alias manager: manager
    // Set when embedded; empty, the route gives it.
    property string communityId: ""
    implicitWidth: 520
    implicitHeight: 700
    color: Theme.tokens.colors.background01

    ChannelsManagerModel { id: manager }
    Component.onCompleted: manager.open(communityId)
    Component.onDestruction: manager.left()

    PageBar {
        id: bar
        title: Tr.cmgTitle
        confirmBack: manager.editing
        actionText: manager.canManage ? (manager.editing ? Tr.cmgDone : Tr.cmgReorder) : ""
        onAction: manager.editing ? manager.stopEditing() : page.openSheet("reorder")
    }

    ListView {
        id: list
        objectName: "managerList"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: createButton.top; bottomMargin: 12 }
        clip: true
        model: manager
        interactive: !page.dragFrom.active
        delegate: Item {
            id: slot
            required property int index
            required property string channelId
            required property string name
            required property int type
            required property real flags
            required property bool header
            required property bool draggable
            required property bool groupTop
            required property bool groupBottom
            objectName: "managerRow_" + channelId
            width: list.width
            height: row.implicitHeight
            z: row.dragging ? 10 : 0
            ManagerRow {
                id: row
                width: slot.width
                height: implicitHeight
                channelId: slot.channelId
                name: slot.name
                type: slot.type
                flags: slot.flags
                header: slot.header
                draggable: slot.draggable
                groupTop: slot.groupTop
                groupBottom: slot.groupBottom
                editing: manager.editing
                dragging: handle.drag.active
                onOpened: manager.openRow(slot.index)
                Drag.active: handle.drag.active
            }
            MouseArea {
                id: handle
                objectName: "dragArea"
                enabled: manager.editing && slot.draggable
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 64
                drag.target: row
                drag.axis: Drag.YAxis
                onPressed: page.dragFrom.index = slot.index
                onReleased: {
                    const centre = slot.y + row.y + row.height / 2
                    const to = list.indexAt(10, centre)
                    row.y = 0
                    page.dragFrom.index = -1
                    manager.move(slot.index, to < 0 ? (centre < 0 ? 0 : list.count - 1) : to)
                }
            }
        }
    }
    readonly property QtObject dragFrom: QtObject {
        property int index: -1
        readonly property bool active: index >= 0
    }

    AppFilledButton {
        id: createButton
        objectName: "managerCreate"
        visible: manager.canManage && !manager.editing
        height: visible ? implicitHeight : 0
        anchors { bottom: parent.bottom; bottomMargin: visible ? 24 : 0; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 32
        glyph: 0xF1F8
        label: Tr.cmgCreate
        pressHandler: () => page.openSheet("create")
    }

    // "create": Category / Channels; "reorder": Category / Text Channel / Voice Channel.
    function openSheet(kind) {
        const rows = kind === "create"
            ? [{ key: "category", text: Tr.cmgCategory }, { key: "channel", text: Tr.cmgChannels }]
            : [{ key: "127", text: Tr.cmgCategory }, { key: "0", text: Tr.cmgTextChannel },
               { key: "1", text: Tr.cmgVoiceChannel }]
        sheetRows = rows
        const result = DialogHost.showSheet({ child: sheetBody, title: kind === "create" ? Tr.cmgCreate : Tr.cmgReorder,
                                              sheetOptions: { useMinHeight: false } })
        result.finished.connect(function() {
            if (!result.hasValue || result.value === undefined || result.value === null) return
            if (kind === "create") manager.openCreate(result.value)
            else manager.startEditing(parseInt(result.value))
        })
        return result
    }
    property var sheetRows: []
    Component {
        id: sheetBody
        Column {
            id: sheet
            objectName: "managerSheet"
            width: 360
            Repeater {
                model: page.sheetRows
                ListItem {
                    required property var modelData
                    objectName: "sheetRow_" + modelData.key
                    width: sheet.width
                    title: modelData.text
                    tapHandler: () => DialogHost.popRoute(sheet, modelData.key)
                }
            }
        }
    }
}
