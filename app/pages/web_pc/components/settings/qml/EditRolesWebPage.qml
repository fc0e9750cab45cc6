// The role editor: the entries on the left (everyone, owner, the editable roles, which drag into order), the
// selected entry's tabs on the right, and one unsaved-changes bar. While the bar is shown every action that
// would leave the tab or the entry is refused with a shake.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles
import Korvella.WebPc.Components
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "editRolesWebPage"
    property string communityId: ""
    property string startId: ""
    property int startTab: 0
    property var back: null
    readonly property alias editor: editor
    readonly property alias roles: roles
    readonly property alias panel: panel
    readonly property Flickable primaryScroll: right
    // The tab that writes the bar: only the one in front.
    readonly property Item activeTab: !editor.found ? null : editor.systemEntry || editor.tab === 1 ? permissionsTab.itemAt(0)
                                      : editor.tab === 0 ? baseTab.itemAt(0) : null

    RoleEditorWebModel {
        id: editor
        communityId: page.communityId
        Component.onCompleted: select(page.startId, page.startTab)
    }
    RoleListWebModel { id: roles; communityId: page.communityId; onCreated: (roleId) => editor.select(roleId, 0) }

    function canNavigateAway() { return !panel.guard || panel.guard.tryPop() }
    function jumpToPage(index) {
        if (index !== editor.tab && canNavigateAway())
            editor.setTab(index)
    }
    function choose(id, tab) {
        if (id !== editor.selectedId && canNavigateAway())
            editor.select(id, tab)
    }

    component EntryRow: Rectangle {
        id: entry
        property string entryId
        property string label
        property color glyphColor: Theme.tokens.colors.text02
        property int tab: -1
        readonly property bool selected: editor.selectedId === entryId
        width: 204
        height: 40
        radius: 8
        color: selected ? Theme.tokens.colors.fill02 : hover.hovered ? Theme.tokens.colors.fill01 : "transparent"
        HoverHandler { id: hover }
        TapHandler { onTapped: page.choose(entry.entryId, entry.tab) }
        Row {
            x: 12
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            KvlIcon { codePoint: 0xF199; size: 18; color: entry.glyphColor; anchors.verticalCenter: parent.verticalCenter }
            Text {
                width: 150
                elide: Text.ElideRight
                text: entry.label
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: entry.selected ? Font.Medium : Font.Normal }
                color: entry.selected ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.text01
            }
        }
    }

    Flickable {
        id: left
        width: 220
        height: parent.height
        contentHeight: leftColumn.height + 40
        clip: true
        Column {
            id: leftColumn
            x: 16
            y: 20
            spacing: 4
            Item {
                width: 204
                height: 32
                AppLinkButton {
                    objectName: "roleEditorBack"
                    anchors.verticalCenter: parent.verticalCenter
                    label: "‹ " + Tr.rwBack
                    pressHandler: function() { if (page.canNavigateAway() && typeof page.back === "function") page.back() }
                }
                WebIconButton {
                    objectName: "roleEditorCreate"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    icon: 0xF1F8
                    iconSize: 18
                    onTap: function() { if (page.canNavigateAway()) roles.createRole() }
                }
            }
            EntryRow { objectName: "roleEntryEveryone"; entryId: page.communityId; label: Tr.rlEveryone; tab: 1 }
            EntryRow { objectName: "roleEntryOwner"; entryId: "owner"; label: Tr.rlOwner; tab: 1 }
            Repeater {
                model: roles
                DragSortItem {
                    id: sortRow
                    required property string roleId
                    required property string name
                    required property color roleColor
                    objectName: "roleEntry_" + name
                    width: 204
                    height: 40
                    dragData: roleId
                    dragEnabled: !roles.readOnly
                    canAccept: (v) => roles.accepts(v, roleId)
                    acceptAction: (v) => { if (page.canNavigateAway()) roles.move(v, roleId) }
                    rowComponent: EntryRow {
                        property var sortItem: null
                        property bool feedback: false
                        entryId: sortRow.roleId
                        label: sortRow.name
                        glyphColor: sortRow.roleColor
                        color: feedback ? Theme.tokens.colors.background02 : selected ? Theme.tokens.colors.fill02 : "transparent"
                    }
                }
            }
        }
    }
    Rectangle { x: 220; width: 1; height: parent.height; color: Theme.tokens.colors.schemesDividerLow }

    Flickable {
        id: right
        x: 221
        width: parent.width - 221
        height: parent.height
        contentHeight: rightColumn.height + 120
        clip: true
        interactive: false
        Column {
            id: rightColumn
            visible: editor.found
            x: 32
            y: 20
            width: Math.min(764, right.width - 64)
            spacing: 16
            Text {
                objectName: "roleEditorTitle"
                text: editor.title
                font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Row {
                objectName: "roleEditorTabs"
                spacing: 24
                Repeater {
                    model: editor.tabs
                    Item {
                        required property var modelData
                        objectName: "roleTab_" + modelData.index
                        width: tabText.implicitWidth
                        height: 32
                        Text {
                            id: tabText
                            text: modelData.label
                            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                            color: editor.tab === modelData.index ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.text02
                        }
                        Rectangle {
                            visible: editor.tab === modelData.index
                            anchors.bottom: parent.bottom
                            width: parent.width; height: 2; radius: 1
                            color: Theme.tokens.colors.schemesPrimary
                        }
                        TapHandler { onTapped: page.jumpToPage(modelData.index) }
                    }
                }
            }
            // Each tab is made afresh from the stored role whenever its record changes (a save, a push).
            Repeater {
                id: baseTab
                model: editor.found && !editor.systemEntry ? [editor.revision] : []
                RoleBaseWebTab { width: rightColumn.width; editor: page.editor; visible: page.editor.tab === 0 }
            }
            Repeater {
                id: permissionsTab
                model: editor.found ? [editor.revision] : []
                RolePermissionsWebTab {
                    width: rightColumn.width
                    editor: page.editor
                    ownerUser: roles.ownerUser
                    visible: editor.systemEntry || editor.tab === 1
                }
            }
            // The members stay loaded while another tab is in front.
            Repeater {
                id: membersTab
                model: editor.found && !editor.systemEntry && !editor.bot ? [editor.selectedId] : []
                RoleMembersWebTab {
                    width: rightColumn.width
                    communityId: page.communityId
                    roleId: editor.selectedId
                    visible: editor.tab === 2
                }
            }
        }
    }

    BottomPanel {
        id: panel
        objectName: "roleEditorBottomPanel"
        leftInset: 221
        hasChanges: page.activeTab !== null && page.activeTab.dirty
        cancelAction: function() { if (page.activeTab) page.activeTab.discard() }
        saveAction: page.activeTab !== null && page.activeTab.canSave ? function() { page.activeTab.save() } : null
    }
}
