// The administrator's view of a member in the home window's side panel: the member, four moderation actions
// (each enabled only where the signed-in user may take it), the community permissions their roles give and
// the roles themselves; the permission list searches titles, descriptions and role names.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList
import Korvella.WebPc.AdminMemberView

Rectangle {
    id: panel
    objectName: "adminMemberViewPanel"
    property string communityId: ""
    property string userId: ""
    // Set by the pane host.
    property var closePane: null
    property int currentPage: 0
    property string search: ""
    readonly property alias model: view
    implicitWidth: 450
    width: 450
    color: Theme.tokens.colors.background03

    function close() { if (typeof closePane === "function") closePane(true) }
    function switchPage(page) {
        if (page === currentPage) return
        currentPage = page
    }
    function act(action) { UserContextMenuController.run(panel.userId, "", panel.communityId, action) }

    AdminMemberViewModel {
        id: view
        communityId: panel.communityId
        userId: panel.userId
        onCloseRequested: panel.close()
    }
    Connections {
        target: UserContextMenuController
        function onMemberRemoved(userId, communityId) {
            if (userId === panel.userId && communityId === panel.communityId) panel.close()
        }
    }

    component Chip: Rectangle {
        property int glyph: 0
        property color glyphColor: Theme.tokens.colors.icon02
        property string label
        width: chipRow.implicitWidth + 20
        height: 28
        radius: 14
        color: Theme.tokens.colors.fill04
        Row {
            id: chipRow
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            KvlIcon { visible: glyph !== 0; codePoint: glyph; size: 14; color: glyphColor; anchors.verticalCenter: parent.verticalCenter }
            Text { text: label; font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.text01 }
        }
    }
    component CardHeader: Item {
        property int glyph: 0
        property string title
        property var tapped: null
        width: parent ? parent.width : 0
        height: 52
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            KvlIcon { codePoint: glyph; size: 18; color: Theme.tokens.colors.icon02; anchors.verticalCenter: parent.verticalCenter }
            Text { text: title; font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.DemiBold }
                   color: Theme.tokens.colors.text01 }
        }
        Rectangle {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: esc.implicitWidth + 12
            height: 22
            radius: 4
            color: "transparent"
            border { width: 1; color: Theme.tokens.colors.schemesOutlineVariant }
            Text { id: esc; anchors.centerIn: parent; text: Tr.amvEsc
                   font.family: Theme.controls.fontFamily; font.pixelSize: 11; color: Theme.tokens.colors.text03 }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.tokens.colors.schemesDividerLow }
        TapHandler { enabled: tapped !== null; cursorShape: Qt.PointingHandCursor; onTapped: tapped() }
    }
    component SectionTitle: Text {
        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
        color: Theme.tokens.colors.text02
    }

    // Header: the member and the close button.
    Item {
        id: header
        x: 20
        y: 16
        width: parent.width - 40
        height: 48
        Avatar { id: avatar; url: view.avatar; size: 40; anchors.verticalCenter: parent.verticalCenter }
        Column {
            anchors { left: avatar.right; leftMargin: 12; right: closeButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            Text { objectName: "adminViewName"; width: parent.width; elide: Text.ElideRight; text: view.nickname
                   font.family: Theme.controls.fontFamily; font.pixelSize: 16; font.weight: Font.DemiBold; color: Theme.tokens.colors.text01 }
            Text { width: parent.width; elide: Text.ElideRight; text: view.username
                   font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
        }
        AppIconButton {
            id: closeButton
            objectName: "adminViewClose"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            glyph: 0xF1A6
            iconSize: 20
            tapHandler: () => panel.close()
        }
    }

    // The four actions.
    Row {
        id: actions
        objectName: "adminViewActions"
        x: 20
        anchors.top: header.bottom
        anchors.topMargin: 16
        width: parent.width - 40
        spacing: 8
        Repeater {
            model: [
                { name: "adminViewMessage", glyph: 0xF15A, label: Tr.amvMessage, on: view.canMessage, action: "message" },
                { name: "adminViewKick", glyph: 0xF2C7, label: Tr.amvKick, on: view.canKick, action: "kickMember" },
                { name: "adminViewBan", glyph: 0xF1FF, label: Tr.amvBan, on: view.canBan, action: "banMember" },
                { name: "adminViewMute", glyph: 0xF161, label: view.muted ? Tr.amvUnmute : Tr.amvMute, on: view.canMute,
                  action: view.muted ? "unmuteMember" : "muteMember" },
            ]
            Rectangle {
                required property var modelData
                objectName: modelData.name
                readonly property bool actionEnabled: modelData.on
                width: (actions.width - 24) / 4
                height: 40
                radius: 8
                color: "transparent"
                border { width: 1; color: Theme.tokens.colors.schemesOutlineVariant }
                opacity: actionEnabled ? 1 : 0.4
                KvlIcon { anchors.centerIn: parent; codePoint: modelData.glyph; size: 20; color: Theme.tokens.colors.icon01 }
                KvlTooltip { message: modelData.label; direction: KvlTooltip.Up }
                TapHandler {
                    enabled: parent.actionEnabled
                    cursorShape: Qt.PointingHandCursor
                    onTapped: {
                        const action = modelData.action
                        panel.act(action)
                        if (action === "message") panel.close()
                    }
                }
            }
        }
    }

    // Page 0: the overview; page 1: the permission list.
    Rectangle {
        id: card
        x: 20
        anchors { top: actions.bottom; topMargin: 24; bottom: parent.bottom; bottomMargin: 20 }
        width: parent.width - 40
        radius: 8
        color: "transparent"
        border { width: 1; color: Theme.tokens.colors.schemesOutlineVariant }
        clip: true

        Flickable {
            id: overview
            objectName: "adminViewOverview"
            visible: panel.currentPage === 0
            anchors.fill: parent
            contentHeight: overviewColumn.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: overviewColumn
                width: parent.width
                CardHeader { glyph: 0xF108; title: Tr.umAdminView }
                Item {
                    width: parent.width
                    height: 48
                    SectionTitle { x: 16; anchors.verticalCenter: parent.verticalCenter; text: Tr.amvCommunityPermissions }
                    Row {
                        objectName: "adminViewAllPermissions"
                        property string text: Tr.amvAllPermissions(String(view.entryCount))
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Text { text: parent.text; font { family: Theme.controls.fontFamily; pixelSize: 13 }
                               color: Theme.tokens.colors.schemesPrimary }
                        KvlIcon { codePoint: 0xF28F; rotation: -90; size: 14; color: Theme.tokens.colors.schemesPrimary; anchors.verticalCenter: parent.verticalCenter }
                        TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: panel.switchPage(1) }
                    }
                }
                Flow {
                    objectName: "adminViewChips"
                    x: 16
                    width: parent.width - 32
                    spacing: 8
                    Chip { visible: view.entryCount === 0; label: Tr.amvNoPermission }
                    Repeater {
                        model: view.chips
                        Chip { required property string modelData; glyph: 0xF108; label: modelData }
                    }
                }
                Item { width: 1; height: 32 }
                SectionTitle { x: 16; text: Tr.amvRoles }
                Item { width: 1; height: 12 }
                Flow {
                    objectName: "adminViewRoles"
                    x: 16
                    width: parent.width - 32
                    spacing: 8
                    Chip { visible: view.roles.length === 0 && !view.communityHasRoles; label: Tr.amvNoPermission }
                    Repeater {
                        model: view.roles
                        Chip { required property var modelData; glyph: 0xF199; glyphColor: modelData.color; label: modelData.name }
                    }
                }
            }
        }

        Item {
            id: permissionList
            objectName: "adminViewPermissionList"
            visible: panel.currentPage === 1
            anchors.fill: parent
            readonly property var rows: view.entries(panel.search)
            CardHeader { id: back; objectName: "adminViewBack"; glyph: 0xF132; title: Tr.amvBack; tapped: () => panel.switchPage(0) }
            Column {
                id: listTop
                anchors { top: back.bottom; topMargin: 12 }
                x: 16
                width: parent.width - 32
                spacing: 8
                SectionTitle { text: Tr.amvObtained }
                UiSearch {
                    objectName: "adminViewSearch"
                    width: parent.width
                    hintText: Tr.amvSearchHint
                    onChanged: (text) => panel.search = text
                }
            }
            EmptyWidget {
                visible: view.entryCount === 0
                anchors { top: listTop.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                size: "large"
                text: Tr.amvNoPermissionTo
            }
            NoSearchResultsWidget {
                objectName: "adminViewNoResults"
                visible: view.entryCount > 0 && permissionList.rows.length === 0
                anchors { top: listTop.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            }
            ListView {
                objectName: "adminViewEntries"
                anchors { top: listTop.bottom; topMargin: 12; left: parent.left; leftMargin: 16; right: parent.right
                          rightMargin: 16; bottom: parent.bottom }
                clip: true
                spacing: 12
                model: permissionList.rows
                delegate: Rectangle {
                    required property var modelData
                    width: ListView.view.width
                    height: tileColumn.implicitHeight + 24
                    radius: 8
                    color: Theme.tokens.colors.fill04
                    Column {
                        id: tileColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 6
                        Item {
                            width: parent.width
                            height: titleText.implicitHeight
                            Text { id: titleText; text: modelData.title; font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Bold }
                                   color: Theme.tokens.colors.text01 }
                            Text { anchors.right: parent.right; text: Tr.amvRoleCount(String(modelData.roles.length))
                                   font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
                        }
                        Text { width: parent.width; wrapMode: Text.Wrap; text: modelData.description
                               font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
                        Flow {
                            width: parent.width
                            spacing: 8
                            Text { visible: modelData.roles.length === 0; text: Tr.amvNoRoles
                                   font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
                            Repeater {
                                model: modelData.roles
                                Chip { required property var modelData; glyph: 0xF199; glyphColor: modelData.color; label: modelData.name }
                            }
                        }
                    }
                }
            }
        }
    }
}
