// "Channel Permissions" of one channel: the private switch with who may see the channel while it is private,
// the roles and members holding an overwrite on the left, and the selected one's overwrite on the right under
// the unsaved-changes bar. Without the right to manage roles everything is shown and nothing can change.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel
import Korvella.WebPc.Components
import Korvella.WebPc.Right
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "channelPermissionsWebPage"
    property var dialogModel: null
    readonly property string channelId: dialogModel ? dialogModel.channelId : ""
    readonly property string communityId: permissions.communityId
    readonly property Flickable primaryScroll: frame
    readonly property alias permissions: permissions
    readonly property alias editor: editor
    readonly property alias access: access
    property string selected: ""
    // The everyone role first, then the roles and the members holding an overwrite.
    readonly property var entries: {
        const out = [{ id: communityId, name: Tr.cpEveryone, everyone: true, isUser: false, color: "" }]
        for (const r of permissions.roles)
            out.push({ id: r.id, name: r.name, color: r.color, everyone: false, isUser: false })
        for (const m of permissions.members)
            out.push({ id: m.id, name: m.name, color: "", everyone: false, isUser: true })
        return out
    }

    ChannelPermissionModel { id: permissions }
    ChannelOverwriteEditor { id: editor }
    ChannelAccessSection {
        id: access
        channelId: permissions.channelId
        communityId: permissions.communityId
    }
    onChannelIdChanged: {
        if (channelId === "")
            return
        permissions.open(channelId)
        select(permissions.communityId)
    }
    // A removed entry's overwrite is gone: the everyone role is shown instead.
    onEntriesChanged: {
        if (selected === "")
            return
        const kept = access.keptSelection(selected, communityId, entries.map(e => e.id))
        if (kept !== selected && !editor.dirty)
            select(kept)
    }
    function select(id) {
        selected = id
        const entry = entries.find(e => e.id === id)
        editor.open(channelId, id, entry ? entry.name : "")
    }
    function choose(id) {
        if (id === selected)
            return
        if (bar.guard && !bar.guard.tryPop())
            return
        select(id)
    }
    function switchTo(on) {
        if (on) {
            permissions.setPrivate(true)
            return
        }
        DialogHost.showConfirmationDialog({ title: Tr.cpScopeTitle, subtitle: Tr.cpScopeText, showCancel: true,
                                            dangerous: false, barrierDismissible: true,
                                            onOk: function() { permissions.setPrivate(false) } })
    }
    function remove(id, isUser) {
        DialogHost.showConfirmationDialog({ title: isUser ? Tr.cpRemoveMember : Tr.cpRemoveRole,
                                            subtitle: Tr.cpRemoveText, okText: Tr.cpRemove, showCancel: true,
                                            dangerous: true, barrierDismissible: true,
                                            onOk: function() { permissions.remove(id, isUser) } })
    }
    function openPicker() {
        DialogHost.showDialogRoute({
            cardWidth: 480, maxHeight: 700,
            padding: { left: 0, top: 0, right: 0, bottom: 0 },
            title: { title: Tr.wcsAddMembersOrRoles, subtitle: page.dialogModel ? page.dialogModel.channelName() : "",
                     padding: { left: 24, top: 24, right: 24, bottom: 12 } },
            childSource: Qt.resolvedUrl("AddMemberAndRoleDialog.qml"),
            childProperties: { channelId: permissions.channelId, communityId: permissions.communityId }
        })
    }

    SettingsPageFrame {
        id: frame
        anchors.fill: parent
        heading: Tr.wpsChannelPermissions
        headingGap: 24
        visible: permissions.found

        Text {
            objectName: "permissionsReadOnly"
            visible: !permissions.mayManage
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.wcsReadOnly
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text03
        }
        FormSection {
            width: parent.width
            Item {
                width: parent.width
                height: 80
                SwitchListItem {
                    objectName: "privateSwitch"
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    title: Tr.cpPrivateChannel
                    subtitle: Tr.ccPrivateTip
                    leadingIcon: 0xF1BE
                    value: permissions.isPrivate
                    disabled: permissions.busy || !permissions.mayManage
                    changeHandler: (on) => page.switchTo(on)
                }
            }
            ChannelAccessList {
                visible: permissions.isPrivate
                width: parent.width
                access: access
                mayManage: permissions.mayManage
                communityId: page.communityId
                removeHandler: (id, isUser) => page.remove(id, isUser)
                addHandler: () => page.openPicker()
            }
        }
        Item {
            width: parent.width
            height: 32
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.rlRoles + "/" + Tr.rlMembers
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            RoleManagerAddWidget {
                objectName: "overwriteAdd"
                visible: permissions.mayManage
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                channelId: permissions.channelId
                communityId: permissions.communityId
            }
        }
        Row {
            width: parent.width
            Column {
                id: entryList
                objectName: "overwriteEntries"
                width: 200
                spacing: 8
                Repeater {
                    model: page.entries
                    Rectangle {
                        id: entry
                        required property var modelData
                        readonly property bool current: modelData.id === page.selected
                        objectName: "overwriteEntry_" + modelData.id
                        width: entryList.width - 8
                        height: 44
                        radius: 8
                        color: current ? Qt.alpha(Theme.tokens.colors.primary02, 25 / 255) : "transparent"
                        Row {
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Item {
                                width: 24
                                height: 24
                                Rectangle {
                                    visible: entry.modelData.everyone
                                    anchors.fill: parent
                                    radius: 12
                                    color: Theme.tokens.colors.primary02
                                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF246; size: 14; color: "white" }
                                }
                                KvlIcon {
                                    visible: !entry.modelData.everyone && !entry.modelData.isUser
                                    anchors.centerIn: parent
                                    codePoint: 0xF199
                                    size: 20
                                    color: entry.modelData.color || Theme.tokens.colors.icon02
                                }
                                Loader {
                                    active: entry.modelData.isUser
                                    sourceComponent: RealtimeAvatar { userId: entry.modelData.id; size: 24; showUserInfoOnTap: false }
                                }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: entry.width - 80
                                text: entry.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                color: entry.current ? Theme.tokens.colors.primary02 : Theme.tokens.colors.text02
                            }
                        }
                        TapHandler { onTapped: page.choose(entry.modelData.id) }
                        AppIconButton {
                            objectName: "entryRemove"
                            visible: !entry.modelData.everyone && permissions.mayManage
                            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            glyph: 0xF1F2
                            iconSize: 16
                            iconColor: Theme.tokens.colors.icon04
                            tapHandler: () => page.remove(entry.modelData.id, entry.modelData.isUser)
                        }
                    }
                }
            }
            Rectangle {
                width: 1
                height: Math.max(groups.implicitHeight, entryList.implicitHeight)
                color: Theme.tokens.colors.border05
            }
            Column {
                id: groups
                objectName: "overwriteGroups"
                width: parent.width - 201
                leftPadding: 16
                spacing: 12
                enabled: permissions.mayManage && !editor.busy
                Repeater {
                    model: editor.groups
                    OverwriteGroup {
                        width: groups.width - 16
                        editor: page.editor
                    }
                }
            }
        }
        // Room for the bar over the end of the page.
        Item { width: 1; height: 132 }
    }

    BottomPanel {
        id: bar
        objectName: "permissionsBottomPanel"
        leftInset: 32
        rightInset: 32
        hasChanges: editor.dirty
        cancelAction: function() { editor.reset() }
        // The bar stays until the service took the overwrite: a refusal keeps it and the edits.
        saveAction: editor.busy ? null : function() { editor.save(false) }
    }
}
