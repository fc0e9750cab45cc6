// The desktop settings dialog: a title bar, the side bar of the kind's entries and the selected entry's page
// under one full-height scrollbar, all inside the guard that refuses to close or switch while a page holds
// unsaved changes. Opened through the dialog route; the route's properties choose the kind, the first entry and
// the ids.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Components
import Korvella.WebPc.Settings
import Korvella.Chat.GroupAdmin

Item {
    id: page
    objectName: "userSettingsDialog"
    property int kind: Settings.userSettings
    property int initialItem: Settings.myAccount
    property string communityId: ""
    property string channelId: ""
    // The page shown, for tests and for pages that switch the dialog themselves.
    readonly property alias model: model
    readonly property alias guard: guard
    readonly property Item currentPage: content.item

    readonly property var window: Window.window
    implicitWidth: window ? model.dialogWidth(window.width) : 1152
    implicitHeight: window ? model.dialogMaxHeight(window.height) : 720

    UserSettingsDialogModel {
        id: model
        kind: page.kind
        initialItem: page.initialItem
        communityId: page.communityId
        channelId: page.channelId
        onChannelDeleted: DialogHost.popRoute(page)
    }

    // The group kind's record: its pending join applications put a dot on their entry, which clears as they are
    // answered.
    GroupChatSettings {
        id: group
        channelId: page.kind === Settings.groupSettings ? page.channelId : ""
    }
    Component {
        id: applyDot
        Rectangle {
            objectName: "settingsApplyDot"
            width: 8
            height: 8
            radius: 4
            color: Theme.tokens.colors.schemesError
        }
    }

    // The close button: refused with a shake while a page holds unsaved changes.
    function close() {
        if (guard.closeable)
            DialogHost.popRoute(page)
        else
            guard.shake()
    }
    function choose(value) {
        if (!guard.tryPop())
            return
        model.select(value)
    }
    function runAction(entry) {
        switch (entry.action) {
        case "signOut":
            DialogHost.showConfirmationDialog({
                title: Tr.wpsSignOut,
                subtitle: Tr.wpsSignOutQuestion,
                okText: Tr.wpsQuit,
                cancelText: Tr.wpsCancel,
                dangerous: true,
                barrierDismissible: false,
                onOk: function() { model.signOut() }
            })
            break
        case "transferCommunity":
            model.transferCommunity()
            break
        case "disbandCommunity":
            DialogHost.showConfirmationWithWidgetDialog({
                childSource: Qt.resolvedUrl("DisbandCommunityDialog.qml"),
                okText: Tr.wpsOk,
                cancelText: Tr.wpsCancel,
                dangerous: true,
                onOk: function() { model.disbandCommunity() }
            })
            break
        case "deleteChannel":
            DialogHost.showDeleteChannelDialog(model.channelName(), function() { model.deleteChannel() })
            break
        case "disbandGroup":
            model.quitGroup(true)
            break
        case "exitGroup":
            model.quitGroup(false)
            break
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.tokens.colors.background01
        clip: true

        ShakeToPreventCloseContainer {
            id: guard
            objectName: "settingsGuard"
            anchors.fill: parent

            UserSettingsTitle {
                id: title
                width: parent.width
                model: model
                onCloseRequested: page.close()
            }
            Item {
                id: body
                anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom }

                NavigationSideBar {
                    id: sideBar
                    objectName: "settingsSideBar"
                    width: 240
                    height: parent.height
                    topMargin: 8
                    bottomMargin: 16
                    // Entries with an action run it instead of becoming the selection.
                    groups: model.groups.map(g => ({
                        title: g.title,
                        items: g.items.map(e => {
                            if (e.action)
                                return Object.assign({ onTap: () => page.runAction(e) }, e)
                            if (e.applyDot && group.applyBadge !== "")
                                return Object.assign({ children: [applyDot] }, e)
                            return e
                        })
                    }))
                    selectedValue: model.selected
                    onChanged: function(value) { page.choose(value) }
                    footer: [
                        Column {
                            visible: page.kind === Settings.userSettings
                            width: 208
                            spacing: 4
                            topPadding: 8
                            Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.schemesDividerLow }
                            Text {
                                objectName: "settingsVersion"
                                x: 12
                                text: model.versionName
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 12
                                color: Theme.tokens.colors.text03
                            }
                            AppLinkButton {
                                objectName: "settingsCheckUpdates"
                                x: 4
                                visible: model.showCheckUpdates
                                label: Tr.wpsCheckUpdates
                                pressHandler: function() { UpdateDialog.showUpdateDialog(model.upgrade) }
                            }
                        }
                    ]
                }
                Rectangle {
                    id: divider
                    x: sideBar.width
                    width: 1
                    height: parent.height
                    color: Theme.tokens.colors.schemesDividerLow
                }
                FullHeightScrollbar {
                    id: area
                    objectName: "settingsContentArea"
                    anchors { left: divider.right; right: parent.right; top: parent.top; bottom: parent.bottom }
                    // A page's primary scroll view is its root Flickable, or the one it names.
                    flickable: content.item ? (content.item.primaryScroll !== undefined ? content.item.primaryScroll
                                                                                         : content.item) : null
                    Loader {
                        id: content
                        objectName: "settingsContent"
                        anchors.fill: parent
                        // A fresh page per selection, even of the same file: its scroll position and form state
                        // start over.
                        function load() {
                            source = ""
                            if (model.pageFile)
                                source = Qt.resolvedUrl(model.pageFile)
                        }
                        Component.onCompleted: load()
                        Connections {
                            target: model
                            function onSelectedChanged() { content.load() }
                        }
                        onLoaded: {
                            if (item.dialogModel !== undefined)
                                item.dialogModel = model
                        }
                    }
                }
            }
        }
    }
}
